#include "fade/fade.h"
#include "tests/support/argb.h"
#include "tests/support/rgb.h"
#include "tests/support/sampletexts.h"
#include "widgets/chatlook.h"
#include "widgets/chatpreview.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

namespace {

const RgbColor white = RgbColor::fromRgb(0xFFFFFF);

using TestSupport::motd;

// Where the preview draws characters of the given colours (not their shadows, not the
// background), as one mask.
QImage inkOf(ChatPreview &preview, const QList<QRgb> &colors)
{
    const QImage image = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage ink(image.size(), QImage::Format_Mono);
    ink.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (colors.contains(image.pixel(x, y) | 0xFF000000))
                ink.setPixel(x, y, 1);
        }
    }
    return ink;
}

// Where the preview draws each of its first count characters.
std::vector<QRect> characterRectsOf(const ChatPreview &preview, qsizetype count)
{
    std::vector<QRect> rects;
    for (qsizetype k = 0; k < count; ++k)
        rects.push_back(preview.characterRect(int(k)));
    return rects;
}

// Where two masks of the preview first differ, and under which character; empty for nowhere.
QString firstDifference(const QImage &one, const QImage &other, const ChatPreview &preview)
{
    for (int x = 0; x < one.width(); ++x) {
        for (int y = 0; y < one.height(); ++y) {
            if (one.pixelIndex(x, y) == other.pixelIndex(x, y))
                continue;
            int character = 0;
            while (character + 1 < int(preview.text().size()) &&
                   preview.characterRect(character + 1).left() <= x)
                ++character;
            return QStringLiteral("%1,%2 under character %3 ('%4')")
                .arg(x)
                .arg(y)
                .arg(character)
                .arg(preview.text().at(character));
        }
    }
    return {};
}

} // namespace

class TestChatPreview : public QObject
{
    Q_OBJECT

private slots:
    void colorsOfTheWrittenFade_data();
    void colorsOfTheWrittenFade();
    void colorsAsTheClientReadsThem_data();
    void colorsAsTheClientReadsThem();
    void shadow_data();
    void shadow();
    void drawnOverItsShadow();
    void drawnOnTheChatBackground_data();
    void drawnOnTheChatBackground();
    void boldAsTheClientDrawsIt();
    void obfuscatedCharactersChange();
    void decorationsOverEveryColor_data();
    void decorationsOverEveryColor();
    void wholeTextInView_data();
    void wholeTextInView();
    void newColorsKeepTheLinesAndScroll();
    void backdropAsSeen_data();
    void backdropAsSeen();
};

void TestChatPreview::colorsOfTheWrittenFade_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<qsizetype>("limit");
    for (const MarkupFormat format :
         {MarkupFormat::MiniMessage, MarkupFormat::LegacyHex, MarkupFormat::Json,
          MarkupFormat::LegacySection, MarkupFormat::LegacyAmpersand,
          MarkupFormat::MiniMessageGradient, MarkupFormat::LegacyCodes,
          MarkupFormat::LegacyAmpersandCodes}) {
        QTest::newRow(markupFormatName(format)) << format << qsizetype(0);
    }
    // Fitted into a limit, the code has fewer colours: the chat shows those.
    QTest::newRow("minimessage, fitted") << MarkupFormat::MiniMessage << qsizetype(200);
    QTest::newRow("legacy-section, fitted") << MarkupFormat::LegacySection << qsizetype(300);
}

void TestChatPreview::colorsOfTheWrittenFade()
{
    QFETCH(MarkupFormat, format);
    QFETCH(qsizetype, limit);
    FadeOptions options;
    options.format = format;
    options.startColor = RgbColor::fromRgb(0xFF0000);
    options.endColor = RgbColor::fromRgb(0x0000FF);
    options.blend = Blend::Linear;
    LineFitter::Fit fit;
    const Fade fade = makeFade(motd(40), options, limit, &fit);
    if (limit > 0)
        QVERIFY(fit.fits && fit.colors < 40);
    ChatPreview preview;
    preview.resize(432, 72);
    preview.showCode(fade.markup, format);
    QCOMPARE(preview.text(), fade.text);
    QCOMPARE(TestSupport::rgbList(preview.colors()), TestSupport::rgbList(fade.charColors));
}

void TestChatPreview::colorsAsTheClientReadsThem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<QList<RgbColor>>("colors");
    const auto rgb = [](std::uint32_t c) { return RgbColor::fromRgb(c); };
    // A legacy code in the text colours what follows, in its game colour.
    QTest::newRow("section code in the text")
        << QStringLiteral("\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A70a\u00A7cb")
        << MarkupFormat::LegacySection << QList<RgbColor>{rgb(0xFF0000), rgb(0xFF5555)};
    QTest::newRow("ampersand code in the text")
        << QStringLiteral("&x&0&0&0&0&f&fa&6b") << MarkupFormat::LegacyAmpersand
        << QList<RgbColor>{rgb(0x0000FF), rgb(0xFFAA00)};
    // Later components inherit from the first, as in the client.
    QTest::newRow("json, no colour is white")
        << QStringLiteral(R"([{"text":""},{"text":"a","color":"#123456"},{"text":"b"}])")
        << MarkupFormat::Json << QList<RgbColor>{rgb(0x123456), white};
    QTest::newRow("minimessage name")
        << QStringLiteral("<gold>a</gold>b") << MarkupFormat::MiniMessage
        << QList<RgbColor>{rgb(0xFFAA00), white};
    QTest::newRow("not a game format") << QStringLiteral("<FONT COLOR=\"#FF0000\">a</FONT>")
                                       << MarkupFormat::Font << QList<RgbColor>{};
}

void TestChatPreview::colorsAsTheClientReadsThem()
{
    QFETCH(QString, code);
    QFETCH(MarkupFormat, format);
    QFETCH(QList<RgbColor>, colors);
    ChatPreview preview;
    preview.showCode(code, format);
    QCOMPARE(TestSupport::rgbList(preview.colors()), colors);
}

void TestChatPreview::shadow_data()
{
    QTest::addColumn<RgbColor>("color");
    QTest::addColumn<RgbColor>("shadow");
    QTest::newRow("white") << white << RgbColor::fromRgb(0x3F3F3F);
    QTest::newRow("legacy red") << RgbColor::fromRgb(0xFF5555) << RgbColor::fromRgb(0x3F1515);
    QTest::newRow("grey") << RgbColor::fromRgb(0x808080) << RgbColor::fromRgb(0x202020);
    QTest::newRow("rounded down") << RgbColor::fromRgb(0x030507) << RgbColor::fromRgb(0x000101);
    QTest::newRow("black") << RgbColor::fromRgb(0) << RgbColor::fromRgb(0);
}

void TestChatPreview::shadow()
{
    QFETCH(RgbColor, color);
    QFETCH(RgbColor, shadow);
    QCOMPARE(ChatLook::shadowOf(color), shadow);
}

void TestChatPreview::drawnOverItsShadow()
{
    ChatPreview preview;
    preview.resize(200, 60);
    const RgbColor gold = RgbColor::fromRgb(0xFFAA00);
    preview.showCode(QStringLiteral("<#ffaa00>HELLO"), MarkupFormat::MiniMessage);
    QCOMPARE(preview.scale(), ChatLook::pixelsPerUnit);
    const QImage image = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int unit = preview.scale();
    const QRgb text = 0xFF000000 | gold.rgb();
    const QRgb shade = 0xFF000000 | ChatLook::shadowOf(gold).rgb();
    int textPixels = 0;
    int shadowPixels = 0;
    for (int y = 0; y + unit < image.height(); ++y) {
        for (int x = 0; x + unit < image.width(); ++x) {
            if (image.pixel(x, y) == shade)
                ++shadowPixels;
            if (image.pixel(x, y) != text)
                continue;
            ++textPixels;
            // One unit below and to the right lies the character itself or its shadow.
            const QRgb below = image.pixel(x + unit, y + unit);
            QVERIFY2(below == text || below == shade,
                     qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(below, 8, 16)));
        }
    }
    QVERIFY(textPixels > 20);
    QVERIFY(shadowPixels > 10);
    // Whole pixels of the client: each drawn unit is a square of the scale.
    QCOMPARE(textPixels % (unit * unit), 0);
}

void TestChatPreview::drawnOnTheChatBackground_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QSize>("size");
    QTest::newRow("descenders") << QStringLiteral("<#ffaa00>gjpqy, Welcome") << QSize(200, 60);
    QTest::newRow("underlined") << QStringLiteral("<u><#ffaa00>gjpqy, Welcome") << QSize(200, 60);
    QTest::newRow("underlined, two lines")
        << QStringLiteral("<u><#ffaa00>gjpqy, Welcome gjpqy, Welcome") << QSize(140, 80);
    QTest::newRow("underlined, a unit a pixel")
        << QStringLiteral("<u><#ffaa00>") + motd(256) << QSize(432, 72);
}

// Every character, its shadow and its lines lie on the chat's background: below it there is
// only what lies behind the chat.
void TestChatPreview::drawnOnTheChatBackground()
{
    QFETCH(QString, code);
    QFETCH(QSize, size);
    ChatPreview preview;
    preview.resize(size);
    preview.show();
    preview.showCode(code, MarkupFormat::MiniMessage);
    const QImage image = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb behind = 0xFFFFFFFF;
    // The chat's background reaches as far down as it does at the right edge.
    int below = 0;
    while (below < image.height() && image.pixel(image.width() - 1, below) != behind)
        ++below;
    QVERIFY(below > 0);
    for (int y = below; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QVERIFY2(image.pixel(x, y) == behind,
                     qPrintable(QStringLiteral("%1,%2 below the chat, which ends at %3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(below)));
        }
    }
}

// The client draws a bold character as the plain one twice, the second a unit to the right, and
// moves on a unit further: bold shows at the font's few pixels too.
void TestChatPreview::boldAsTheClientDrawsIt()
{
    const QString letters = QStringLiteral("Welcome, voter");
    const QList<QRgb> gold{0xFFFFAA00};
    ChatPreview preview;
    preview.resize(300, 40);
    preview.show();
    preview.showCode(QStringLiteral("<#ffaa00>") + letters, MarkupFormat::MiniMessage);
    const QImage plain = inkOf(preview, gold);
    const std::vector<QRect> plainRects = characterRectsOf(preview, letters.size());
    preview.showCode(QStringLiteral("<b><#ffaa00>") + letters, MarkupFormat::MiniMessage);
    const QImage bold = inkOf(preview, gold);
    const int unit = preview.scale();
    for (int k = 0; k < letters.size(); ++k) {
        const QRect plainRect = plainRects[size_t(k)];
        const QRect boldRect = preview.characterRect(k);
        QCOMPARE(boldRect.width(), plainRect.width() + unit);
        for (int y = 0; y < plainRect.height(); ++y) {
            for (int x = 0; x < boldRect.width(); ++x) {
                const auto plainAt = [&](int px) {
                    return px >= 0 && px < plainRect.width() &&
                           plain.pixelIndex(plainRect.left() + px, plainRect.top() + y) == 1;
                };
                const bool expected = plainAt(x) || plainAt(x - unit);
                QVERIFY2(
                    (bold.pixelIndex(boldRect.left() + x, boldRect.top() + y) == 1) == expected,
                    qPrintable(QStringLiteral("'%1' at %2,%3").arg(letters.at(k)).arg(x).arg(y)));
            }
        }
    }
}

// An obfuscated character takes the place of the plain one, but shows as another of its width,
// and another soon after, as the client keeps changing it.
void TestChatPreview::obfuscatedCharactersChange()
{
    const QString letters = QStringLiteral("Hello vote");
    const QList<QRgb> gold{0xFFFFAA00};
    ChatPreview preview;
    preview.resize(300, 40);
    preview.show();
    preview.showCode(QStringLiteral("<#ffaa00>") + letters, MarkupFormat::MiniMessage);
    const QImage plain = inkOf(preview, gold);
    const std::vector<QRect> plainRects = characterRectsOf(preview, letters.size());
    preview.showCode(QStringLiteral("<obf><#ffaa00>") + letters, MarkupFormat::MiniMessage);
    const QImage first = inkOf(preview, gold);
    for (int k = 0; k < letters.size(); ++k) {
        const QRect rect = preview.characterRect(k);
        QCOMPARE(rect, plainRects[size_t(k)]);
        // A space stays a space.
        QVERIFY2((first.copy(rect) != plain.copy(rect)) == (letters.at(k) != u' '),
                 qPrintable(QString(letters.at(k))));
    }
    QTRY_VERIFY(inkOf(preview, gold) != first);
}

void TestChatPreview::decorationsOverEveryColor_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("changesTheShape");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("underlined") << QStringLiteral("u") << true;
    QTest::newRow("struck through") << QStringLiteral("st") << true;
    QTest::newRow("bold") << QStringLiteral("b") << true;
    QTest::newRow("italic") << QStringLiteral("i") << true;
    QTest::newRow("bold and underlined") << QStringLiteral("b><u") << true;
}

// A decoration is drawn under, through or in every character it covers, whatever colour each
// has: the text in three colours takes the very shape of the text in one.
void TestChatPreview::decorationsOverEveryColor()
{
    QFETCH(QString, tag);
    QFETCH(bool, changesTheShape);
    const QString open = tag.isEmpty() ? QString() : QStringLiteral("<%1>").arg(tag);
    const QList<QRgb> colors{0xFFFF5555, 0xFF55FF55, 0xFF5555FF};
    ChatPreview preview;
    preview.resize(300, 40);
    preview.show();
    preview.showCode(open + QStringLiteral("<#ff5555>ab<#55ff55>cd<#5555ff>ef"),
                     MarkupFormat::MiniMessage);
    const QImage coloured = inkOf(preview, colors);
    preview.showCode(open + QStringLiteral("<#ff5555>abcdef"), MarkupFormat::MiniMessage);
    const QImage oneColour = inkOf(preview, colors);
    const QString difference = firstDifference(coloured, oneColour, preview);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    preview.showCode(QStringLiteral("<#ff5555>abcdef"), MarkupFormat::MiniMessage);
    QCOMPARE(inkOf(preview, colors) != oneColour, changesTheShape);
}

void TestChatPreview::wholeTextInView_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    QTest::newRow("MOTD of 81") << 81 << QSize(432, 72) << ChatLook::pixelsPerUnit;
    QTest::newRow("chat line of 256") << 256 << QSize(432, 72) << 1;
    QTest::newRow("chat line of 256, wide") << 256 << QSize(1500, 72) << ChatLook::pixelsPerUnit;
}

void TestChatPreview::wholeTextInView()
{
    QFETCH(int, length);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    ChatPreview preview;
    preview.resize(size);
    preview.show();
    FadeOptions options;
    options.format = MarkupFormat::MiniMessage;
    preview.showCode(makeFade(motd(length), options).markup, MarkupFormat::MiniMessage);
    QCOMPARE(preview.scale(), scale);
    QVERIFY(preview.lineCount() > 1);
    const QRect view = preview.viewport()->rect();
    for (int k = 0; k < length; ++k) {
        const QRect character = preview.characterRect(k);
        QVERIFY2(!character.isNull() && view.contains(character),
                 qPrintable(QStringLiteral("character %1").arg(k)));
    }
}

// An animation shows its frames as code of the same text in other colours: each frame is drawn
// in its own colours where the user scrolled to, and only new text starts again at the top.
void TestChatPreview::newColorsKeepTheLinesAndScroll()
{
    ChatPreview preview;
    preview.resize(200, 40);
    preview.show();
    FadeOptions options;
    options.format = MarkupFormat::LegacySection;
    options.startColor = RgbColor::fromRgb(0xFF0000);
    options.endColor = RgbColor::fromRgb(0x0000FF);
    options.blend = Blend::Linear;
    const Fade still = makeFade(motd(256), options);
    preview.showCode(still.markup, options.format);
    QScrollBar *scroll = preview.verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    const QRect lastCharacter = preview.characterRect(255);

    std::swap(options.startColor, options.endColor);
    const Fade frame = makeFade(motd(256), options);
    preview.showCode(frame.markup, options.format);
    QCOMPARE(TestSupport::rgbList(preview.colors()), TestSupport::rgbList(frame.charColors));
    QCOMPARE(scroll->value(), scroll->maximum());
    QCOMPARE(preview.characterRect(255), lastCharacter);
    // The last character is drawn in the frame's colour, where it was.
    const QImage drawn = preview.viewport()
                             ->grab()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(lastCharacter);
    const QRgb last = 0xFF000000 | frame.charColors.back().rgb();
    bool inFrameColor = false;
    for (int y = 0; y < drawn.height() && !inFrameColor; ++y) {
        for (int x = 0; x < drawn.width() && !inFrameColor; ++x)
            inFrameColor = drawn.pixel(x, y) == last;
    }
    QVERIFY(inFrameColor);

    preview.showCode(makeFade(motd(100), options).markup, options.format);
    QCOMPARE(scroll->value(), 0);
    QCOMPARE(preview.text(), motd(100));
}

void TestChatPreview::backdropAsSeen_data()
{
    QTest::addColumn<QColor>("behind");
    for (const QRgb behind :
         {0xFFFFFFu, 0x000000u, 0x808080u, 0xFF5555u, 0x123456u, 0x010203u, 0xFEFDFCu, 0x7F8081u})
        QTest::newRow(qPrintable(QColor(behind).name())) << QColor(behind);
}

// The colour the contrast of the chat's text is measured against is the one the preview draws
// behind it.
void TestChatPreview::backdropAsSeen()
{
    QFETCH(QColor, behind);
    ChatPreview preview;
    preview.resize(200, 40);
    preview.setBackdrop(behind);
    preview.showCode(QStringLiteral("<#ffaa00>Hi"), MarkupFormat::MiniMessage);
    const QImage image = preview.viewport()->grab().toImage();
    // The top right corner: chat, away from the text.
    const QColor drawn = image.pixelColor(image.width() - 1, 0);
    QCOMPARE(TestSupport::Argb(ChatLook::seenBackdrop(behind)), TestSupport::Argb(drawn));
    // Below the chat, the backdrop itself.
    QCOMPARE(TestSupport::Argb(image.pixelColor(image.width() - 1, image.height() - 1)),
             TestSupport::Argb(behind));
}

QTEST_MAIN(TestChatPreview)
#include "tst_chatpreview.moc"
