#include "fade/fade.h"
#include "tests/support/argb.h"
#include "tests/support/rgb.h"
#include "tests/support/sampletexts.h"
#include "widgets/chatlook.h"
#include "widgets/chatpreview.h"

#include <QImage>
#include <QTest>

namespace {

const RgbColor white = RgbColor::fromRgb(0xFFFFFF);

using TestSupport::motd;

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
    void backdropAsSeen_data();
    void backdropAsSeen();
    void wholeTextInView_data();
    void wholeTextInView();
};

void TestChatPreview::colorsOfTheWrittenFade_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<qsizetype>("limit");
    for (const MarkupFormat format :
         {MarkupFormat::MiniMessage, MarkupFormat::LegacyHex, MarkupFormat::Json,
          MarkupFormat::LegacySection, MarkupFormat::LegacyAmpersand,
          MarkupFormat::MiniMessageGradient}) {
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

void TestChatPreview::backdropAsSeen_data()
{
    QTest::addColumn<QColor>("behind");
    QTest::addColumn<QColor>("seen");
    QTest::newRow("white page") << QColor(Qt::white) << QColor(0x7F, 0x7F, 0x7F);
    QTest::newRow("black page") << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("coloured page") << QColor(0x20, 0x80, 0xFF) << QColor(0x10, 0x40, 0x7F);
}

// The colour the chat's text is read against is the one the preview draws behind it.
void TestChatPreview::backdropAsSeen()
{
    QFETCH(QColor, behind);
    QFETCH(QColor, seen);
    QCOMPARE(TestSupport::Argb(ChatLook::seenBackdrop(behind)), TestSupport::Argb(seen));

    ChatPreview preview;
    preview.resize(200, 60);
    preview.setBackdrop(behind);
    preview.showCode(QStringLiteral("<#ffaa00>HELLO"), MarkupFormat::MiniMessage);
    const QImage image = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The chat's top left corner, above the first line's text.
    QCOMPARE(TestSupport::Argb(image.pixelColor(0, 0)), TestSupport::Argb(seen));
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

QTEST_MAIN(TestChatPreview)
#include "tst_chatpreview.moc"
