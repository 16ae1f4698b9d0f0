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
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>
#include <stdexcept>

Q_DECLARE_METATYPE(LinkLabel::LinkType)
Q_DECLARE_METATYPE(LinkLabel::Align)

using TestSupport::Argb;

namespace {

const QColor red(Qt::red);
const QColor green(Qt::green);
const QColor background(Qt::white);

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
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    void customPrefixIsCut_data();
    void customPrefixIsCut();
    void customPrefixIsSharedAndEmptiedByANewLabel();
    void execution_data();
    void execution();
    void gestures_data();
    void gestures();
    void aLabelStillLoadingNeitherRunsNorPaints();
    void visitedColour_data();
    void visitedColour();
    void autoSize_data();
    void autoSize();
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
    /// A shown host window holding one link; configure runs while the link is still loading,
    /// as a form description would set it up.
    LinkLabel *addLink(const std::function<void(LinkLabel *)> &configure, bool loaded = true);
    void clickCopyItem(LinkLabel *link);

    std::unique_ptr<QWidget> m_host;
    QStringList m_opened;
    QStringList m_messages;
    int m_shellResult = shellOpenAccepted;
    // Records every target for the whole run, so that no test reaches the real desktop.
    std::optional<SeamGuard<int(const QString &)>> m_opener;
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
    m_shellResult = shellOpenAccepted;
    m_messageBox.emplace(MessageBox::presenter(),
                         [this](const QString &text) { m_messages << text; });
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("links"));
    QPalette palette = m_host->palette();
    palette.setColor(QPalette::Window, background);
    m_host->setPalette(palette);
    m_host->setAutoFillBackground(true);
    m_host->resize(600, 200);
}

void TestLinkLabel::cleanup()
{
    m_host.reset();
    m_messageBox.reset();
}

LinkLabel *TestLinkLabel::addLink(const std::function<void(LinkLabel *)> &configure, bool loaded)
{
    LinkLabel *link = nullptr;
    if (loaded) {
        const LinkLabel::FormLoading loading;
        link = new LinkLabel(m_host.get());
        configure(link);
    } else {
        link = new LinkLabel(m_host.get());
        configure(link);
    }
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    return link;
}

void TestLinkLabel::clickCopyItem(LinkLabel *link)
{
    QMenu *menu = link->popupMenu();
    QTRY_VERIFY(menu->isVisible());
    QAction *copy = menu->findChild<QAction *>(QStringLiteral("miCopyUrl"));
    if (!copy)
        copy = link->findChild<QAction *>(QStringLiteral("miCopyUrl"));
    QVERIFY(copy);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    QTRY_VERIFY(!menu->isVisible());
}

void TestLinkLabel::targets_data()
{
    QTest::addColumn<LinkLabel::LinkType>("kind");
    QTest::addColumn<QString>("customPrefix");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("target");

    QTest::newRow("http") << LinkLabel::ltHttp << ""
                          << "www.brisklane.example/a.htm"
                          << ""
                          << "http://www.brisklane.example/a.htm";
    QTest::newRow("mail, nothing escaped") << LinkLabel::ltEmail << ""
                                           << "tamsel@brisklane.example?subject=[FWR]: "
                                           << ""
                                           << "mailto:tamsel@brisklane.example?subject=[FWR]: ";
    QTest::newRow("empty caption gives the bare prefix") << LinkLabel::ltEmail << ""
                                                         << ""
                                                         << ""
                                                         << "mailto:";
    QTest::newRow("file") << LinkLabel::ltFile << ""
                          << "/tmp/a.txt"
                          << ""
                          << "file:///tmp/a.txt";
    QTest::newRow("gopher") << LinkLabel::ltGopher << ""
                            << "g.example"
                            << ""
                            << "gopher://g.example";
    QTest::newRow("news") << LinkLabel::ltNews << ""
                          << "comp.lang"
                          << ""
                          << "news:comp.lang";
    QTest::newRow("wais") << LinkLabel::ltWais << ""
                          << "w.example"
                          << ""
                          << "wais:w.example";
    QTest::newRow("telnet") << LinkLabel::ltTelnet << ""
                            << "t.example"
                            << ""
                            << "telnet:t.example";
    QTest::newRow("custom") << LinkLabel::ltCustom << "ftp://"
                            << "f.example/x"
                            << ""
                            << "ftp://f.example/x";
    QTest::newRow("alias is shown, never opened or copied") << LinkLabel::ltHttp << ""
                                                            << "www.brisklane.example"
                                                            << "Our homepage"
                                                            << "http://www.brisklane.example";
    QTest::newRow("a long target goes out whole")
        << LinkLabel::ltHttp << "" << QString(2500, QLatin1Char('a')) << ""
        << "http://" + QString(2500, QLatin1Char('a'));
}

void TestLinkLabel::targets()
{
    QFETCH(LinkLabel::LinkType, kind);
    QFETCH(QString, customPrefix);
    QFETCH(QString, caption);
    QFETCH(QString, alias);
    QFETCH(QString, target);

    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setLinkType(kind);
        l->setCaption(caption);
        l->setAlias(alias);
        if (!customPrefix.isEmpty())
            l->setCustomPrefix(customPrefix);
    });
    QVERIFY(link);
    const QPoint onText(6, link->height() / 2);

    QTest::mouseClick(link, Qt::LeftButton, {}, onText);
    QCOMPARE(m_opened, QStringList{target});

    QApplication::clipboard()->setText(QStringLiteral("something else"));
    QTest::mousePress(link, Qt::RightButton, {}, onText);
    clickCopyItem(link);
    QCOMPARE(QApplication::clipboard()->text(), target);

    // Shown without a saved hint, the label's hint is its target.
    link->grab();
    QCOMPARE(link->hint(), target);
}

void TestLinkLabel::customPrefixIsCut_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("kept");

    QTest::newRow("25 characters keep the first 20") << "abcdefghijklmnopqrstuvwxy"
                                                     << "abcdefghijklmnopqrst";
    QTest::newRow("20 characters stay whole") << "abcdefghijklmnopqrst"
                                              << "abcdefghijklmnopqrst";
    QTest::newRow("a two-unit character at the cut is dropped whole")
        << QString("abcdefghijklmnopqrs") + QString::fromUtf8("\xF0\x9F\x94\x97") + "tail"
        << "abcdefghijklmnopqrs";
}

void TestLinkLabel::customPrefixIsCut()
{
    QFETCH(QString, written);
    QFETCH(QString, kept);

    LinkLabel link;
    link.setLinkType(LinkLabel::ltCustom);
    link.setCaption(QStringLiteral("x"));
    link.setCustomPrefix(written);
    QCOMPARE(link.customPrefix(), kept);
    QCOMPARE(link.target(), kept + "x");
}

void TestLinkLabel::customPrefixIsSharedAndEmptiedByANewLabel()
{
    LinkLabel first;
    first.setLinkType(LinkLabel::ltCustom);
    first.setCaption(QStringLiteral("one"));
    first.setCustomPrefix(QStringLiteral("ftp://"));

    LinkLabel second;
    second.setLinkType(LinkLabel::ltCustom);
    second.setCaption(QStringLiteral("two"));
    QCOMPARE(second.target(), QStringLiteral("two")); // built after the prefix: emptied

    second.setCustomPrefix(QStringLiteral("irc://"));
    QCOMPARE(first.target(), QStringLiteral("irc://one"));

    const LinkLabel third;
    QCOMPARE(first.target(), QStringLiteral("one"));
    QCOMPARE(second.customPrefix(), QString());
}

void TestLinkLabel::execution_data()
{
    QTest::addColumn<bool>("handlers");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("takeOver");
    QTest::addColumn<int>("shellResult");
    QTest::addColumn<bool>("visitedBefore");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("visitedAfter");

    const QString open = QStringLiteral("open http://x.example");
    QTest::newRow("no handlers, desktop accepts")
        << false << false << false << shellOpenAccepted << false << QStringList{open} << true;
    QTest::newRow("desktop accepts") << true << false << false << shellOpenAccepted << false
                                     << QStringList{"before", "execute", open, "after 42"} << true;
    QTest::newRow("desktop refuses") << true << false << false << shellErrorNoAssociation << false
                                     << QStringList{"before", "execute", open, "after 31"} << false;
    QTest::newRow("a refusal leaves a visited link visited")
        << true << false << false << shellErrorFileNotFound << true
        << QStringList{"before", "execute", open, "after 2"} << true;
    QTest::newRow("before-handler cancels")
        << true << true << false << shellOpenAccepted << false << QStringList{"before"} << false;
    QTest::newRow("a cancel leaves a visited link visited")
        << true << true << false << shellOpenAccepted << true << QStringList{"before"} << true;
    QTest::newRow("execute-handler takes over")
        << true << false << true << shellErrorNoAssociation << false
        << QStringList{"before", "execute", "after 33"} << true;
}

void TestLinkLabel::execution()
{
    QFETCH(bool, handlers);
    QFETCH(bool, cancel);
    QFETCH(bool, takeOver);
    QFETCH(int, shellResult);
    QFETCH(bool, visitedBefore);
    QFETCH(QStringList, events);
    QFETCH(bool, visitedAfter);

    QStringList seen;
    m_shellResult = shellResult;
    const SeamGuard opener(shellOpener(), [&](const QString &target) {
        seen << "open " + target;
        return m_shellResult;
    });
    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setLinkType(LinkLabel::ltHttp);
        l->setCaption(QStringLiteral("x.example"));
        l->setVisited(visitedBefore);
        if (!handlers)
            return;
        l->setBeforeExecuteHandler([&, l](LinkLabel *sender, bool &executeIt) {
            QCOMPARE(sender, l);
            QVERIFY(executeIt);
            seen << "before";
            executeIt = !cancel;
        });
        l->setExecuteHandler([&, l](LinkLabel *sender, bool &executeIt) {
            QCOMPARE(sender, l);
            QVERIFY(executeIt);
            seen << "execute";
            executeIt = !takeOver;
        });
        l->setAfterExecuteHandler([&, l](LinkLabel *sender, int result) {
            QCOMPARE(sender, l);
            seen << QStringLiteral("after %1").arg(result);
        });
    });
    QVERIFY(link);

    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(seen, events);
    QCOMPARE(link->isVisited(), visitedAfter);
}

void TestLinkLabel::gestures_data()
{
    QTest::addColumn<QString>("gesture");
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
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 5, inside.y()));
    } else if (gesture == "right") {
        QTest::mouseClick(link, Qt::RightButton, {}, inside);
        link->popupMenu()->hide();
    } else {
        QTest::mouseClick(link, Qt::MiddleButton, {}, inside);
    }
    QCOMPARE(m_opened.size(), openings);
}

void TestLinkLabel::aLabelStillLoadingNeitherRunsNorPaints()
{
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    {
        const LinkLabel::FormLoading loading;
        auto *link = new LinkLabel(m_host.get());
        link->setCaption(QStringLiteral("a@b.example"));
        link->setTransparent(false);
        link->setLinkColor(red);
        link->show();
        QVERIFY(link->isLoading());
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!contains(grabbed(m_host.get()), QColor(Qt::red)));
    }
    FWR_FIND_CHILD(LinkLabel, link, m_host.get(), QString());
    QVERIFY(!link->isLoading());
    QVERIFY(contains(grabbed(link), QColor(Qt::red)));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_opened, QStringList{"mailto:a@b.example"});
}

void TestLinkLabel::visitedColour_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stillVisited");

    QTest::newRow("caption, even the same text") << "caption" << false;
    QTest::newRow("link type") << "link type" << false;
    QTest::newRow("the same link type") << "same link type" << true;
    QTest::newRow("alias") << "alias" << true;
    QTest::newRow("visited written directly") << "visited" << false;
}

void TestLinkLabel::visitedColour()
{
    QFETCH(QString, change);
    QFETCH(bool, stillVisited);

    LinkLabel *link = addLink([](LinkLabel *l) {
        l->setLinkType(LinkLabel::ltHttp);
        l->setCaption(QStringLiteral("x.example"));
        l->setLinkColor(red);
        l->setVisitedColor(green);
    });
    QVERIFY(link);
    QVERIFY(contains(grabbed(link), QColor(Qt::red)));

    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QVERIFY(link->isVisited());
    QImage image = grabbed(link);
    QVERIFY(contains(image, QColor(Qt::green)));
    QVERIFY(!contains(image, QColor(Qt::red)));

    if (change == "caption")
        link->setCaption(link->caption());
    else if (change == "link type")
        link->setLinkType(LinkLabel::ltFile);
    else if (change == "same link type")
        link->setLinkType(LinkLabel::ltHttp);
    else if (change == "alias")
        link->setAlias(QStringLiteral("Home"));
    else
        link->setVisited(false);

    QCOMPARE(link->isVisited(), stillVisited);
    image = grabbed(link);
    QCOMPARE(contains(image, QColor(Qt::green)), stillVisited);
    QCOMPARE(contains(image, QColor(Qt::red)), !stillVisited);
}

void TestLinkLabel::autoSize_data()
{
    QTest::addColumn<LinkLabel::Align>("align");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<bool>("widthFollows");
    QTest::addColumn<bool>("heightFollows");

    QTest::newRow("no alignment") << LinkLabel::alNone << "" << true << true;
    QTest::newRow("no alignment, with alias") << LinkLabel::alNone << "Home page" << true << true;
    QTest::newRow("top") << LinkLabel::alTop << "" << false << true;
    QTest::newRow("bottom") << LinkLabel::alBottom << "" << false << true;
    QTest::newRow("left") << LinkLabel::alLeft << "" << true << false;
    QTest::newRow("right") << LinkLabel::alRight << "Home page" << true << false;
    QTest::newRow("client") << LinkLabel::alClient << "" << false << false;
}

void TestLinkLabel::autoSize()
{
    QFETCH(LinkLabel::Align, align);
    QFETCH(QString, alias);
    QFETCH(bool, widthFollows);
    QFETCH(bool, heightFollows);

    const QSize designed(300, 50);
    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setAutoSize(false);
        l->setAlign(align);
        l->setLinkType(LinkLabel::ltHttp);
        l->setCaption(QStringLiteral("www.brisklane.example"));
        l->setAlias(alias);
        l->resize(designed);
    });
    QVERIFY(link);
    QCOMPARE(link->size(), designed);
    link->setAutoSize(true);

    QFont font = link->font();
    font.setUnderline(true);
    const QFontMetrics metrics(font);
    // 4 pixels before the prefix, 2 between prefix and caption, 4 after; 4 below and above
    // the text height together; an alias gets 4 on either side.
    const int textWidth = alias.isEmpty()
                              ? metrics.horizontalAdvance("http://www.brisklane.example") + 10
                              : metrics.horizontalAdvance(alias) + 8;
    const QSize expected(widthFollows ? textWidth : designed.width(),
                         heightFollows ? metrics.height() + 4 : designed.height());
    QTRY_COMPARE(link->size(), expected);

    // The size keeps following the text.
    link->setCaption(link->caption() + "/more");
    if (widthFollows && alias.isEmpty())
        QTRY_VERIFY(link->width() > expected.width());
    else
        QCOMPARE(link->width(), expected.width());
}

void TestLinkLabel::textPlacement()
{
    LinkLabel *link = addLink([](LinkLabel *l) {
        l->setLinkType(LinkLabel::ltHttp);
        l->setCaption(QStringLiteral("WWWW"));
        l->setLinkColor(red);
        l->setTransparent(false);
    });
    QVERIFY(link);
    const QImage image = grabbed(link);
    QFont font = link->font();
    font.setUnderline(true);
    const int prefixWidth = QFontMetrics(font).horizontalAdvance("http://");

    // The underline is the row with the most pixels in the link colour.
    int underline = -1;
    int longest = 0;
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
    QVERIFY(underlined(4 + prefixWidth - 2));
    QVERIFY(!underlined(4 + prefixWidth) || !underlined(4 + prefixWidth + 1));
    QVERIFY(underlined(4 + prefixWidth + 3));
    QVERIFY(underlined(image.width() - 6));
    for (int x = image.width() - 3; x < image.width(); ++x)
        QVERIFY2(!underlined(x), qPrintable(QString::number(x)));
}

void TestLinkLabel::narrowTexts_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<bool>("ellipsis");

    QTest::newRow("a caption ends in an ellipsis") << "www.brisklane.example/long/path"
                                                   << "" << true;
    QTest::newRow("an alias is cut at the edge") << "x.example"
                                                 << "The maker's homepage, in full" << false;
}

void TestLinkLabel::narrowTexts()
{
    QFETCH(QString, caption);
    QFETCH(QString, alias);
    QFETCH(bool, ellipsis);

    const int narrow = 90;
    auto build = [&](const QString &shownCaption, int width, int top) {
        return addLink([&](LinkLabel *l) {
            l->setAutoSize(false);
            l->setLinkType(LinkLabel::ltHttp);
            l->setCaption(shownCaption);
            l->setAlias(alias);
            l->setGeometry(0, top, width, 17);
        });
    };
    LinkLabel *link = build(caption, narrow, 0);
    LinkLabel *wide = build(caption, 500, 40);
    QVERIFY(link && wide);
    // From the text's left edge on: a text that fits is not clipped, so its first glyph may
    // shade the column before it.
    const QRect shown(4, 0, narrow - 4, 17);
    const QImage image = grabbed(link).copy(shown);
    const QImage wideImage = grabbed(wide).copy(shown);

    if (!ellipsis) {
        QCOMPARE(image, wideImage);
        return;
    }
    QVERIFY(image != wideImage);
    QFont font = link->font();
    font.setUnderline(true);
    const QFontMetrics metrics(font);
    const int room = narrow - 4 - metrics.horizontalAdvance("http://") - 2;
    const QString elided = metrics.elidedText(caption, Qt::ElideRight, room);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    LinkLabel *reference = build(elided, 500, 80);
    QVERIFY(reference);
    QCOMPARE(image, grabbed(reference).copy(shown));
}

void TestLinkLabel::hint_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("formHint");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("laterHint");
    QTest::addColumn<QString>("shown");

    const QString target = QStringLiteral("http://www.brisklane.example");
    QTest::newRow("saved hint while the text fits") << true << "Visit us." << true << ""
                                                    << "Visit us.";
    QTest::newRow("no saved hint") << true << "" << true << "" << target;
    QTest::newRow("too narrow shows the target") << true << "Visit us." << false << "" << target;
    QTest::newRow("a hint set later goes back to the saved one")
        << true << "Visit us." << true << "Something else"
        << "Visit us.";
    QTest::newRow("a hint set later goes back to the target")
        << true << "" << true << "Something else" << target;
    QTest::newRow("a label made in code has no saved hint")
        << false << "Visit us." << true << "" << target;
}

void TestLinkLabel::hint()
{
    QFETCH(bool, loaded);
    QFETCH(QString, formHint);
    QFETCH(bool, fits);
    QFETCH(QString, laterHint);
    QFETCH(QString, shown);

    LinkLabel *link = addLink(
        [&](LinkLabel *l) {
            l->setLinkType(LinkLabel::ltHttp);
            l->setCaption(QStringLiteral("www.brisklane.example"));
            l->setHint(formHint);
            if (!fits) {
                l->setAutoSize(false);
                l->resize(40, 17);
            }
        },
        loaded);
    QVERIFY(link);
    link->grab();
    if (!laterHint.isEmpty()) {
        link->setHint(laterHint);
        QCOMPARE(link->hint(), laterHint);
        link->grab();
    }
    QCOMPARE(link->hint(), shown);
}

void TestLinkLabel::disabledLooksEnabled()
{
    LinkLabel *link = addLink([](LinkLabel *l) {
        l->setLinkType(LinkLabel::ltHttp);
        l->setCaption(QStringLiteral("www.brisklane.example"));
    });
    QVERIFY(link);
    const QImage enabled = grabbed(link);
    link->setEnabled(false);
    QCOMPARE(grabbed(link), enabled);
}

void TestLinkLabel::transparency_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QColor>("corner");

    QTest::newRow("transparent shows the parent") << true << background;
    QTest::newRow("opaque fills with its colour") << false << QColor(Qt::cyan);
}

void TestLinkLabel::transparency()
{
    QFETCH(bool, transparent);
    QFETCH(QColor, corner);

    LinkLabel *link = addLink([&](LinkLabel *l) {
        l->setCaption(QStringLiteral("a@b.example"));
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, Qt::cyan);
        l->setPalette(palette);
        l->setTransparent(transparent);
    });
    QVERIFY(link);
    const QImage host = grabbed(m_host.get());
    QCOMPARE(Argb(host.pixelColor(link->geometry().topLeft() + QPoint(1, 1))), Argb(corner));
}

void TestLinkLabel::popupMenu()
{
    LinkLabel *made = addLink([](LinkLabel *l) { l->move(0, 0); }, false);
    LinkLabel *loaded = addLink([](LinkLabel *l) { l->move(0, 40); });
    QVERIFY(made && loaded);

    // A label made in code has no copy command, and its menu never opens: the press itself
    // would have opened it.
    QTest::mousePress(made, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!made->popupMenu()->isVisible());
    QVERIFY(made->popupMenu()->actions().isEmpty());

    QTest::mouseClick(loaded, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!loaded->popupMenu()->isVisible());

    const QPoint at(7, 6);
    QTest::mousePress(loaded, Qt::RightButton, Qt::ShiftModifier, at);
    QMenu *menu = loaded->popupMenu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->geometry().topLeft(), loaded->mapToGlobal(at));
    QCOMPARE(menu->actions().size(), 1);
    QAction *copy = menu->actions().constFirst();
    QCOMPARE(copy->text(), QStringLiteral("Copy Url to clipboard"));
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

    const SeamGuard clipboard(clipboardWriter(), [&](const QString &) {
        if (standardError)
            throw std::runtime_error("locked");
        throw 5;
    });
    LinkLabel *link = addLink([](LinkLabel *l) { l->setCaption(QStringLiteral("a@b.example")); });
    QVERIFY(link);
    QTest::mousePress(link, Qt::RightButton, {}, QPoint(5, 5));
    clickCopyItem(link);
    QCOMPARE(m_messages, QStringList{"Could not write to clipboard"});
    // The label carries on.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_opened, QStringList{"mailto:a@b.example"});
}

void TestLinkLabel::handPointCursor()
{
    QCOMPARE(loadCursorImage(QStringLiteral(":/cursors/missing.xpm"), 12, 5).shape(),
             Qt::PointingHandCursor);
    QCOMPARE(LinkLabel().cursor().shape(), Qt::PointingHandCursor);

    installHandPointCursor();
    const QCursor cursor = LinkLabel().cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(12, 5));
    const QImage image = cursor.pixmap().toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // Black outline at the finger tip, white fill below it, clear ground around.
    QCOMPARE(Argb(image.pixelColor(12, 5)), Argb(Qt::black));
    QCOMPARE(Argb(image.pixelColor(12, 7)), Argb(Qt::white));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(12, 4).alpha(), 0);

    installHandPointCursor();
    QCOMPARE(LinkLabel().cursor().hotSpot(), QPoint(12, 5));
}

QTEST_MAIN(TestLinkLabel)
#include "tst_linklabel.moc"
