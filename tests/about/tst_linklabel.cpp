/*
 * Exercises LinkLabel, a label that builds a target from its link type and caption, opens it
 * through shellOpener and copies it through a one-item context menu. Each test gets a fresh white
 * host window from init, and addLink places one configured link in it, sized to its text and
 * shown. The shell opener is replaced once for the run and records targets in m_opened, answering
 * with m_shellResult; the message box presenter is replaced per test and records texts in
 * m_messages. Pictures are grabbed in RGB32 and searched for the link and visited colours to check
 * painting, placement, elision and transparency.
 */
#include "about/clipboardtext.h"
#include "about/handpointcursor.h"
#include "about/linklabel.h"
#include "about/shellopen.h"
#include "fade/seamguard.h"
#include "tests/support/argb.h"
#include "tests/support/findchild.h"
#include "widgets/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <optional>
#include <stdexcept>

// Needed so LinkLabel::LinkType can serve as a QFETCH column.
Q_DECLARE_METATYPE(LinkLabel::LinkType)

using TestSupport::Argb;

namespace {

// Red marks the link colour and green the visited one; background is the host window's white.
const QColor red(Qt::red);
const QColor green(Qt::green);
const QColor background(Qt::white);

// Scans every pixel and stops at the first exact match, so a single pixel is enough.
bool contains(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

QImage grabbed(QWidget *widget)
{
    // Converting to RGB32 gives every grab the same opaque format, so image comparisons and pixel
    // colours do not depend on how the grab was made.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // A copy is changed and set back, so every other role keeps its value.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// What resting the mouse on the middle of link shows.
QString hintShown(LinkLabel *link)
{
    // Hiding the tip afterwards keeps the next call from reading an earlier text.
    const QPoint middle = link->rect().center();
    QHelpEvent rest(QEvent::ToolTip, middle, link->mapToGlobal(middle));
    QApplication::sendEvent(link, &rest);
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    return shown;
}

} // namespace

class TestLinkLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void targets_data();
    void targets();
    void execution_data();
    void execution();
    void aSlotMayDeleteTheClickedLabel();
    void gestures_data();
    void gestures();
    void visitedColour_data();
    void visitedColour();
    void sizeFollowsText_data();
    void sizeFollowsText();
    void textPlacement();
    void narrowTexts_data();
    void narrowTexts();
    void hint_data();
    void hint();
    void disabledLooksEnabled();
    void transparency_data();
    void transparency();
    void popupMenu();
    void copyFailure_data();
    void copyFailure();
    void handPointCursor();

private:
    /// A shown host window holding one more link, configured and then sized to its text.
    LinkLabel *addLink(const std::function<void(LinkLabel *)> &configure);
    void clickCopyItem(LinkLabel *link);

    // The shown window links live in; its white background gives the colour and transparency tests
    // a known ground.
    std::unique_ptr<QWidget> m_host;
    QStringList m_opened;
    // Texts the replaced message box presenter received in the current test.
    QStringList m_messages;
    // What the shared opener replacement answers; init resets it to true for each test.
    bool m_shellResult = true;
    // Records every target for the whole run, so that no test reaches the real desktop.
    std::optional<SeamGuard<bool(const QString &)>> m_opener;
    // Installed per test in init and removed in cleanup, unlike the opener, which lives for the
    // whole run.
    std::optional<SeamGuard<void(const QString &)>> m_messageBox;
};

void TestLinkLabel::initTestCase()
{
    m_opener.emplace(shellOpener(), [this](const QString &target) {
        m_opened << target;
        return m_shellResult;
    });
}

void TestLinkLabel::cleanupTestCase()
{
    m_opener.reset();
}

void TestLinkLabel::init()
{
    m_opened.clear();
    m_messages.clear();
    m_shellResult = true;
    m_messageBox.emplace(MessageBox::presenter(),
                         [this](const QString &text) { m_messages << text; });
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("links"));
    QPalette palette = m_host->palette();
    palette.setColor(QPalette::Window, background);
    m_host->setPalette(palette);
    // Filled so that the host's white is drawn under transparent links.
    m_host->setAutoFillBackground(true);
    // 600 pixels give wide links room without clipping.
    m_host->resize(600, 200);
}

void TestLinkLabel::cleanup()
{
    m_host.reset();
    m_messageBox.reset();
}

LinkLabel *TestLinkLabel::addLink(const std::function<void(LinkLabel *)> &configure)
{
    // Owned by the host, so it is freed with it in cleanup.
    auto *link = new LinkLabel(m_host.get());
    configure(link);
    // Sized after configuring, so the size follows the final caption or text.
    link->adjustSize();
    link->show();
    m_host->show();
    // nullptr when the host never shows; every caller checks the result with QVERIFY.
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    return link;
}

void TestLinkLabel::clickCopyItem(LinkLabel *link)
{
    // The menu must already be opening from the caller's right press.
    QMenu *menu = link->popupMenu();
    QTRY_VERIFY(menu->isVisible());
    QAction *copy = menu->findChild<QAction *>(QStringLiteral("miCopyUrl"));
    // Looked for in the menu first and then among the link's children, so the action may belong to
    // either.
    if (!copy)
        copy = link->findChild<QAction *>(QStringLiteral("miCopyUrl"));
    QVERIFY(copy);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    QTRY_VERIFY(!menu->isVisible());
}

void TestLinkLabel::targets_data()
{
    QTest::addColumn<LinkLabel::LinkType>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");

    using Type = LinkLabel::LinkType;
    QTest::newRow("http") << Type::Http << "www.brisklane.example/a.htm"
                          << ""
                          << "http://www.brisklane.example/a.htm";
    QTest::newRow("mail, nothing escaped")
        << Type::Email << "tamsel@brisklane.example?subject=[FWR]: "
        << ""
        << "mailto:tamsel@brisklane.example?subject=[FWR]: ";
    // An empty caption leaves the prefix alone.
    QTest::newRow("empty caption gives the bare prefix") << Type::Email << ""
                                                         << ""
                                                         << "mailto:";
    QTest::newRow("file") << Type::File << "/tmp/a.txt"
                          << ""
                          << "file:///tmp/a.txt";
    QTest::newRow("gopher") << Type::Gopher << "g.example"
                            << ""
                            << "gopher://g.example";
    QTest::newRow("news") << Type::News << "comp.lang"
                          << ""
                          << "news:comp.lang";
    QTest::newRow("wais") << Type::Wais << "w.example"
                          << ""
                          << "wais:w.example";
    QTest::newRow("telnet") << Type::Telnet << "t.example"
                            << ""
                            << "telnet:t.example";
    // A shown text replaces the caption on screen only.
    QTest::newRow("the text is shown, never opened or copied")
        << Type::Http << "www.brisklane.example"
        << "Our homepage"
        << "http://www.brisklane.example";
    // 2500 characters check that nothing is cut off on the way out.
    QTest::newRow("a long target goes out whole")
        << Type::Http << QString(2500, QLatin1Char('a')) << ""
        << "http://" + QString(2500, QLatin1Char('a'));
}

void TestLinkLabel::targets()
{
    QFETCH(LinkLabel::LinkType, kind);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, target);

    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setLinkType(kind);
        l->setCaption(caption);
        l->setText(text);
    });
    QVERIFY(link);
    // Six pixels in lies past the 4-pixel left margin, on the prefix, which is drawn even when the
    // caption is empty.
    const QPoint onText(6, link->height() / 2);

    QTest::mouseClick(link, Qt::LeftButton, {}, onText);
    QCOMPARE(m_opened, QStringList{target});

    // Set to something else first, so the check sees the copy overwrite it.
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    QTest::mousePress(link, Qt::RightButton, {}, onText);
    clickCopyItem(link);
    QCOMPARE(QApplication::clipboard()->text(), target);

    // Without a tool tip, the label's hint is its target.
    QCOMPARE(hintShown(link), target);
}

void TestLinkLabel::execution_data()
{
    // accepted is the opener's answer; visitedBefore and visitedAfter are the link's state around
    // the opening.
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("visitedBefore");
    QTest::addColumn<bool>("visitedAfter");

    QTest::newRow("desktop accepts") << true << false << true;
    QTest::newRow("desktop refuses") << false << false << false;
    QTest::newRow("a refusal leaves a visited link visited") << false << true << true;
}

void TestLinkLabel::execution()
{
    QFETCH(bool, accepted);
    QFETCH(bool, visitedBefore);
    QFETCH(bool, visitedAfter);

    QStringList seen;
    // While this guard lives, openings reach this lambda rather than m_opened, so click, opening
    // and result land in one list in the order they happen.
    const SeamGuard opener(shellOpener(), [&](const QString &target) {
        seen << "open " + target;
        return accepted;
    });
    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setLinkType(LinkLabel::LinkType::Http);
        l->setCaption(QStringLiteral("x.example"));
        l->setVisited(visitedBefore);
    });
    QVERIFY(link);
    connect(link, &LinkLabel::leftClickedUrl, this,
            [&](const QString &url) { seen << "clicked " + url; });
    // Checking visited inside the slot shows that the state is already updated when openFinished
    // is sent.
    connect(link, &LinkLabel::openFinished, this, [&](bool opened) {
        seen << QStringLiteral("finished %1").arg(opened);
        QCOMPARE(link->isVisited(), visitedAfter);
    });

    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    // The order is leftClickedUrl, then the opening, then openFinished with the opener's answer.
    const QStringList events{"clicked http://x.example", "open http://x.example",
                             QStringLiteral("finished %1").arg(accepted)};
    QCOMPARE(seen, events);
    QCOMPARE(link->isVisited(), visitedAfter);

    // The same without the mouse, through the slot.
    seen.clear();
    // Visited is put back so that open() starts from the same state as the click did.
    link->setVisited(visitedBefore);
    QCOMPARE(link->open(), accepted);
    // open() sends no leftClickedUrl, so only the last two events appear.
    QCOMPARE(seen, events.mid(1));
    QCOMPARE(link->isVisited(), visitedAfter);
}

void TestLinkLabel::aSlotMayDeleteTheClickedLabel()
{
    // QPointer turns null once the slot deletes the label.
    QPointer<LinkLabel> link =
        addLink([](LinkLabel *l) { l->setCaption(QStringLiteral("a@b.example")); });
    QVERIFY(link);
    // The label is deleted inside leftClickedUrl, before it would open; the checks require that it
    // is gone and that no opening followed.
    connect(link, &LinkLabel::leftClickedUrl, this, [&] { delete link; });
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QVERIFY(!link);
    QVERIFY(m_opened.isEmpty());
}

void TestLinkLabel::gestures_data()
{
    QTest::addColumn<QString>("gesture");
    // openings is how many times the gesture must reach the opener.
    QTest::addColumn<int>("openings");

    QTest::newRow("left click") << "click" << 1;
    QTest::newRow("double click opens once") << "double" << 1;
    QTest::newRow("released outside the label") << "away" << 0;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("middle click") << "middle" << 0;
}

void TestLinkLabel::gestures()
{
    QFETCH(QString, gesture);
    QFETCH(int, openings);

    LinkLabel *link = addLink([](LinkLabel *l) { l->setCaption(QStringLiteral("a@b.example")); });
    QVERIFY(link);
    const QPoint inside = link->rect().center();
    if (gesture == "click") {
        QTest::mouseClick(link, Qt::LeftButton, {}, inside);
    } else if (gesture == "double") {
        // Through the window, which delivers what a mouse does: press, release, double click,
        // release.
        QTest::mouseDClick(link->window()->windowHandle(), Qt::LeftButton, {},
                           link->mapTo(link->window(), inside));
    } else if (gesture == "away") {
        QTest::mousePress(link, Qt::LeftButton, {}, inside);
        // Released 5 pixels past the right edge, outside the label.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 5, inside.y()));
    } else if (gesture == "right") {
        QTest::mouseClick(link, Qt::RightButton, {}, inside);
        // The right click opens the menu, which is hidden so it does not stay up.
        link->popupMenu()->hide();
    } else {
        QTest::mouseClick(link, Qt::MiddleButton, {}, inside);
    }
    QCOMPARE(m_opened.size(), openings);
}

void TestLinkLabel::visitedColour_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stillVisited");

    // Setting the caption, even to the same text, clears visited, and so does a different link
    // type; the same type or a new text keeps it.
    QTest::newRow("caption, even the same text") << "caption" << false;
    QTest::newRow("link type") << "link type" << false;
    QTest::newRow("the same link type") << "same link type" << true;
    QTest::newRow("text") << "text" << true;
    QTest::newRow("visited written directly") << "visited" << false;
}

void TestLinkLabel::visitedColour()
{
    QFETCH(QString, change);
    QFETCH(bool, stillVisited);

    LinkLabel *link = addLink([](LinkLabel *l) {
        l->setLinkType(LinkLabel::LinkType::Http);
        l->setCaption(QStringLiteral("x.example"));
        setColour(l, QPalette::Link, red);
        setColour(l, QPalette::LinkVisited, green);
    });
    QVERIFY(link);
    // Unvisited, the link paints in the link colour.
    QVERIFY(contains(grabbed(link), QColor(Qt::red)));

    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QVERIFY(link->isVisited());
    QImage image = grabbed(link);
    QVERIFY(contains(image, QColor(Qt::green)));
    // After the click the link colour is gone entirely, not merely joined by the visited one.
    QVERIFY(!contains(image, QColor(Qt::red)));

    if (change == "caption")
        link->setCaption(link->caption());
    else if (change == "link type")
        link->setLinkType(LinkLabel::LinkType::File);
    else if (change == "same link type")
        link->setLinkType(LinkLabel::LinkType::Http);
    else if (change == "text")
        link->setText(QStringLiteral("Home"));
    else
        link->setVisited(false);

    QCOMPARE(link->isVisited(), stillVisited);
    image = grabbed(link);
    // The picture follows the state: green exactly when still visited, red exactly when not.
    QCOMPARE(contains(image, QColor(Qt::green)), stillVisited);
    QCOMPARE(contains(image, QColor(Qt::red)), !stillVisited);
}

void TestLinkLabel::sizeFollowsText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("the target") << "";
    QTest::newRow("a text") << "Home page";
}

void TestLinkLabel::sizeFollowsText()
{
    QFETCH(QString, text);

    // As in the about window: a link of fixed size policy in a row, the rest of the row empty.
    auto *row = new QHBoxLayout(m_host.get());
    // Created without a parent; adding it to the row's layout on the host makes the host its
    // parent.
    auto *link = new LinkLabel;
    link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(link);
    // The stretch takes the spare width, so the link's width is its own size hint alone.
    row->addStretch();
    link->setLinkType(LinkLabel::LinkType::Http);
    link->setCaption(QStringLiteral("www.brisklane.example"));
    link->setText(text);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));

    auto expectedSize = [&] {
        QFont font = link->font();
        font.setUnderline(true);
        const QFontMetrics metrics(font);
        // 4 pixels before the prefix, 2 between prefix and caption, 4 after; 4 below and above
        // the text height together; a text gets 4 on either side.
        const int width = text.isEmpty() ? metrics.horizontalAdvance(link->target()) + 10
                                         : metrics.horizontalAdvance(text) + 8;
        return QSize(width, metrics.height() + 4);
    };
    QTRY_COMPARE(link->size(), expectedSize());

    // The size keeps following the target, unless a text is shown instead.
    const int before = link->width();
    // Only without a text is the target shown, so only then must the width grow.
    link->setCaption(link->caption() + "/more");
    if (text.isEmpty())
        QTRY_VERIFY(link->width() > before);
    QTRY_COMPARE(link->size(), expectedSize());

    // And the font.
    QFont larger = link->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    link->setFont(larger);
    // before is the width from before the caption grew; doubling the font must exceed it in either
    // row.
    QTRY_VERIFY(link->width() > before);
    QTRY_COMPARE(link->size(), expectedSize());
}

void TestLinkLabel::textPlacement()
{
    LinkLabel *link = addLink([](LinkLabel *l) {
        l->setLinkType(LinkLabel::LinkType::Http);
        l->setCaption(QStringLiteral("WWWW"));
        setColour(l, QPalette::Link, red);
        l->setAutoFillBackground(true);
    });
    QVERIFY(link);
    const QImage image = grabbed(link);
    QFont font = link->font();
    font.setUnderline(true);
    // Measured with the underlined font, as the link draws its text.
    const int prefixWidth = QFontMetrics(font).horizontalAdvance("http://");

    // The underline is the row with the most pixels in the link colour.
    int underline = -1;
    int longest = 0;
    // Keeps the first row with the highest count of link-coloured pixels.
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(Qt::red);
        if (count > longest) {
            longest = count;
            underline = y;
        }
    }
    QVERIFY(underline >= 0);
    auto underlined = [&](int x) { return image.pixelColor(x, underline) == QColor(Qt::red); };

    // 4 pixels before the prefix, then the prefix, a 2-pixel gap, the caption and 4 pixels.
    for (int x = 0; x < 4; ++x)
        QVERIFY2(!underlined(x), qPrintable(QString::number(x)));
    QVERIFY(underlined(4));
    // Checking two pixels short of the prefix's end allows for a partly covered last column; e.g.
    // with a 40-pixel prefix the underline reaches 42, the gap lies at 44 or 45, and the caption
    // starts at 46 (checked at 47).
    QVERIFY(underlined(4 + prefixWidth - 2));
    // At least one of the two gap columns must be clear.
    QVERIFY(!underlined(4 + prefixWidth) || !underlined(4 + prefixWidth + 1));
    QVERIFY(underlined(4 + prefixWidth + 3));
    // The caption's underline reaches width - 6, while the last three columns, inside the 4-pixel
    // right margin, stay clear.
    QVERIFY(underlined(image.width() - 6));
    for (int x = image.width() - 3; x < image.width(); ++x)
        QVERIFY2(!underlined(x), qPrintable(QString::number(x)));
}

void TestLinkLabel::narrowTexts_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ellipsis");

    QTest::newRow("a caption ends in an ellipsis") << "www.brisklane.example/long/path"
                                                   << "" << true;
    QTest::newRow("a text is cut at the edge") << "x.example"
                                               << "The maker's homepage, in full" << false;
}

void TestLinkLabel::narrowTexts()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(bool, ellipsis);

    // Too narrow for either row's text, so each one gets cut.
    const int narrow = 90;
    auto build = [&](const QString &shownCaption, int width, int top) {
        LinkLabel *link = addLink([&](LinkLabel *l) {
            l->setLinkType(LinkLabel::LinkType::Http);
            l->setCaption(shownCaption);
            l->setText(text);
        });
        // All links are 17 high; tops of 0, 40 and 80 keep them apart in the host.
        if (link)
            link->setGeometry(0, top, width, 17);
        return link;
    };
    LinkLabel *link = build(caption, narrow, 0);
    LinkLabel *wide = build(caption, 500, 40);
    QVERIFY(link && wide);
    // From the text's left edge on: a text that fits is not clipped, so its first glyph may
    // shade the column before it.
    const QRect shown(4, 0, narrow - 4, 17);
    // Both pictures are cut to the region the narrow link has.
    const QImage image = grabbed(link).copy(shown);
    const QImage wideImage = grabbed(wide).copy(shown);

    if (!ellipsis) {
        // A text is only clipped at the edge, so narrow and wide look the same up to there.
        QCOMPARE(image, wideImage);
        return;
    }
    QVERIFY(image != wideImage);
    QFont font = link->font();
    font.setUnderline(true);
    const QFontMetrics metrics(font);
    // The width left for the caption: e.g. with a 40-pixel prefix, 90 - 4 - 40 - 2 = 44 pixels.
    const int room = narrow - 4 - metrics.horizontalAdvance("http://") - 2;
    const QString elided = metrics.elidedText(caption, Qt::ElideRight, room);
    // The horizontal ellipsis character must end the shortened caption.
    QVERIFY(elided.endsWith(QChar(0x2026)));
    // A wide link showing the shortened caption must look like the narrow one, so the narrow link
    // elides to exactly that string.
    LinkLabel *reference = build(elided, 500, 80);
    QVERIFY(reference);
    QCOMPARE(image, grabbed(reference).copy(shown));
}

void TestLinkLabel::hint_data()
{
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("shown");

    // The target both hint rows fall back to.
    const QString target = QStringLiteral("http://www.brisklane.example");
    QTest::newRow("the tool tip while the text fits") << "Visit us." << true << "Visit us.";
    QTest::newRow("no tool tip shows the target") << "" << true << target;
    QTest::newRow("too narrow shows the target") << "Visit us." << false << target;
}

void TestLinkLabel::hint()
{
    QFETCH(QString, toolTip);
    QFETCH(bool, fits);
    QFETCH(QString, shown);

    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setLinkType(LinkLabel::LinkType::Http);
        l->setCaption(QStringLiteral("www.brisklane.example"));
        l->setToolTip(toolTip);
    });
    QVERIFY(link);
    if (!fits)
        link->resize(40, 17);
    QCOMPARE(hintShown(link), shown);
    // The label keeps its own tool tip; only what shows depends on the room.
    QCOMPARE(link->toolTip(), toolTip);
}

void TestLinkLabel::disabledLooksEnabled()
{
    LinkLabel *link = addLink([](LinkLabel *l) {
        l->setLinkType(LinkLabel::LinkType::Http);
        l->setCaption(QStringLiteral("www.brisklane.example"));
    });
    QVERIFY(link);
    const QImage enabled = grabbed(link);
    // Disabling must not change a single pixel: the link is not greyed.
    link->setEnabled(false);
    QCOMPARE(grabbed(link), enabled);
}

void TestLinkLabel::transparency_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QColor>("corner");

    // corner is the colour expected just inside the link's top-left corner.
    QTest::newRow("transparent shows the parent") << true << background;
    QTest::newRow("opaque fills with its colour") << false << QColor(Qt::cyan);
}

void TestLinkLabel::transparency()
{
    QFETCH(bool, transparent);
    QFETCH(QColor, corner);

    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setCaption(QStringLiteral("a@b.example"));
        setColour(l, QPalette::Window, Qt::cyan);
        l->setAutoFillBackground(!transparent);
    });
    QVERIFY(link);
    const QImage host = grabbed(m_host.get());
    // One pixel in from the top-left stays off the edge; it shows the host's white when
    // transparent and the link's cyan when filled.
    QCOMPARE(Argb(host.pixelColor(link->geometry().topLeft() + QPoint(1, 1))), Argb(corner));
}

void TestLinkLabel::popupMenu()
{
    // Moved to y 40 so that the link's and the host's coordinates differ.
    LinkLabel *link = addLink([](LinkLabel *l) { l->move(0, 40); });
    QVERIFY(link);

    // A left click at the same spot must not open the menu.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!link->popupMenu()->isVisible());

    // The press itself opens the menu, where the mouse is.
    const QPoint at(7, 6);
    // Shift is held to show that modifiers do not stop the press from opening the menu.
    QTest::mousePress(link, Qt::RightButton, Qt::ShiftModifier, at);
    QMenu *menu = link->popupMenu();
    QTRY_VERIFY(menu->isVisible());
    // The menu's top-left is the pressed point in global coordinates.
    QCOMPARE(menu->geometry().topLeft(), link->mapToGlobal(at));
    QCOMPARE(menu->actions().size(), 1);
    QAction *copy = menu->actions().constFirst();
    QCOMPARE(copy->text(), QStringLiteral("Copy Url to clipboard"));
    // The copy item carries no shortcut.
    QVERIFY(copy->shortcut().isEmpty());
    menu->hide();
}

void TestLinkLabel::copyFailure_data()
{
    QTest::addColumn<bool>("standardError");

    QTest::newRow("an error") << true;
    QTest::newRow("anything thrown") << false;
}

void TestLinkLabel::copyFailure()
{
    QFETCH(bool, standardError);

    // While the guard lives, every clipboard write throws; the row picks a std::exception or a
    // value of no exception type.
    const SeamGuard clipboard(clipboardWriter(), [&](const QString &) {
        if (standardError)
            throw std::runtime_error("locked");
        throw 5;
    });
    LinkLabel *link = addLink([](LinkLabel *l) { l->setCaption(QStringLiteral("a@b.example")); });
    QVERIFY(link);
    QTest::mousePress(link, Qt::RightButton, {}, QPoint(5, 5));
    clickCopyItem(link);
    // Either kind of throw ends in the same single message.
    QCOMPARE(m_messages, QStringList{"Could not write to clipboard"});
    // The label carries on.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_opened, QStringList{"mailto:a@b.example"});
}

void TestLinkLabel::handPointCursor()
{
    // A missing resource yields the standard pointing-hand shape instead of a bitmap.
    QCOMPARE(loadCursorImage(QStringLiteral(":/cursors/missing.xpm"), 12, 5).shape(),
             Qt::PointingHandCursor);
    // Before installHandPointCursor runs, a new link uses the standard shape.
    QCOMPARE(LinkLabel().cursor().shape(), Qt::PointingHandCursor);

    installHandPointCursor();
    const QCursor cursor = LinkLabel().cursor();
    // After installing, each new link gets the bitmap cursor.
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(12, 5));
    const QImage image = cursor.pixmap().toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // Black outline at the finger tip, white fill below it, clear ground around.
    QCOMPARE(Argb(image.pixelColor(12, 5)), Argb(Qt::black));
    QCOMPARE(Argb(image.pixelColor(12, 7)), Argb(Qt::white));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(12, 4).alpha(), 0);

    // A second install leaves the hotspot where it was.
    installHandPointCursor();
    QCOMPARE(LinkLabel().cursor().hotSpot(), QPoint(12, 5));
}

QTEST_MAIN(TestLinkLabel)
#include "tst_linklabel.moc"
