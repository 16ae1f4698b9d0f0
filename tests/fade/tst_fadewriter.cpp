#include "fade/characters.h"
#include "fade/fade.h"
#include "fade/fadewriter.h"
#include "fade/wrappervalue.h"
#include "tests/support/servergradient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr RgbColor black(0x00, 0x00, 0x00), white(0xFF, 0xFF, 0xFF), pureRed(0xFF, 0x00, 0x00);

QByteArray written(const QString &text, const FadeOptions &options,
                   WrittenCharacters *wrote = nullptr)
{
    QByteArray markup;
    {
        ByteArrayWriter out(markup);
        const QByteArray utf8 = text.toUtf8();
        FadeWriter(options).writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out,
                                      wrote);
    }
    return markup;
}

// Black to white unless a case says otherwise: easy colours to read in the expected markup.
FadeOptions optionsFor(MarkupFormat format)
{
    FadeOptions options;
    options.format = format;
    options.startColor = black;
    options.endColor = white;
    return options;
}

// What stands between two characters of pure red that do not share a tag.
QByteArray redBoundary(MarkupFormat format)
{
    switch (format) {
    case MarkupFormat::Font:
        return R"(</FONT><FONT COLOR="#FF0000">)";
    case MarkupFormat::Span:
        return R"(</span><span style="color:#ff0000">)";
    case MarkupFormat::Bbcode:
        return "[/color][color=#FF0000]";
    case MarkupFormat::Ansi:
        return "\x1b[38;2;255;0;0m";
    case MarkupFormat::MiniMessage:
        return "<#ff0000>";
    case MarkupFormat::LegacyHex:
        return "&#FF0000";
    case MarkupFormat::Json:
        return R"(","color":"#ff0000"},{"text":")";
    case MarkupFormat::LegacySection:
        return QStringLiteral("\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A70").toUtf8();
    case MarkupFormat::LegacyAmpersand:
        return "&x&f&f&0&0&0&0";
    case MarkupFormat::Ansi256:
        return "\x1b[38;5;196m";
    case MarkupFormat::Ansi16:
        return "\x1b[91m";
    case MarkupFormat::MiniMessageGradient:
        return {}; // no tag of its own per character
    }
    return {};
}

QString mixedText(qsizetype characters)
{
    static const QStringList pattern = {
        QStringLiteral("a"),       QStringLiteral("é"),
        QStringLiteral("漢"),      QStringLiteral(" "),
        QStringLiteral("e\u0301"), QStringLiteral("👍🏽"),
        QStringLiteral("\r\n"),    QStringLiteral("👨\u200D👩\u200D👧"),
        QStringLiteral("🇩🇪"),      QStringLiteral("한"),
        QStringLiteral("\u00A0"),
    };
    QString text;
    for (qsizetype k = 0; k < characters; ++k)
        text += pattern[k % pattern.size()];
    return text;
}

} // namespace

class TestFadeWriter : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void mergedAsSafeAsUnmerged_data();
    void mergedAsSafeAsUnmerged();
    void classicMatchesMakeFade_data();
    void classicMatchesMakeFade();
    void jsonParses_data();
    void jsonParses();
    void spanFaceStaysInside_data();
    void spanFaceStaysInside();
    void cssFontSize_data();
    void cssFontSize();
    void wrapperValueLeftOut_data();
    void wrapperValueLeftOut();
    void nearestPaletteColor_data();
    void nearestPaletteColor();
    void decorations_data();
    void decorations();
    void characterDecorations_data();
    void characterDecorations();
    void serverGradientAgrees_data();
    void serverGradientAgrees();
    void serverGradientAgreesOnRandomText();
    void escapeSequences_data();
    void escapeSequences();
    void chunksSplitNothing();
    void oneWriterForManyLines();
    void wholeFadeForAPreview_data();
    void wholeFadeForAPreview();
};

void TestFadeWriter::formats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FadeOptions>("options");
    QTest::addColumn<QByteArray>("expected");

    const auto with = [](MarkupFormat format, auto change) {
        FadeOptions options = optionsFor(format);
        change(options);
        return options;
    };
    const auto plain = [](FadeOptions &) {};
    const auto face = [](FadeOptions &o) {
        o.incName = true;
        o.faceName = QStringLiteral("Times New Roman");
        o.incSize = true;
        o.sizeText = QStringLiteral("3");
    };
    const auto red = [](FadeOptions &o) { o.startColor = o.endColor = pureRed; };
    const auto merge = [](FadeOptions &o) {
        o.merge = true;
        o.startColor = o.endColor = pureRed;
    };
    const auto plainSpace = [](FadeOptions &o) { o.plainSpace = true; };
    const auto mergePlain = [](FadeOptions &o) {
        o.merge = true;
        o.plainSpace = true;
        o.startColor = o.endColor = pureRed;
    };

    // font: the classic markup, and the two options for posts with a length limit.
    QTest::newRow("font") << "ab" << with(MarkupFormat::Font, plain)
                          << QByteArray(
                                 R"(<FONT COLOR="#000000">a</FONT><FONT COLOR="#FFFFFF">b</FONT>)");
    QTest::newRow("font, face and size")
        << "ab" << with(MarkupFormat::Font, face)
        << QByteArray(
               R"(<FONT FACE="Times New Roman"><FONT SIZE="3"><FONT COLOR="#000000">a</FONT>)"
               R"(<FONT COLOR="#FFFFFF">b</FONT></FONT></FONT>)");
    QTest::newRow("font, no quote")
        << "ab" << with(MarkupFormat::Font, [](FadeOptions &o) { o.includeQuote = false; })
        << QByteArray("<FONT COLOR=#000000>a</FONT><FONT COLOR=#FFFFFF>b</FONT>");
    QTest::newRow("font, merge") << "aaa" << with(MarkupFormat::Font, merge)
                                 << QByteArray(R"(<FONT COLOR="#FF0000">aaa</FONT>)");
    QTest::newRow("font, merge only where the colour repeats")
        << "aaab"
        << with(MarkupFormat::Font,
                [](FadeOptions &o) {
                    o.merge = true;
                    o.blend = Blend::Linear;
                    o.via = {black, black};
                })
        << QByteArray(R"(<FONT COLOR="#000000">aaa</FONT><FONT COLOR="#FFFFFF">b</FONT>)");
    QTest::newRow("font, plain space keeps its position")
        << "a b" << with(MarkupFormat::Font, plainSpace)
        << QByteArray(R"(<FONT COLOR="#000000">a</FONT> <FONT COLOR="#FEFEFE">b</FONT>)");
    QTest::newRow("font, merge and plain space: the space joins the run")
        << " a b\t" << with(MarkupFormat::Font, mergePlain)
        << QByteArray(R"( <FONT COLOR="#FF0000">a b)"
                      "\t</FONT>");
    QTest::newRow("font, non-ASCII white space is plain too")
        << QStringLiteral("a\u00A0\u3000b") << with(MarkupFormat::Font, plainSpace)
        << QStringLiteral("<FONT COLOR=\"#000000\">a</FONT>\u00A0\u3000<FONT "
                          "COLOR=\"#FFFFFF\">b</FONT>")
               .toUtf8();
    QTest::newRow("font, merge keeps a combined character whole")
        << QStringLiteral("e\u0301e\u0301") << with(MarkupFormat::Font, merge)
        << QStringLiteral("<FONT COLOR=\"#FF0000\">e\u0301e\u0301</FONT>").toUtf8();

    // span: CSS colours, escaped text, one outer span for face and size.
    QTest::newRow("span") << "a<" << with(MarkupFormat::Span, plain)
                          << QByteArray(R"(<span style="color:#000000">a</span>)"
                                        R"(<span style="color:#ffffff">&lt;</span>)");
    QTest::newRow("span escapes & < > \"")
        << R"(&"<>)" << with(MarkupFormat::Span, merge)
        << QByteArray(R"(<span style="color:#ff0000">&amp;&quot;&lt;&gt;</span>)");
    QTest::newRow("span, face and size")
        << "ab" << with(MarkupFormat::Span, face)
        << QByteArray(R"(<span style="font-family:'Times New Roman';font-size:medium">)"
                      R"(<span style="color:#000000">a</span><span style="color:#ffffff">b</span>)"
                      "</span>");
    QTest::newRow("span, size only, a CSS length")
        << "ab"
        << with(MarkupFormat::Span,
                [](FadeOptions &o) {
                    o.incSize = true;
                    o.sizeText = QStringLiteral("1.2em");
                    o.startColor = o.endColor = pureRed;
                    o.merge = true;
                })
        << QByteArray(
               R"(<span style="font-size:1.2em"><span style="color:#ff0000">ab</span></span>)");
    QTest::newRow("span, empty face and no size: no wrapper")
        << "ab"
        << with(MarkupFormat::Span,
                [](FadeOptions &o) {
                    o.incName = true;
                    o.merge = true;
                    o.startColor = o.endColor = pureRed;
                })
        << QByteArray(R"(<span style="color:#ff0000">ab</span>)");
    QTest::newRow("span, quote option has no say")
        << "ab"
        << with(MarkupFormat::Span,
                [](FadeOptions &o) {
                    o.includeQuote = false;
                    o.merge = true;
                    o.startColor = o.endColor = pureRed;
                })
        << QByteArray(R"(<span style="color:#ff0000">ab</span>)");

    // bbcode.
    QTest::newRow("bbcode") << "ab" << with(MarkupFormat::Bbcode, plain)
                            << QByteArray("[color=#000000]a[/color][color=#FFFFFF]b[/color]");
    QTest::newRow("bbcode, face and size, nothing escaped")
        << "[b" << with(MarkupFormat::Bbcode, face)
        << QByteArray("[font=Times New Roman][size=3][color=#000000][[/color]"
                      "[color=#FFFFFF]b[/color][/size][/font]");
    QTest::newRow("bbcode, brackets left out of face and size")
        << "ab"
        << with(MarkupFormat::Bbcode,
                [&](FadeOptions &o) {
                    face(o);
                    o.faceName = QStringLiteral("[b]Ari]al[");
                    o.sizeText = QStringLiteral("3][url=x");
                    merge(o);
                })
        << QByteArray("[font=bArial][size=3url=x][color=#FF0000]ab[/color][/size][/font]");
    QTest::newRow("bbcode, merge and plain space")
        << "a b " << with(MarkupFormat::Bbcode, mergePlain)
        << QByteArray("[color=#FF0000]a b [/color]");

    // ansi: 24-bit colour codes, a reset at the end, no raw control characters.
    QTest::newRow("ansi") << "ab" << with(MarkupFormat::Ansi, plain)
                          << QByteArray("\x1b[38;2;0;0;0ma\x1b[38;2;255;255;255mb\x1b[0m");
    QTest::newRow("ansi, face and size ignored") << "ab"
                                                 << with(MarkupFormat::Ansi,
                                                         [&](FadeOptions &o) {
                                                             face(o);
                                                             merge(o);
                                                         })
                                                 << QByteArray("\x1b[38;2;255;0;0mab\x1b[0m");
    QTest::newRow("ansi, control characters shown, TAB kept")
        << QStringLiteral("\t\x7f\u0085\x01") << with(MarkupFormat::Ansi, merge)
        << QStringLiteral("\x1b[38;2;255;0;0m\t\u2421\uFFFD\u2401\x1b[0m").toUtf8();
    QTest::newRow("ansi, plain space gets no code")
        << "a b"
        << with(MarkupFormat::Ansi,
                [](FadeOptions &o) {
                    o.plainSpace = true;
                    o.startColor = o.endColor = pureRed;
                })
        << QByteArray("\x1b[38;2;255;0;0ma \x1b[38;2;255;0;0mb\x1b[0m");

    // ansi256 and ansi16: the nearest palette colour, so characters may share a code.
    QTest::newRow("ansi256") << "ab" << with(MarkupFormat::Ansi256, plain)
                             << QByteArray("\x1b[38;5;16ma\x1b[38;5;231mb\x1b[0m");
    QTest::newRow("ansi256, merged where the palette has one colour for several")
        << "abc"
        << with(MarkupFormat::Ansi256,
                [](FadeOptions &o) {
                    o.merge = true;
                    o.startColor = RgbColor(0xFF, 0, 0);
                    o.endColor = RgbColor(0xF0, 0x08, 0x04);
                })
        << QByteArray("\x1b[38;5;196mabc\x1b[0m");
    QTest::newRow("ansi16, bright and plain halves")
        << "abc"
        << with(MarkupFormat::Ansi16,
                [](FadeOptions &o) {
                    o.startColor = RgbColor(0xFF, 0, 0);
                    o.endColor = RgbColor(0x80, 0, 0);
                    o.via = {RgbColor(0x5C, 0x5C, 0xFF)};
                    o.blend = Blend::Linear;
                })
        << QByteArray("\x1b[91ma\x1b[94mb\x1b[31mc\x1b[0m");
    QTest::newRow("ansi16, controls shown as in ansi")
        << QStringLiteral("\x07\u0085") << with(MarkupFormat::Ansi16, merge)
        << QStringLiteral("\x1b[91m\u2407\uFFFD\x1b[0m").toUtf8();

    // minimessage-gradient: the stops in one tag, the text as it is but for MiniMessage's escapes.
    QTest::newRow("minimessage-gradient") << "ab" << with(MarkupFormat::MiniMessageGradient, plain)
                                          << QByteArray("<gradient:#000000:#ffffff>ab</gradient>");
    QTest::newRow("minimessage-gradient escapes < and backslash, a closing tag in the text too")
        << R"(<\</gradient>)" << with(MarkupFormat::MiniMessageGradient, merge)
        << QByteArray(R"(<gradient:#ff0000:#ff0000>\<\\\</gradient></gradient>)");
    QTest::newRow("minimessage-gradient, stops, decorations before it")
        << "abc"
        << with(MarkupFormat::MiniMessageGradient,
                [](FadeOptions &o) {
                    o.via = {pureRed, RgbColor(0x12, 0xAB, 0xEF)};
                    o.decorations = Bold | Obfuscated;
                    o.blend = Blend::Oklab;
                })
        << QByteArray("<bold><obfuscated><gradient:#000000:#ff0000:#12abef:#ffffff>abc</gradient>");
    QTest::newRow("minimessage-gradient, one character gets a space, plain space has no say")
        << "x" << with(MarkupFormat::MiniMessageGradient, plainSpace)
        << QByteArray("<gradient:#000000:#ffffff>x </gradient>");
    // The phase last, in the shortest form that reads back as the same number; none when 0.
    QTest::newRow("minimessage-gradient, a negative phase after the stops")
        << "ab" << with(MarkupFormat::MiniMessageGradient, [](FadeOptions &o) { o.phase = -0.25; })
        << QByteArray("<gradient:#000000:#ffffff:-0.25>ab</gradient>");
    QTest::newRow("minimessage-gradient, a phase with no short binary form")
        << "ab" << with(MarkupFormat::MiniMessageGradient, [](FadeOptions &o) { o.phase = 0.1; })
        << QByteArray("<gradient:#000000:#ffffff:0.1>ab</gradient>");
    QTest::newRow("minimessage-gradient, phase 1")
        << "ab" << with(MarkupFormat::MiniMessageGradient, [](FadeOptions &o) { o.phase = 1; })
        << QByteArray("<gradient:#000000:#ffffff:1>ab</gradient>");
    QTest::newRow("minimessage-gradient, a phase past -1 is held to it")
        << "ab" << with(MarkupFormat::MiniMessageGradient, [](FadeOptions &o) { o.phase = -2; })
        << QByteArray("<gradient:#000000:#ffffff:-1>ab</gradient>");
    QTest::newRow("minimessage-gradient, phase -0 is none")
        << "ab" << with(MarkupFormat::MiniMessageGradient, [](FadeOptions &o) { o.phase = -0.0; })
        << QByteArray("<gradient:#000000:#ffffff>ab</gradient>");
    QTest::newRow("minimessage-gradient, empty text: nothing")
        << "" << with(MarkupFormat::MiniMessageGradient, plain) << QByteArray();

    // minimessage.
    QTest::newRow("minimessage escapes < and backslash")
        << R"(<\)" << with(MarkupFormat::MiniMessage, plain)
        << QByteArray(R"(<#000000>\<<#ffffff>\\)");
    QTest::newRow("minimessage, merge")
        << "a>b" << with(MarkupFormat::MiniMessage, merge) << QByteArray("<#ff0000>a>b");

    // legacy-hex.
    QTest::newRow("legacy-hex") << "a&" << with(MarkupFormat::LegacyHex, plain)
                                << QByteArray("&#000000a&#FFFFFF&");
    QTest::newRow("legacy-hex, face and size ignored, plain space")
        << "a b"
        << with(MarkupFormat::LegacyHex,
                [&](FadeOptions &o) {
                    face(o);
                    red(o);
                    plainSpace(o);
                })
        << QByteArray("&#FF0000a &#FF0000b");

    // The long hex forms: lower-case digits, each behind its own marker.
    QTest::newRow("legacy-section")
        << "a&" << with(MarkupFormat::LegacySection, plain)
        << QStringLiteral("\u00A7x\u00A70\u00A70\u00A70\u00A70\u00A70\u00A70a"
                          "\u00A7x\u00A7f\u00A7f\u00A7f\u00A7f\u00A7f\u00A7f&")
               .toUtf8();
    QTest::newRow("legacy-ampersand, a colour with every digit in its place")
        << "ab"
        << with(MarkupFormat::LegacyAmpersand,
                [](FadeOptions &o) {
                    o.startColor = RgbColor(0x12, 0x3A, 0xBC);
                    o.endColor = RgbColor(0xDE, 0xF0, 0x09);
                })
        << QByteArray("&x&1&2&3&a&b&ca&x&d&e&f&0&0&9b");
    QTest::newRow("legacy-ampersand, merge and plain space, face ignored")
        << " a b"
        << with(MarkupFormat::LegacyAmpersand,
                [&](FadeOptions &o) {
                    face(o);
                    mergePlain(o);
                })
        << QByteArray(" &x&f&f&0&0&0&0a b");

    // json.
    QTest::newRow("json") << "a\"" << with(MarkupFormat::Json, plain)
                          << QByteArray(R"([{"text":"a","color":"#000000"},)"
                                        R"({"text":"\"","color":"#ffffff"}])");
    QTest::newRow("json, controls and backslash escaped")
        << "\\\x01" << with(MarkupFormat::Json, merge)
        << QByteArray(R"([{"text":"\\\u0001","color":"#ff0000"}])");
    QTest::newRow("json, plain space is a component without colour")
        << "a  b"
        << with(MarkupFormat::Json,
                [](FadeOptions &o) {
                    o.plainSpace = true;
                    o.startColor = o.endColor = pureRed;
                })
        << QByteArray(R"([{"text":"a","color":"#ff0000"},{"text":" "},{"text":" "},)"
                      R"({"text":"b","color":"#ff0000"}])");
    QTest::newRow("json, merge gathers leading spaces into one plain component")
        << "  ab" << with(MarkupFormat::Json, mergePlain)
        << QByteArray(R"([{"text":"  "},{"text":"ab","color":"#ff0000"}])");

    // Every format: one character gets a space, and an empty text gives nothing.
    QTest::newRow("one character gets a space, json")
        << "A" << with(MarkupFormat::Json, plain)
        << QByteArray(R"([{"text":"A","color":"#000000"},{"text":" ","color":"#ffffff"}])");
    QTest::newRow("empty text, json: an empty array")
        << "" << with(MarkupFormat::Json, face) << QByteArray("[]");
    QTest::newRow("empty text, span: nothing, not even the wrapper")
        << "" << with(MarkupFormat::Span, face) << QByteArray();
    QTest::newRow("empty text, ansi: no reset")
        << "" << with(MarkupFormat::Ansi, plain) << QByteArray();
}

void TestFadeWriter::formats()
{
    QFETCH(QString, text);
    QFETCH(FadeOptions, options);
    QFETCH(QByteArray, expected);

    QCOMPARE(written(text, options), expected);
}

void TestFadeWriter::mergedAsSafeAsUnmerged_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plainSpace");
    QTest::addColumn<QByteArray>("merged");

    // font: nothing is escaped, so a run ends after < and &.
    QTest::newRow("font, a script tag stays text")
        << MarkupFormat::Font << "<script>x" << false
        << QByteArray(R"(<FONT COLOR="#FF0000"><</FONT><FONT COLOR="#FF0000">script>x</FONT>)");
    QTest::newRow("font, an image tag stays text")
        << MarkupFormat::Font << "a<img src=x>" << false
        << QByteArray(R"(<FONT COLOR="#FF0000">a<</FONT><FONT COLOR="#FF0000">img src=x></FONT>)");
    QTest::newRow("font, a comment stays text")
        << MarkupFormat::Font << "<!--x-->" << false
        << QByteArray(R"(<FONT COLOR="#FF0000"><</FONT><FONT COLOR="#FF0000">!--x--></FONT>)");
    QTest::newRow("font, character references stay text")
        << MarkupFormat::Font << "&lt;&#60;" << false
        << QByteArray(R"(<FONT COLOR="#FF0000">&</FONT><FONT COLOR="#FF0000">lt;&</FONT>)"
                      R"(<FONT COLOR="#FF0000">#60;</FONT>)");
    QTest::newRow("font, the run ends after the whole character")
        << MarkupFormat::Font << QStringLiteral("<\u0301b") << false
        << QStringLiteral("<FONT COLOR=\"#FF0000\"><\u0301</FONT><FONT COLOR=\"#FF0000\">b</FONT>")
               .toUtf8();
    QTest::newRow("font, a last < opens no empty tag")
        << MarkupFormat::Font << "a<" << false << QByteArray(R"(<FONT COLOR="#FF0000">a<</FONT>)");
    QTest::newRow("font, a plain space after a split stays outside")
        << MarkupFormat::Font << "< b" << true
        << QByteArray(R"(<FONT COLOR="#FF0000"><</FONT> <FONT COLOR="#FF0000">b</FONT>)");

    // span: everything that could start markup is escaped; nothing to split.
    QTest::newRow("span, escaped in one run")
        << MarkupFormat::Span << "<b>&amp;\"" << false
        << QByteArray(R"(<span style="color:#ff0000">&lt;b&gt;&amp;amp;&quot;</span>)");

    // bbcode: a run ends after [.
    QTest::newRow("bbcode, a link stays text")
        << MarkupFormat::Bbcode << "[url=http://x]hi[/url]" << false
        << QByteArray("[color=#FF0000][[/color][color=#FF0000]url=http://x]hi[[/color]"
                      "[color=#FF0000]/url][/color]");
    QTest::newRow("bbcode, an image stays text")
        << MarkupFormat::Bbcode << "[img]x" << false
        << QByteArray("[color=#FF0000][[/color][color=#FF0000]img]x[/color]");
    QTest::newRow("bbcode, a colour tag in the text closes nothing")
        << MarkupFormat::Bbcode << "a[/color][color=#00FF00]b" << false
        << QByteArray("[color=#FF0000]a[[/color][color=#FF0000]/color][[/color]"
                      "[color=#FF0000]color=#00FF00]b[/color]");
    QTest::newRow("bbcode, a space after [ stays plain")
        << MarkupFormat::Bbcode << "[ b]" << true
        << QByteArray("[color=#FF0000][[/color] [color=#FF0000]b][/color]");

    // ansi: controls are shown as symbols, a C1 CSI too; nothing to split.
    QTest::newRow("ansi, controls shown in one run")
        << MarkupFormat::Ansi << QStringLiteral("[31m\u009b2J\x02") << false
        << QStringLiteral("\x1b[38;2;255;0;0m[31m\uFFFD2J\u2402\x1b[0m").toUtf8();

    // minimessage: < and \ escaped; a run ends after § and &.
    QTest::newRow("minimessage, tags escaped, legacy codes split")
        << MarkupFormat::MiniMessage << "<red>&c\u00A7a\\x" << false
        << QStringLiteral("<#ff0000>\\<red>&<#ff0000>c\u00A7<#ff0000>a\\\\x").toUtf8();

    // legacy-hex: a run ends after &, §, # and <.
    QTest::newRow("legacy-hex, ampersand codes")
        << MarkupFormat::LegacyHex << "&c&k" << false << QByteArray("&#FF0000&&#FF0000c&&#FF0000k");
    QTest::newRow("legacy-hex, section-sign codes")
        << MarkupFormat::LegacyHex << QStringLiteral("\u00A7cx") << false
        << QStringLiteral("&#FF0000\u00A7&#FF0000cx").toUtf8();
    QTest::newRow("legacy-hex, a hex code") << MarkupFormat::LegacyHex << "&#00FF00a" << false
                                            << QByteArray("&#FF0000&&#FF0000#&#FF000000FF00a");
    QTest::newRow("legacy-hex, other hex forms and tags")
        << MarkupFormat::LegacyHex << "{#00FF00}<b>" << false
        << QByteArray("&#FF0000{#&#FF000000FF00}<&#FF0000b>");
    QTest::newRow("legacy-hex, a section sign inside a character")
        << MarkupFormat::LegacyHex << QStringLiteral("\u00A7\u0301c") << false
        << QStringLiteral("&#FF0000\u00A7\u0301&#FF0000c").toUtf8();
    QTest::newRow("legacy-hex, other characters with the same last byte run on")
        << MarkupFormat::LegacyHex << QStringLiteral("\u01E7c") << false
        << QStringLiteral("&#FF0000\u01E7c").toUtf8();

    // The long hex forms: a run ends where legacy-hex ends it.
    QTest::newRow("legacy-section, codes of both markers and hex forms")
        << MarkupFormat::LegacySection << QStringLiteral("&c\u00A7k#00FF00<b>") << false
        << QStringLiteral("\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A70&"
                          "\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A70c\u00A7"
                          "\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A70k#"
                          "\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A7000FF00<"
                          "\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A70b>")
               .toUtf8();
    QTest::newRow("legacy-ampersand, the text's own long hex code")
        << MarkupFormat::LegacyAmpersand << "&x&1" << false
        << QByteArray("&x&f&f&0&0&0&0&&x&f&f&0&0&0&0x&&x&f&f&0&0&0&01");

    // json: a run ends after §, which the client reads inside a text.
    QTest::newRow("json, section-sign codes")
        << MarkupFormat::Json << QStringLiteral("a\u00A7cb") << false
        << QStringLiteral(R"([{"text":"a)"
                          "\u00A7"
                          R"(","color":"#ff0000"},{"text":"cb","color":"#ff0000"}])")
               .toUtf8();
    QTest::newRow("json, a plain space after a section sign")
        << MarkupFormat::Json << QStringLiteral("\u00A7 c") << true
        << QStringLiteral(R"([{"text":")"
                          "\u00A7"
                          R"(","color":"#ff0000"},{"text":" "},{"text":"c","color":"#ff0000"}])")
               .toUtf8();
}

// Merged text of one colour: what could start markup ends its run, so it is followed by the same
// tags as unmerged; merging only ever drops the tags between two characters.
void TestFadeWriter::mergedAsSafeAsUnmerged()
{
    QFETCH(MarkupFormat, format);
    QFETCH(QString, text);
    QFETCH(bool, plainSpace);
    QFETCH(QByteArray, merged);

    FadeOptions options = optionsFor(format);
    options.startColor = options.endColor = pureRed;
    options.plainSpace = plainSpace;
    const QByteArray unmerged = written(text, options);
    options.merge = true;
    QCOMPARE(written(text, options), merged);
    const QByteArray boundary = redBoundary(format);
    QCOMPARE(QByteArray(merged).replace(boundary, ""), QByteArray(unmerged).replace(boundary, ""));
}

void TestFadeWriter::classicMatchesMakeFade_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quoted");

    QTest::newRow("ASCII") << QStringLiteral("The quick brown fox") << true;
    QTest::newRow("Latin-1 with CR LF, bare colours") << QStringLiteral("é\r\nñ\u0085ÿ") << false;
    QTest::newRow("mixed, a few characters") << mixedText(11) << true;
    QTest::newRow("one combined character") << QStringLiteral("e\u0301") << true;
    QTest::newRow("appended space after a prepended mark") << QStringLiteral("\u0600") << true;
    // Long enough to be cut into several pieces for the boundary finder.
    QTest::newRow("mixed, 30000 characters") << mixedText(30000) << true;
    QTest::newRow("CJK, 20000 characters, nowhere to cut")
        << QStringLiteral("漢字です").repeated(5000) << true;
    // Scripts Qt segments by rules of its own, beside characters beyond U+FFFF.
    const QString scripts = QStringLiteral(
        "नमस्ते 😀 สวัสดี👍🏽 ខ្មែរ🇩🇪🇫🇷 "
        "བོད་ཡིག👨\u200D👩\u200D👧 "
        "മലയാളം𝄞 ಕನ್ನಡ🏳\uFE0F\u200D🌈 𑀓𑀸𑀫 漢字\r\n");
    QTest::newRow("scripts with rules of their own beside emoji") << scripts << true;
    QTest::newRow("the same, 400 times") << scripts.repeated(400) << true;
    QTest::newRow("accents on every letter, 20000 characters")
        << QStringLiteral("ae\u0301").repeated(10000) << true;
}

// The writer's font output over the steps blend is the classic markup, byte for byte.
void TestFadeWriter::classicMatchesMakeFade()
{
    QFETCH(QString, text);
    QFETCH(bool, quoted);

    FadeOptions options;
    options.startColor = RgbColor(0x12, 0xF0, 0x00);
    options.endColor = RgbColor(0xFF, 0x00, 0x80);
    options.incName = options.incSize = true;
    options.faceName = QStringLiteral("Arial");
    options.sizeText = QStringLiteral("+1");
    options.includeQuote = quoted;
    const Fade fade = makeFade(text, options.startColor, options.endColor, true, options.faceName,
                               true, options.sizeText, quoted);
    WrittenCharacters wrote;
    QCOMPARE(written(text, options, &wrote), fade.markup.toUtf8());
    const std::vector<RgbColor> &colors = wrote.colors;
    QCOMPARE(qsizetype(colors.size()), qsizetype(fade.charColors.size()));
    for (size_t k = 0; k < colors.size(); ++k)
        QCOMPARE(colors[k], fade.charColors[k]);
    QCOMPARE(characters::count(text.toStdString()) + (fade.text == text ? 0 : 1),
             qsizetype(fade.charColors.size()));
}

void TestFadeWriter::jsonParses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("plainSpace");
    QTest::addColumn<Blend>("blend");

    const QString awkward = QStringLiteral("a \"q\" \\ /\t\x01\u007f\u2028 漢 👍🏽 e\u0301 ");
    QTest::newRow("every character its own") << awkward << false << false << Blend::Oklab;
    QTest::newRow("merged, plain spaces") << awkward << true << true << Blend::Steps;
    QTest::newRow("long mixed text") << mixedText(3000) << false << true << Blend::Linear;
}

// A JSON parser reads the output back: the texts joined give the line, and every coloured
// component has a colour of the #rrggbb form.
void TestFadeWriter::jsonParses()
{
    QFETCH(QString, text);
    QFETCH(bool, merge);
    QFETCH(bool, plainSpace);
    QFETCH(Blend, blend);

    FadeOptions options = optionsFor(MarkupFormat::Json);
    options.startColor = RgbColor(0x12, 0x34, 0x56);
    options.endColor = RgbColor(0xFE, 0xDC, 0xBA);
    options.merge = merge;
    options.plainSpace = plainSpace;
    options.blend = blend;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(written(text, options), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());
    QString joined;
    const QRegularExpression colorForm(QStringLiteral("^#[0-9a-f]{6}$"));
    for (const QJsonValue &value : document.array()) {
        const QJsonObject component = value.toObject();
        joined += component.value(QStringLiteral("text")).toString();
        if (component.contains(QStringLiteral("color"))) {
            QVERIFY(
                colorForm.match(component.value(QStringLiteral("color")).toString()).hasMatch());
        } else {
            QVERIFY(plainSpace);
            QVERIFY(component.value(QStringLiteral("text")).toString().trimmed().isEmpty());
        }
    }
    QCOMPARE(joined, text);
}

void TestFadeWriter::spanFaceStaysInside_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QByteArray>("style");

    QTest::newRow("quote ends neither string nor attribute")
        << R"(a'b"c)" << QByteArray(R"(font-family:'a\'b&quot;c')");
    QTest::newRow("markup is escaped")
        << "</span><script>" << QByteArray("font-family:'&lt;/span&gt;&lt;script&gt;'");
    QTest::newRow("backslash and line break") << "a\\\nb" << QByteArray(R"(font-family:'a\\\a b')");
    QTest::newRow("ampersand") << "A&B" << QByteArray("font-family:'A&amp;B'");
    QTest::newRow("non-Latin name as it is")
        << QStringLiteral("ＭＳ 明朝") << QStringLiteral("font-family:'ＭＳ 明朝'").toUtf8();
}

void TestFadeWriter::spanFaceStaysInside()
{
    QFETCH(QString, face);
    QFETCH(QByteArray, style);

    FadeOptions options = optionsFor(MarkupFormat::Span);
    options.incName = true;
    options.faceName = face;
    options.startColor = options.endColor = pureRed;
    options.merge = true;
    QCOMPARE(written(QStringLiteral("ab"), options),
             "<span style=\"" + style + R"("><span style="color:#ff0000">ab</span></span>)");
}

void TestFadeWriter::wrapperValueLeftOut_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<bool>("isFace");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("wrapper"); // what stands before the colours
    QTest::addColumn<WrapperValueFault>("fault");

    const auto font = MarkupFormat::Font;
    const auto bbcode = MarkupFormat::Bbcode;
    QTest::newRow("font face ending its attribute")
        << font << true << R"("><script>alert(1)</script>)" << QByteArray()
        << WrapperValueFault::QuotationMark;
    QTest::newRow("font size ending its attribute")
        << font << false << R"(3"><img src=x onerror=alert(1)>)" << QByteArray()
        << WrapperValueFault::QuotationMark;
    QTest::newRow("font face opening a tag")
        << font << true << "<b>" << QByteArray() << WrapperValueFault::AngleBracket;
    QTest::newRow("font size breaking the line")
        << font << false << "3\nX" << QByteArray() << WrapperValueFault::ControlCharacter;
    QTest::newRow("font face with a carriage return")
        << font << true << "A\rB" << QByteArray() << WrapperValueFault::ControlCharacter;
    QTest::newRow("font face with a line separator")
        << font << true << QStringLiteral("A\u2028B") << QByteArray()
        << WrapperValueFault::ControlCharacter;
    QTest::newRow("bbcode size breaking the line")
        << bbcode << false << "3\nX" << QByteArray() << WrapperValueFault::ControlCharacter;
    QTest::newRow("bbcode face with a C1 control")
        << bbcode << true << QStringLiteral("A\u0085B") << QByteArray()
        << WrapperValueFault::ControlCharacter;
    // As before: what is safe stays byte for byte.
    QTest::newRow("font face with brackets and an apostrophe")
        << font << true << "[O'Neil] & Co" << QByteArray(R"(<FONT FACE="[O'Neil] & Co">)")
        << WrapperValueFault::None;
    QTest::newRow("font size +1") << font << false << "+1" << QByteArray(R"(<FONT SIZE="+1">)")
                                  << WrapperValueFault::None;
    QTest::newRow("bbcode face with quotes and angle brackets")
        << bbcode << true << R"("a<b>")" << QByteArray(R"([font="a<b>"])")
        << WrapperValueFault::None;
    QTest::newRow("bbcode brackets still left out")
        << bbcode << false << "[3]" << QByteArray("[size=3]") << WrapperValueFault::None;
}

// A face or size that would make live markup or another line, as a stored file may hold, is
// left out of the wrapper; the line stays one line. The window's code and clipboard come from
// this writer.
void TestFadeWriter::wrapperValueLeftOut()
{
    QFETCH(MarkupFormat, format);
    QFETCH(bool, isFace);
    QFETCH(QString, value);
    QFETCH(QByteArray, wrapper);
    QFETCH(WrapperValueFault, fault);

    QCOMPARE(wrapperValueFault(format, value), fault);
    FadeOptions options = optionsFor(format);
    options.startColor = options.endColor = pureRed;
    options.merge = true;
    (isFace ? options.incName : options.incSize) = true;
    (isFace ? options.faceName : options.sizeText) = value;
    const QByteArray markup = written(QStringLiteral("ab"), options);
    const QByteArray colored = format == MarkupFormat::Font
                                   ? QByteArray(R"(<FONT COLOR="#FF0000">ab</FONT>)")
                                   : QByteArray("[color=#FF0000]ab[/color]");
    QVERIFY2(markup.startsWith(wrapper + colored), markup.constData());
    QVERIFY2(!markup.contains('\n') && !markup.contains('\r'), markup.constData());
    if (fault != WrapperValueFault::None)
        QCOMPARE(markup, colored);
}

void TestFadeWriter::cssFontSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("css");

    QTest::newRow("1 is x-small") << "1"
                                  << "x-small";
    QTest::newRow("3 is medium") << "3"
                                 << "medium";
    QTest::newRow("7 is xxx-large") << "7"
                                    << "xxx-large";
    QTest::newRow("pixels") << "14px"
                            << "14px";
    QTest::newRow("em with a fraction") << "1.2em"
                                        << "1.2em";
    QTest::newRow("percent") << "120%"
                             << "120%";
    QTest::newRow("unit in capitals") << "12PT"
                                      << "12PT";
    QTest::newRow("0 is no size") << "0" << QString();
    QTest::newRow("8 is no size") << "8" << QString();
    QTest::newRow("relative FONT size") << "+1" << QString();
    QTest::newRow("no unit") << "14" << QString();
    QTest::newRow("unknown unit") << "14furlongs" << QString();
    QTest::newRow("no digits") << "px" << QString();
    QTest::newRow("bare point") << "1.px" << QString();
    QTest::newRow("an attempt to leave the attribute") << "1px\"><b>" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestFadeWriter::cssFontSize()
{
    QFETCH(QString, size);
    QFETCH(QString, css);

    const std::optional<QString> got = ::cssFontSize(size);
    QCOMPARE(got.value_or(QString()), css);
    QCOMPARE(got.has_value(), !css.isEmpty());
}

void TestFadeWriter::nearestPaletteColor_data()
{
    QTest::addColumn<RgbColor>("color");
    QTest::addColumn<int>("xterm256");
    QTest::addColumn<int>("standard16");

    // Worked out independently: OKLab from the published matrices, the nearest entry by
    // Euclidean distance. Rounding each channel to the cube would give the second column of the
    // comments instead.
    const auto html = [](std::uint32_t rgb) { return RgbColor::fromRgb(rgb); };
    QTest::newRow("red") << html(0xFF0000) << 196 << 9;
    QTest::newRow("dark red") << html(0x800000) << 88 << 1;
    QTest::newRow("navy-ish is nearer a grey than the cube's teal (23)")
        << html(0x123456) << 236 << 4;
    QTest::newRow("middle grey on the grey ramp, not the cube (102)") << html(0x808080) << 244 << 8;
    QTest::newRow("dark grey (cube: 59)") << html(0x303030) << 236 << 8;
    QTest::newRow("near black (cube: 16)") << html(0x2C2C2C) << 236 << 0;
    QTest::newRow("greyish blue (cube: 59)") << html(0x404050) << 238 << 8;
    QTest::newRow("orange") << html(0xFF8000) << 208 << 9;
    QTest::newRow("purple") << html(0x8C53A2) << 97 << 8;
    QTest::newRow("sky blue") << html(0x5BCEFA) << 81 << 6;
    QTest::newRow("pink") << html(0xF5A9B8) << 217 << 7;
    QTest::newRow("raspberry") << html(0xE01080) << 162 << 5;
    QTest::newRow("black") << html(0x000000) << 16 << 0;
    QTest::newRow("white") << html(0xFFFFFF) << 231 << 15;
}

// ansi256 uses 16-255 only, ansi16 the 16 standard colours, each the nearest in OKLab; asked
// again (from the cache), the same.
void TestFadeWriter::nearestPaletteColor()
{
    QFETCH(RgbColor, color);
    QFETCH(int, xterm256);
    QFETCH(int, standard16);

    for (const auto &[format, code] :
         {std::pair{MarkupFormat::Ansi256, "\x1b[38;5;" + QByteArray::number(xterm256) + 'm'},
          std::pair{MarkupFormat::Ansi16,
                    "\x1b[" +
                        QByteArray::number(standard16 < 8 ? 30 + standard16 : 82 + standard16) +
                        'm'}}) {
        FadeOptions options = optionsFor(format);
        options.startColor = options.endColor = color;
        options.merge = true;
        for (int again = 0; again < 2; ++again)
            QCOMPARE(written(QStringLiteral("ab"), options), code + "ab\x1b[0m");
    }
}

void TestFadeWriter::decorations_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<Decorations>("decorations");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    const Decorations all = Bold | Italic | Underline | Strikethrough | Obfuscated;
    const Decorations four = Bold | Italic | Underline | Strikethrough;
    // HTML and BBCode: one set of wrappers around the line, inside face and size.
    QTest::newRow("font, bold and italic")
        << MarkupFormat::Font << Decorations(Bold | Italic) << "ab"
        << QByteArray(
               R"(<b><i><FONT COLOR="#000000">a</FONT><FONT COLOR="#FFFFFF">b</FONT></i></b>)");
    QTest::newRow("span, strikethrough")
        << MarkupFormat::Span << Decorations(Strikethrough) << "ab"
        << QByteArray(R"(<s><span style="color:#000000">a</span>)"
                      R"(<span style="color:#ffffff">b</span></s>)");
    QTest::newRow("bbcode, all four")
        << MarkupFormat::Bbcode << four << "ab"
        << QByteArray(
               "[b][i][u][s][color=#000000]a[/color][color=#FFFFFF]b[/color][/s][/u][/i][/b]");
    // MiniMessage: tags before the line, which hold to its end whatever colour follows.
    QTest::newRow("minimessage, all five")
        << MarkupFormat::MiniMessage << all << "ab"
        << QByteArray("<bold><italic><underlined><strikethrough><obfuscated><#000000>a<#ffffff>b");
    // The legacy forms: a colour code resets the formatting, so the codes follow each one.
    QTest::newRow("legacy-hex, bold and obfuscated")
        << MarkupFormat::LegacyHex << Decorations(Bold | Obfuscated) << "ab"
        << QByteArray("&#000000&l&ka&#FFFFFF&l&kb");
    QTest::newRow("legacy-section, underline")
        << MarkupFormat::LegacySection << Decorations(Underline) << "ab"
        << QStringLiteral("\u00A7x\u00A70\u00A70\u00A70\u00A70\u00A70\u00A70\u00A7na"
                          "\u00A7x\u00A7f\u00A7f\u00A7f\u00A7f\u00A7f\u00A7f\u00A7nb")
               .toUtf8();
    QTest::newRow("legacy-ampersand, strikethrough and italic")
        << MarkupFormat::LegacyAmpersand << Decorations(Strikethrough | Italic) << "ab"
        << QByteArray("&x&0&0&0&0&0&0&o&ma&x&f&f&f&f&f&f&o&mb");
    // JSON: fields in every component, a plain one too.
    QTest::newRow("json, italic, a plain space")
        << MarkupFormat::Json << Decorations(Italic) << "a b"
        << QByteArray(R"([{"text":"a","color":"#000000","italic":true},{"text":" ","italic":true},)"
                      R"({"text":"b","color":"#fefefe","italic":true}])");
    QTest::newRow("json, obfuscated and bold")
        << MarkupFormat::Json << Decorations(Obfuscated | Bold) << "ab"
        << QByteArray(R"([{"text":"a","color":"#000000","bold":true,"obfuscated":true},)"
                      R"({"text":"b","color":"#ffffff","bold":true,"obfuscated":true}])");
    // Terminals: SGR 1, 3, 4, 9 in every colour code, so a reset in the text loses none.
    QTest::newRow("ansi, bold and underline")
        << MarkupFormat::Ansi << Decorations(Bold | Underline) << "ab"
        << QByteArray("\x1b[1;4;38;2;0;0;0ma\x1b[1;4;38;2;255;255;255mb\x1b[0m");
    QTest::newRow("ansi256, italic") << MarkupFormat::Ansi256 << Decorations(Italic) << "ab"
                                     << QByteArray("\x1b[3;38;5;16ma\x1b[3;38;5;231mb\x1b[0m");
    QTest::newRow("ansi16, all four") << MarkupFormat::Ansi16 << four << "ab"
                                      << QByteArray("\x1b[1;3;4;9;30ma\x1b[1;3;4;9;97mb\x1b[0m");
    QTest::newRow("ansi16, after a reset in the text")
        << MarkupFormat::Ansi16 << Decorations(Bold) << "a\x1b[0mb"
        << QByteArray("\x1b[1;30ma\x1b[0m\x1b[1;97mb\x1b[0m");
    QTest::newRow("empty text: nothing, no wrappers")
        << MarkupFormat::Bbcode << four << "" << QByteArray();
}

void TestFadeWriter::decorations()
{
    QFETCH(MarkupFormat, format);
    QFETCH(Decorations, decorations);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    FadeOptions options = optionsFor(format);
    options.decorations = decorations;
    options.plainSpace = true;
    QCOMPARE(written(text, options), expected);
}

namespace {

// Decorations of single characters spelt as in a table: "b bi . i" is bold, bold and italic,
// none, italic (b, i, u, s, o).
std::vector<Decorations> decorationsFromLetters(const QString &letters)
{
    std::vector<Decorations> list;
    for (const QString &word : letters.split(u' ', Qt::SkipEmptyParts)) {
        Decorations d = 0;
        for (const QChar letter : word) {
            const int at = QStringLiteral("biuso").indexOf(letter);
            if (at >= 0)
                d |= Decorations(1u << at);
        }
        list.push_back(d);
    }
    return list;
}

} // namespace

void TestFadeWriter::characterDecorations_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<Decorations>("decorations");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("perCharacter");
    QTest::addColumn<QByteArray>("expected");

    // All red and merged: only the decorations split the runs. Bold, then bold and italic, then
    // italic alone: the inner tag closes first, a tag that goes on is opened again inside, and
    // a form that writes codes must turn bold off.
    const QString text = QStringLiteral("abc");
    const QString turns = QStringLiteral("b bi i");
    QTest::newRow("font: nested, the inner closed first")
        << MarkupFormat::Font << Decorations(0) << text << turns
        << QByteArray(R"(<b><FONT COLOR="#FF0000">a</FONT><i><FONT COLOR="#FF0000">b</FONT></i>)"
                      R"(</b><i><FONT COLOR="#FF0000">c</FONT></i>)");
    QTest::newRow("span")
        << MarkupFormat::Span << Decorations(0) << text << turns
        << QByteArray(R"(<b><span style="color:#ff0000">a</span><i><span style="color:#ff0000">)"
                      R"(b</span></i></b><i><span style="color:#ff0000">c</span></i>)");
    QTest::newRow("bbcode") << MarkupFormat::Bbcode << Decorations(0) << text << turns
                            << QByteArray("[b][color=#FF0000]a[/color][i][color=#FF0000]b[/color]"
                                          "[/i][/b][i][color=#FF0000]c[/color][/i]");
    QTest::newRow("minimessage: closing tags, the colour given again")
        << MarkupFormat::MiniMessage << Decorations(0) << text << turns
        << QByteArray("<bold><#ff0000>a<italic><#ff0000>b</italic></bold><italic><#ff0000>c"
                      "</italic>");
    QTest::newRow("minimessage-gradient: the tags inside the gradient")
        << MarkupFormat::MiniMessageGradient << Decorations(0) << text << turns
        << QByteArray("<gradient:#ff0000:#ff0000><bold>a<italic>b</italic></bold><italic>c"
                      "</italic></gradient>");
    QTest::newRow("legacy-hex: a colour code resets, so each run gives its own")
        << MarkupFormat::LegacyHex << Decorations(0) << text << turns
        << QByteArray("&#FF0000&la&#FF0000&l&ob&#FF0000&oc");
    const QByteArray ampersandTurns = "&x&f&f&0&0&0&0&la&x&f&f&0&0&0&0&l&ob&x&f&f&0&0&0&0&oc";
    QTest::newRow("legacy-section") << MarkupFormat::LegacySection << Decorations(0) << text
                                    << turns << QByteArray(ampersandTurns).replace('&', "\xC2\xA7");
    QTest::newRow("legacy-ampersand")
        << MarkupFormat::LegacyAmpersand << Decorations(0) << text << turns << ampersandTurns;
    // The client gives a JSON array's first component to the others as their parent.
    QTest::newRow("json: the others turn off what the first has and they lack")
        << MarkupFormat::Json << Decorations(0) << text << turns
        << QByteArray(R"([{"text":"a","color":"#ff0000","bold":true},)"
                      R"({"text":"b","color":"#ff0000","bold":true,"italic":true},)"
                      R"({"text":"c","color":"#ff0000","italic":true,"bold":false}])");
    QTest::newRow("ansi: a colour code keeps bold, so 22 turns it off")
        << MarkupFormat::Ansi << Decorations(0) << text << turns
        << QByteArray("\x1b[1;38;2;255;0;0ma\x1b[1;3;38;2;255;0;0mb\x1b[22;3;38;2;255;0;0mc"
                      "\x1b[0m");
    QTest::newRow("ansi256")
        << MarkupFormat::Ansi256 << Decorations(0) << text << QStringLiteral("bu s .")
        << QByteArray("\x1b[1;4;38;5;196ma\x1b[22;24;9;38;5;196mb\x1b[29;38;5;196mc\x1b[0m");
    QTest::newRow("the line's decorations join each character's")
        << MarkupFormat::Bbcode << Decorations(Underline) << text << QStringLiteral(". b")
        << QByteArray("[u][color=#FF0000]a[/color][b][color=#FF0000]b[/color][/b]"
                      "[color=#FF0000]c[/color][/u]");
    QTest::newRow("one that the format lacks is left out")
        << MarkupFormat::Font << Decorations(0) << text << QStringLiteral("o bo bo")
        << QByteArray(R"(<FONT COLOR="#FF0000">a</FONT><b><FONT COLOR="#FF0000">bc</FONT></b>)");
    QTest::newRow("past the list: undecorated")
        << MarkupFormat::MiniMessage << Decorations(0) << text << QStringLiteral("s")
        << QByteArray("<strikethrough><#ff0000>a</strikethrough><#ff0000>bc");
    QTest::newRow("the appended space has a place of its own")
        << MarkupFormat::LegacyAmpersand << Decorations(0) << QStringLiteral("a")
        << QStringLiteral(". u") << QByteArray("&x&f&f&0&0&0&0a&x&f&f&0&0&0&0&n ");
    QTest::newRow("no change: one run")
        << MarkupFormat::Json << Decorations(0) << text << QStringLiteral("o o o")
        << QByteArray(R"([{"text":"abc","color":"#ff0000","obfuscated":true}])");
}

void TestFadeWriter::characterDecorations()
{
    QFETCH(MarkupFormat, format);
    QFETCH(Decorations, decorations);
    QFETCH(QString, text);
    QFETCH(QString, perCharacter);
    QFETCH(QByteArray, expected);

    FadeOptions options = optionsFor(format);
    options.startColor = options.endColor = pureRed;
    options.merge = true;
    options.decorations = decorations;
    options.characterDecorations = decorationsFromLetters(perCharacter);
    QCOMPARE(written(text, options), expected);
}

namespace {

// <gradient:#a:#b...[:phase]>text</gradient> as a MiniMessage server reads it.
struct ServerGradient
{
    std::vector<RgbColor> stops;
    double phase = 0;
    QList<uint> codePoints; // the text, its escapes undone
};

// The tag's arguments are colours, the last one a phase when it reads as a number.
std::optional<ServerGradient> readServerGradient(const QByteArray &markup)
{
    static const QByteArray open = "<gradient:", close = "</gradient>";
    const qsizetype tagEnd = markup.indexOf('>');
    if (!markup.startsWith(open) || tagEnd < 0 || !markup.endsWith(close))
        return std::nullopt;
    ServerGradient gradient;
    const QList<QByteArray> arguments = markup.mid(open.size(), tagEnd - open.size()).split(':');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments[i];
        bool isNumber = false;
        const double number = argument.toDouble(&isNumber);
        if (i + 1 == arguments.size() && isNumber) {
            gradient.phase = number;
            break;
        }
        bool ok = false;
        const uint rgb = argument.mid(1).toUInt(&ok, 16);
        if (!argument.startsWith('#') || argument.size() != 7 || !ok)
            return std::nullopt;
        gradient.stops.push_back(RgbColor::fromRgb(rgb));
    }
    // A backslash before < or another backslash makes it text.
    const QByteArray content = markup.mid(tagEnd + 1, markup.size() - tagEnd - 1 - close.size());
    QByteArray text;
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] == '\\' && (content.mid(i + 1, 1) == "<" || content.mid(i + 1, 1) == "\\"))
            ++i;
        text += content[i];
    }
    gradient.codePoints = QString::fromUtf8(text).toUcs4();
    return gradient;
}

// Per-character <#rrggbb>c markup read back: each code point and its colour. None when it is
// not that markup.
std::optional<std::vector<std::pair<uint, RgbColor>>> readMiniMessage(const QByteArray &markup)
{
    std::vector<std::pair<uint, RgbColor>> read;
    const QString text = QString::fromUtf8(markup);
    RgbColor color{};
    bool colored = false;
    for (qsizetype i = 0; i < text.size();) {
        if (text.sliced(i).startsWith(u"<#")) {
            bool ok = false;
            const uint rgb = text.mid(i + 2, 6).toUInt(&ok, 16);
            if (!ok || text.mid(i + 8, 1) != u">")
                return std::nullopt;
            color = RgbColor::fromRgb(rgb);
            colored = true;
            i += 9;
            continue;
        }
        if (!colored || text[i] == u'<')
            return std::nullopt;
        if (text[i] == u'\\')
            ++i;
        const uint codePoint = text.sliced(i).toUcs4().value(0);
        read.emplace_back(codePoint, color);
        i += codePoint > 0xFFFF ? 2 : 1;
    }
    return read;
}

QString codePointText(uint codePoint)
{
    const char32_t c = codePoint;
    return QString::fromUcs4(&c, 1);
}

QString hexOf(RgbColor c)
{
    return QStringLiteral("#%1").arg(c.rgb(), 6, 16, QLatin1Char('0'));
}

// Writes text in the compact gradient and per character with the minimessage blend and the
// same stops and phase; tells where the server's reading of the first disagrees with the
// second, or nothing when they agree character for character.
QString gradientDisagreement(const QString &text, const std::vector<RgbColor> &colors, double phase)
{
    FadeOptions options;
    options.startColor = colors.front();
    options.endColor = colors.back();
    options.via.assign(colors.begin() + 1, colors.end() - 1);
    options.blend = Blend::MiniMessage;
    options.phase = phase;
    options.format = MarkupFormat::MiniMessageGradient;
    const QByteArray compact = written(text, options);
    options.format = MarkupFormat::MiniMessage;
    WrittenCharacters wrote;
    const QByteArray perCharacter = written(text, options, &wrote);

    QStringList stops;
    for (const RgbColor c : colors)
        stops << hexOf(c);
    const QString what = QStringLiteral("text \"%1\", stops %2, phase %3: ")
                             .arg(text, stops.join(u' '),
                                  QString::number(phase, 'g', QLocale::FloatingPointShortest));
    const std::optional<ServerGradient> gradient = readServerGradient(compact);
    if (!gradient)
        return what + QStringLiteral("unreadable compact form ") + QString::fromUtf8(compact);
    if (gradient->stops != colors || gradient->phase != phase) {
        return what + QStringLiteral("the tag lost a stop or the phase: ") +
               QString::fromUtf8(compact);
    }
    const std::optional<std::vector<std::pair<uint, RgbColor>>> ours =
        readMiniMessage(perCharacter);
    if (!ours)
        return what + QStringLiteral("unreadable markup ") + QString::fromUtf8(perCharacter);
    const std::vector<RgbColor> server = TestSupport::serverGradientColors(
        gradient->stops, gradient->phase, gradient->codePoints.size());
    for (size_t k = 0; k < std::max(server.size(), ours->size()); ++k) {
        if (k >= server.size() || k >= ours->size()) {
            return what + QStringLiteral("%1 characters per character, %2 code points in the tag")
                              .arg(ours->size())
                              .arg(server.size());
        }
        const uint codePoint = gradient->codePoints[qsizetype(k)];
        if ((*ours)[k].first != codePoint || (*ours)[k].second != server[k]) {
            return what + QStringLiteral("character %1: \"%2\" %3 per character, \"%4\" %5 from "
                                         "the server")
                              .arg(k)
                              .arg(codePointText((*ours)[k].first), hexOf((*ours)[k].second),
                                   codePointText(codePoint), hexOf(server[k]));
        }
    }
    std::vector<RgbColor> perCharacterColors;
    for (const auto &[codePoint, color] : *ours)
        perCharacterColors.push_back(color);
    if (perCharacterColors != wrote.colors)
        return what + QStringLiteral("the colours written are not the colours told");
    return {};
}

// Characters that are one code point each and join no neighbour into one character: ASCII (the
// escaped < and \ too), Latin-1, Greek, Cyrillic, CJK, Hangul syllables, symbols, and code points
// beyond the BMP (emoji without modifiers, mathematical letters, a clef).
QList<uint> singleCodePoints()
{
    QList<uint> pool;
    const auto add = [&pool](uint from, uint to) {
        for (uint c = from; c <= to; ++c)
            pool.append(c);
    };
    add(0x20, 0x7E);
    add(0xA0, 0xAC);
    add(0xAE, 0xFF);
    add(0x391, 0x3A1);
    add(0x3A3, 0x3A9);
    add(0x410, 0x44F);
    add(0x2600, 0x2613);
    add(0x4E00, 0x4E7F);
    add(0xAC00, 0xAC3F);
    add(0x1D11E, 0x1D11E);
    add(0x1D400, 0x1D433);
    add(0x1F600, 0x1F64F);
    return pool;
}

} // namespace

void TestFadeWriter::serverGradientAgrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<RgbColor>>("colors"); // start, stops, end
    QTest::addColumn<double>("phase");

    const RgbColor red = RgbColor(0xFF, 0, 0), lime = RgbColor(0, 0xFF, 0);
    const RgbColor blue = RgbColor(0, 0, 0xFF);
    const std::vector<RgbColor> three{red, lime, blue};
    const std::vector<RgbColor> odd{RgbColor(10, 20, 30), RgbColor(200, 100, 7),
                                    RgbColor(0, 255, 9), RgbColor(99, 1, 250)};
    QTest::newRow("13 characters, where single precision rounds down")
        << QStringLiteral("abcdefghijklm") << three << 0.0;
    QTest::newRow("19 characters, four colours")
        << QStringLiteral("Hello, gradient! :)") << odd << 0.0;
    QTest::newRow("two characters") << QStringLiteral("ab") << std::vector{red, blue} << 0.0;
    QTest::newRow("one character and its space") << QStringLiteral("x") << three << 0.0;
    QTest::newRow("letters of several scripts, one code point each")
        << QStringLiteral("Grüße, 世界! Ωж ßé ☃ ").repeated(3) << odd << 0.0;
    QTest::newRow("escaped markup")
        << QStringLiteral(R"(<red>\ & <#00ff00> </gradient>)") << three << 0.0;
    QTest::newRow("many colours, few characters")
        << QStringLiteral("abc") << std::vector{red, lime, blue, red, lime, blue} << 0.0;
    QTest::newRow("a long line") << QStringLiteral("The quick brown fox. ").repeated(50) << odd
                                 << 0.0;
    // A phase shifts the colours along and wraps round past the last; a negative one reverses
    // them first.
    QTest::newRow("phase 0.5, wrapping round to the start")
        << QStringLiteral("abcdefghijklm") << three << 0.5;
    QTest::newRow("phase -0.3, reversed") << QStringLiteral("Hello, gradient! :)") << odd << -0.3;
    QTest::newRow("phase 1") << QStringLiteral("abcdefg") << odd << 1.0;
    QTest::newRow("phase -1") << QStringLiteral("abcdefg") << odd << -1.0;
    QTest::newRow("a phase moves a single character too") << QStringLiteral("x") << three << 0.75;
    QTest::newRow("a phase beyond the BMP") << QStringLiteral("𝄞😀𝐀a") << three << -0.6;
}

// The per-character minimessage markup with the minimessage blend gives each character the
// colour the server gives it in the compact gradient, on text of one code point per character.
void TestFadeWriter::serverGradientAgrees()
{
    QFETCH(QString, text);
    QFETCH(std::vector<RgbColor>, colors);
    QFETCH(double, phase);

    const QString disagreement = gradientDisagreement(text, colors, phase);
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
}

// The same on random text, stops and phases, from a fixed seed.
void TestFadeWriter::serverGradientAgreesOnRandomText()
{
    QRandomGenerator random(20261216);
    const QList<uint> pool = singleCodePoints();
    const std::array<double, 6> phases = {0.0, 1.0, -1.0, 0.5, -0.5, 0.25};
    for (int round = 0; round < 1000; ++round) {
        // Mostly short lines, as chat has them; now and then a long one.
        const int length = random.bounded(10) == 0 ? random.bounded(1, 400) : random.bounded(1, 40);
        QString text;
        for (int i = 0; i < length; ++i)
            text += codePointText(pool[random.bounded(pool.size())]);
        std::vector<RgbColor> colors(size_t(random.bounded(2, 6)));
        for (RgbColor &c : colors)
            c = RgbColor::fromRgb(random.generate());
        double phase = 0;
        switch (random.bounded(3)) {
        case 0:
            phase = phases[size_t(random.bounded(int(phases.size())))];
            break;
        case 1: // as typed: a few decimals
            phase = double(random.bounded(-1000, 1001)) / 1000;
            break;
        default:
            phase = random.generateDouble() * 2 - 1;
            break;
        }
        const QString disagreement = gradientDisagreement(text, colors, phase);
        if (!disagreement.isEmpty())
            QFAIL(qPrintable(QStringLiteral("case %1: ").arg(round) + disagreement));
    }
}

void TestFadeWriter::escapeSequences_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("plainSpace");
    QTest::addColumn<bool>("passEscapes");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QList<QByteArray>>("sequences");

    // The text in red, merged: the colour comes again only after a sequence. Forms as ECMA-48
    // has them, every sequence let through.
    const QByteArray red = "\x1b[38;2;255;0;0m";
    const QByteArray reset = "\x1b[0m";
    const auto row = [&](const char *name, const QByteArray &text, const QByteArray &expected,
                         const QList<QByteArray> &sequences) {
        QTest::newRow(name) << MarkupFormat::Ansi << text << false << true << expected << sequences;
    };
    row("CSI, a style", "a\x1b[1mb", red + "a\x1b[1m" + red + "b" + reset, {"\x1b[1m"});
    row("CSI with intermediates and private parameters", "a\x1b[?25 qb",
        red + "a\x1b[?25 q" + red + "b" + reset, {"\x1b[?25 q"});
    row("OSC ended by BEL",
        "a\x1b]0;title\x07"
        "b",
        red + "a\x1b]0;title\x07" + red + "b" + reset, {"\x1b]0;title\x07"});
    row("OSC ended by ESC \\, a link", "a\x1b]8;;http://x/\x1b\\b\x1b]8;;\x1b\\",
        red + "a\x1b]8;;http://x/\x1b\\" + red + "b\x1b]8;;\x1b\\" + reset,
        {"\x1b]8;;http://x/\x1b\\", "\x1b]8;;\x1b\\"});
    row("DCS ended by ESC \\, BEL inside", "a\x1bPq\x07#\x1b\\b",
        red + "a\x1bPq\x07#\x1b\\" + red + "b" + reset, {"\x1bPq\x07#\x1b\\"});
    row("two-byte sequence",
        "a\x1b"
        "7b",
        red +
            "a\x1b"
            "7" +
            red + "b" + reset,
        {"\x1b"
         "7"});
    row("ESC with an intermediate", "a\x1b(Bb", red + "a\x1b(B" + red + "b" + reset, {"\x1b(B"});
    row("a lone ESC at the end", "ab\x1b", red + "ab\x1b" + reset, {"\x1b"});
    row("a lone ESC before a letter of no sequence", "a\x1b\xC3\xA9",
        red + "a\x1b" + red + "\xC3\xA9" + reset, {"\x1b"});
    row("a CSI cut off by a character ends before it",
        "a\x1b[12\xC3\xA9"
        "b",
        red + "a\x1b[12" + red + "\xC3\xA9" + "b" + reset, {"\x1b[12"});
    row("an OSC never ended runs to the end, leaving one character", "a\x1b]0;bc",
        red + "a\x1b]0;bc" + red + " " + reset, {"\x1b]0;bc"});
    row("an OSC cut off by another sequence", "a\x1b]0;t\x1b[1mb",
        red + "a\x1b]0;t\x1b[1m" + red + "b" + reset, {"\x1b]0;t", "\x1b[1m"});
    row("sequences only: no character, no colour", "\x1b[1m\x1b[0m", "\x1b[1m\x1b[0m" + reset,
        {"\x1b[1m", "\x1b[0m"});
    row("one character besides a sequence gets a space", "\x1b[1mX", "\x1b[1m" + red + "X " + reset,
        {"\x1b[1m"});
    QTest::newRow("a plain space after a reset stays plain")
        << MarkupFormat::Ansi << QByteArray("a\x1b[0m b") << true << false
        << red + "a\x1b[0m " + red + "b" + reset << QList<QByteArray>{"\x1b[0m"};
    QTest::newRow("ansi16 gives its colour again")
        << MarkupFormat::Ansi16 << QByteArray("a\x1b[0mb") << false << false
        << QByteArray("\x1b[91ma\x1b[0m\x1b[91mb\x1b[0m") << QList<QByteArray>{"\x1b[0m"};
    QTest::newRow("ansi256 gives its colour again")
        << MarkupFormat::Ansi256 << QByteArray("a\x1b[0mb") << false << false
        << QByteArray("\x1b[38;5;196ma\x1b[0m\x1b[38;5;196mb\x1b[0m")
        << QList<QByteArray>{"\x1b[0m"};
    // By default only SGR stays a sequence: every other one is characters, its ESC and other
    // controls shown as their symbols, so nothing but colours and styles reaches the terminal.
    const QByteArray esc = "\u241B", bel = "\u2407";
    const auto shown = [&](const char *name, const QByteArray &text, const QByteArray &expected,
                           const QList<QByteArray> &sequences) {
        QTest::newRow(name) << MarkupFormat::Ansi << text << false << false << expected
                            << sequences;
    };
    shown("SGR kept: colours and styles", "a\x1b[1;38;5;2mb\x1b[38:2::1:2:3m\x1b[mc",
          red + "a\x1b[1;38;5;2m" + red + "b\x1b[38:2::1:2:3m\x1b[m" + red + "c" + reset,
          {"\x1b[1;38;5;2m", "\x1b[38:2::1:2:3m", "\x1b[m"});
    shown("OSC 52, a clipboard write",
          "A\x1b]52;c;aGVsbG8=\x07"
          "B",
          red + "A" + esc + "]52;c;aGVsbG8=" + bel + "B" + reset, {});
    shown("OSC 8, a link", "\x1b]8;;http://x/\x1b\\a",
          red + esc + "]8;;http://x/" + esc + "\\a" + reset, {});
    shown("clearing the screen, moving the cursor", "a\x1b[2J\x1b[H",
          red + "a" + esc + "[2J" + esc + "[H" + reset, {});
    shown("a private mode: no SGR", "a\x1b[?1049h", red + "a" + esc + "[?1049h" + reset, {});
    shown("SGR with an intermediate is none", "a\x1b[1 m", red + "a" + esc + "[1 m" + reset, {});
    shown("DCS, a query the terminal answers", "\x1bP$qm\x1b\\",
          red + esc + "P$qm" + esc + "\\" + reset, {});
    shown("a lone ESC", "ab\x1b", red + "ab" + esc + reset, {});
    shown("a C1 CSI",
          "a\xC2\x9B"
          "2J",
          red +
              "a\xEF\xBF\xBD"
              "2J" +
              reset,
          {});
    shown("a SGR after another sequence", "\x1b]0;t\x07\x1b[1mb",
          red + esc + "]0;t" + bel + "\x1b[1m" + red + "b" + reset, {"\x1b[1m"});
    // Elsewhere an escape character is text, as it always was.
    QTest::newRow("font: ESC is text")
        << MarkupFormat::Font << QByteArray("a\x1b[1mb") << false << false
        << QByteArray("<FONT COLOR=\"#FF0000\">a\x1b[1mb</FONT>") << QList<QByteArray>();
    QTest::newRow("json: ESC is escaped")
        << MarkupFormat::Json << QByteArray("a\x1b[1m") << false << false
        << QByteArray(R"([{"text":"a\u001b[1m","color":"#ff0000"}])") << QList<QByteArray>();
}

// In the terminal formats the text's own escape sequences go out whole, between characters and
// counting as none, and the fade's colour comes again after each.
void TestFadeWriter::escapeSequences()
{
    QFETCH(MarkupFormat, format);
    QFETCH(QByteArray, text);
    QFETCH(bool, plainSpace);
    QFETCH(bool, passEscapes);
    QFETCH(QByteArray, expected);
    QFETCH(QList<QByteArray>, sequences);

    FadeOptions options = optionsFor(format);
    options.startColor = options.endColor = pureRed;
    options.merge = true;
    options.plainSpace = plainSpace;
    options.passEscapes = passEscapes;
    WrittenCharacters wrote;
    QByteArray markup;
    {
        ByteArrayWriter out(markup);
        FadeWriter(options).writeLine(std::string_view(text.constData(), size_t(text.size())), out,
                                      &wrote);
    }
    QCOMPARE(markup, expected);
    QList<QByteArray> kept;
    for (const auto &[begin, end] : wrote.sequences)
        kept += text.mid(qsizetype(begin), qsizetype(end - begin));
    QCOMPARE(kept, sequences);
}

// A writer with the smallest block hands every byte on, in order, however tags and characters
// straddle its blocks.
void TestFadeWriter::chunksSplitNothing()
{
    class TinyWriter : public ChunkWriter
    {
    public:
        TinyWriter()
            : ChunkWriter(1)
        {}
        ~TinyWriter() override { flush(); }
        QByteArray bytes;
        int drains = 0;

    protected:
        bool drain(const char *data, size_t size) override
        {
            bytes.append(data, qsizetype(size));
            ++drains;
            return true;
        }
    };

    const QString text = mixedText(200);
    for (MarkupFormat format : {MarkupFormat::Font, MarkupFormat::Span, MarkupFormat::Json}) {
        const FadeOptions options = optionsFor(format);
        TinyWriter tiny;
        const QByteArray utf8 = text.toUtf8();
        FadeWriter(options).writeLine(std::string_view(utf8.constData(), size_t(utf8.size())),
                                      tiny);
        tiny.flush();
        QCOMPARE(tiny.bytes, written(text, options));
        QVERIFY(tiny.drains > 10);
    }
}

// A writer keeps the colours of the last short line; lines of other lengths, long or short, in
// any order, come out as from a writer of their own.
void TestFadeWriter::oneWriterForManyLines()
{
    FadeOptions options = optionsFor(MarkupFormat::Ansi);
    options.blend = Blend::Oklab;
    options.via = {pureRed};
    const FadeWriter shared(options);
    for (const QString &text : {QStringLiteral("abc"), QStringLiteral("abcde"),
                                QStringLiteral("abc"), QStringLiteral("x"), mixedText(5000),
                                QStringLiteral("ab"), mixedText(5000), QStringLiteral("abcde")}) {
        QByteArray markup;
        {
            ByteArrayWriter out(markup);
            const QByteArray utf8 = text.toUtf8();
            shared.writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out);
        }
        QCOMPARE(markup, written(text, options));
    }
}

void TestFadeWriter::wholeFadeForAPreview_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FadeOptions>("options");
    QTest::addColumn<QString>("fadedText");
    QTest::addColumn<QStringList>("characters");

    FadeOptions span = optionsFor(MarkupFormat::Span);
    span.blend = Blend::Oklab;
    FadeOptions json = optionsFor(MarkupFormat::Json);
    json.merge = true;
    QTest::newRow("span, oklab") << QStringLiteral("a👍🏽e\u0301") << span
                                 << QStringLiteral("a👍🏽e\u0301")
                                 << QStringList{"a", QStringLiteral("👍🏽"),
                                                QStringLiteral("e\u0301")};
    QTest::newRow("json, one character gets a space of its own")
        << QStringLiteral("\u0600") << json << QStringLiteral("\u0600 ")
        << QStringList{QStringLiteral("\u0600"), " "};
    QTest::newRow("classic options, classic path")
        << QStringLiteral("ab") << optionsFor(MarkupFormat::Font) << QStringLiteral("ab")
        << QStringList{"a", "b"};
}

// What the window will ask for: the markup of any format, and each character's colour and place.
void TestFadeWriter::wholeFadeForAPreview()
{
    QFETCH(QString, text);
    QFETCH(FadeOptions, options);
    QFETCH(QString, fadedText);
    QFETCH(QStringList, characters);

    WrittenCharacters wrote;
    const QByteArray markup = written(text, options, &wrote);
    const std::vector<RgbColor> &colors = wrote.colors;
    const Fade fade = makeFade(text, options);
    QCOMPARE(fade.markup, QString::fromUtf8(markup));
    QCOMPARE(fade.text, fadedText);
    QCOMPARE(qsizetype(fade.charColors.size()), characters.size());
    QCOMPARE(fade.charBounds.count(), characters.size());
    for (qsizetype k = 0; k < characters.size(); ++k) {
        QCOMPARE(fade.text.mid(fade.charBounds.start(k), fade.charBounds.length(k)), characters[k]);
        QCOMPARE(fade.charColors[size_t(k)], colors[size_t(k)]);
    }
}

QTEST_GUILESS_MAIN(TestFadeWriter)
#include "tst_fadewriter.moc"
