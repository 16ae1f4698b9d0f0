#include "fade/blend.h"
#include "fade/chunkwriter.h"
#include "fade/fade.h"
#include "fade/fadewriter.h"
#include "fade/formatregistry.h"
#include "fade/markupreader.h"
#include "tests/support/rgb.h"

#include <QRandomGenerator>
#include <QTest>
#include <optional>

namespace {

MarkupReading read(const QByteArray &markup, ReadForm form = ReadForm::Auto)
{
    return markupreader::read(std::string_view(markup.constData(), size_t(markup.size())), form);
}

// Each character's colour as "#rrggbb", or "-" for none, joined by spaces: a table can say
// what it expects in one string.
QString colorsOf(const MarkupReading &r)
{
    QStringList out;
    for (const auto &c : r.colors)
        out << (c ? QStringLiteral("#%1").arg(c->rgb(), 6, 16, QLatin1Char('0')) : "-");
    return out.join(' ');
}

// Each character's decorations as letters (b, i, u, s, o), "." for none.
QString decorationsOf(const MarkupReading &r)
{
    QStringList out;
    for (const Decorations d : r.decorations) {
        QString s;
        if (d & Decoration::Bold)
            s += 'b';
        if (d & Decoration::Italic)
            s += 'i';
        if (d & Decoration::Underline)
            s += 'u';
        if (d & Decoration::Strikethrough)
            s += 's';
        if (d & Decoration::Obfuscated)
            s += 'o';
        out << (s.isEmpty() ? "." : s);
    }
    return out.join(' ');
}

QString textOf(const MarkupReading &r)
{
    return QString::fromStdString(r.text);
}

// Pieces of random text: emoji, flags, combining marks and, where the format escapes them,
// the characters that start its markup.
QString randomText(QRandomGenerator &random, int length, const QStringList &extra)
{
    QStringList pieces = {"a",
                          "B",
                          "z",
                          "7",
                          " ",
                          "\u00e9",
                          "e\u0301",
                          "\U0001F600",
                          "\U0001F1EB\U0001F1F7",
                          "\u4E2D",
                          "\U0001F468\u200D\U0001F469",
                          "\u00A0"};
    pieces += extra;
    QString text;
    for (int k = 0; k < length; ++k)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

// The characters each format writes as they are, and so the text may hold without changing
// what is read.
QStringList safeCharactersOf(MarkupFormat format)
{
    switch (format) {
    case MarkupFormat::Span:
        return {"<", ">", "&", "\"", "[", "{", "\\"};
    case MarkupFormat::MiniMessage:
    case MarkupFormat::MiniMessageGradient:
        return {"<", ">", "\\", "\\<", "&c", "[", "\""};
    case MarkupFormat::Json:
        return {"<", "\"", "\\", "&c", "\u00A7l", "[", "{", "\t"};
    case MarkupFormat::Ansi:
    case MarkupFormat::Ansi256:
    case MarkupFormat::Ansi16:
        return {"<", "&", "[", "\\", "\t"};
    case MarkupFormat::Bbcode:
        return {"<", "&", "\\", "]"};
    case MarkupFormat::Font:
        return {"[", "\\", ">", "\""};
    case MarkupFormat::LegacyHex:
    case MarkupFormat::LegacySection:
    case MarkupFormat::LegacyAmpersand:
        return {"[", "\\", ">", "\""};
    case MarkupFormat::LegacyCodes:
    case MarkupFormat::LegacyAmpersandCodes:
    case MarkupFormat::Bedrock:
    case MarkupFormat::Irc:
    case MarkupFormat::Irc99:
    case MarkupFormat::DiscordAnsi:
    case MarkupFormat::Template:
        break; // not read back
    }
    return {};
}

// Decorations for the characters of text in runs of random length, each a random set of those
// the format has, sometimes none; sometimes shorter than the text.
std::vector<Decorations> decorationRuns(QRandomGenerator &random, const QString &text,
                                        MarkupFormat format)
{
    const qsizetype count = characterCount(text) + 1; // room for an appended space
    const Decorations has = formatDescriptor(format).decorations;
    std::vector<Decorations> runs;
    const qsizetype length = random.bounded(4) == 0 ? random.bounded(int(count)) : count;
    while (qsizetype(runs.size()) < length) {
        const Decorations d = random.bounded(3) == 0 ? 0 : random.bounded(32u) & has;
        for (int n = 1 + random.bounded(4); n > 0 && qsizetype(runs.size()) < length; --n)
            runs.push_back(d);
    }
    return runs;
}

// What character k carries as the options decorate it.
Decorations carried(const FadeOptions &options, qsizetype k)
{
    const std::vector<Decorations> &each = options.characterDecorations;
    const Decorations own = size_t(k) < each.size() ? each[size_t(k)] : 0;
    return (options.decorations | own) & formatDescriptor(options.format).decorations;
}

bool isSpace(std::string_view character)
{
    const QString s = QString::fromUtf8(character.data(), qsizetype(character.size()));
    return s.size() == 1 && s[0].isSpace();
}

} // namespace

class TestMarkupReader : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void otherToolsForms_data();
    void otherToolsForms();
    void gradientAsTheServerColoursIt_data();
    void gradientAsTheServerColoursIt();
    void detectsTheForm_data();
    void detectsTheForm();
    void hostileMarkup_data();
    void hostileMarkup();
    void formNames();
    void appendedSpaceStandsAlone_data();
    void appendedSpaceStandsAlone();
    void sameWhereverCuttingBegins_data();
    void sameWhereverCuttingBegins();
};

void TestMarkupReader::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("blend");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("plainSpace");
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<unsigned>("decorations");
    QTest::addColumn<bool>("characterRuns");

    constexpr Blend blends[] = {Blend::Steps, Blend::Linear, Blend::Oklab,
                                Blend::Oklch, Blend::Hsv,    Blend::MiniMessage};
    for (int f = 0; f <= int(MarkupFormat::MiniMessageGradient); ++f) {
        const auto format = MarkupFormat(f);
        Decorations all = 0;
        for (const Decoration d : {Decoration::Bold, Decoration::Italic, Decoration::Underline,
                                   Decoration::Strikethrough, Decoration::Obfuscated}) {
            if (formatHasDecoration(format, d))
                all |= d;
        }
        for (const Blend blend : blends) {
            for (int variant = 0; variant < 7; ++variant) {
                // Variants 4 to 6 give single characters runs of decorations of their own.
                const bool characterRuns = variant >= 4;
                const bool merge = variant & 1, plainSpace = variant & 2;
                const Decorations decorations = variant == 3   ? all
                                                : variant == 1 ? Decorations(Decoration::Bold)
                                                : variant == 6 ? Decorations(Decoration::Italic)
                                                               : 0;
                QTest::addRow("%s %s%s%s%s", markupFormatName(format), blendName(blend),
                              merge ? " merged" : "", plainSpace ? " plain-space" : "",
                              characterRuns ? " character runs" : "")
                    << f << int(blend) << merge << plainSpace << (variant == 2)
                    << unsigned(decorations) << characterRuns;
            }
        }
    }
}

void TestMarkupReader::roundTrip()
{
    QFETCH(int, format);
    QFETCH(int, blend);
    QFETCH(bool, merge);
    QFETCH(bool, plainSpace);
    QFETCH(bool, wrapped);
    QFETCH(unsigned, decorations);
    QFETCH(bool, characterRuns);

    FadeOptions options;
    options.format = MarkupFormat(format);
    options.blend = Blend(blend);
    options.startColor = RgbColor(0xFF, 0x20, 0x10);
    options.via = {ColorStop(RgbColor(0x10, 0xC0, 0x40)),
                   ColorStop(RgbColor(0x30, 0x40, 0xF0), 0.8)};
    options.endColor = RgbColor(0xF0, 0xE0, 0x00);
    options.phase = blend == int(Blend::MiniMessage) ? 0.25 : 0;
    options.merge = merge;
    options.plainSpace = plainSpace;
    options.decorations = decorations;
    options.incName = options.incSize = wrapped;
    options.faceName = QStringLiteral("Comic Sans");
    options.sizeText = QStringLiteral("4");
    options.includeQuote = !merge;
    const FadeWriter plainWriter(options);

    QRandomGenerator random(quint32(format * 131 + blend * 7 + merge + 2 * plainSpace));
    for (int round = 0; round < 40; ++round) {
        const QString text = randomText(random, 1 + random.bounded(round < 20 ? 4 : 60),
                                        safeCharactersOf(options.format));
        const QByteArray utf8 = text.toUtf8();
        std::optional<FadeWriter> decoratedWriter;
        if (characterRuns) {
            options.characterDecorations = decorationRuns(random, text, options.format);
            decoratedWriter.emplace(options);
        }
        const FadeWriter &writer = characterRuns ? *decoratedWriter : plainWriter;
        std::string markup;
        WrittenCharacters wrote;
        {
            StringWriter out(markup);
            writer.writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out, &wrote);
        }
        const MarkupReading got = markupreader::read(markup, readFormOf(options.format));
        const QByteArray context =
            "markup: " + QByteArray::fromStdString(markup).toPercentEncoding(" <>#[]=:;\"/{},");
        const QByteArray firstNote =
            got.notes.empty() ? QByteArray() : QByteArray::fromStdString(got.notes.front().message);
        QVERIFY2(got.notes.empty(), context + " note: " + firstNote);
        const std::string expectedText =
            std::string(utf8.constData(), size_t(utf8.size())) +
            (wrote.ends.back() > size_t(utf8.size()) ? " " : ""); // a lone character's space
        QCOMPARE(got.text, expectedText);
        QCOMPARE(got.ends, wrote.ends);
        for (qsizetype k = 0; k < got.characterCount(); ++k) {
            const bool plain = plainSpace && isSpace(got.character(k));
            if (!plain) {
                QVERIFY2(got.colors[size_t(k)].has_value(), context);
                QCOMPARE(*got.colors[size_t(k)], wrote.colors[size_t(k)]);
            }
            // Uncoloured white space before the first code carries no decorations in the
            // forms that write them with each code.
            if (!plain)
                QVERIFY2(got.decorations[size_t(k)] == carried(options, k),
                         context + " character " + QByteArray::number(k));
        }
        // Found as well without being told the form, where the line is long enough to show it.
        if (round >= 20 && !plainSpace) {
            const MarkupReading guessed = markupreader::read(markup);
            QCOMPARE(readFormName(guessed.form), readFormName(readFormOf(options.format)));
        }
    }
}

void TestMarkupReader::otherToolsForms_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colors");
    QTest::addColumn<QString>("decorations");

    const int mm = int(ReadForm::MiniMessage), legacy = int(ReadForm::Legacy),
              bb = int(ReadForm::Bbcode), html = int(ReadForm::Html), json = int(ReadForm::Json),
              ansi = int(ReadForm::Ansi);
    QTest::newRow("minimessage hex, color, c, named")
        << QByteArray("<#FF0000>a<color:#00ff00>b</color>c<c:blue>d<dark_red>e") << mm << "abcde"
        << "#ff0000 #00ff00 #ff0000 #5555ff #aa0000"
        << ". . . . .";
    QTest::newRow("minimessage decorations and closing")
        << QByteArray("<bold>a<i>b</bold>c<!i>d<u>e</u><st>f<obf>g<reset>h") << mm << "abcdefgh"
        << "- - - - - - - -"
        << "b bi . . u s so .";
    QTest::newRow("minimessage closing an outer tag closes the inner")
        << QByteArray("<red>a<bold>b</red>c") << mm << "abc"
        << "#ff5555 #ff5555 -"
        << ". b .";
    QTest::newRow("minimessage colours inside and outside decorations close back in order")
        << QByteArray("<red><bold>a<#00ff00>b<#0000ff>c</#0000ff>d</bold>e</color>f"
                      "<#111111>g<b>h</#111111>i")
        << mm << "abcdefghi"
        << "#ff5555 #00ff00 #0000ff #00ff00 #ff5555 - #111111 #111111 -"
        << "b b b b . . . b .";
    QTest::newRow("minimessage escapes and unknown tags")
        << QByteArray("\\<red>a\\\\<hover:x>b") << mm << "<red>a\\<hover:x>b"
        << "- - - - - - - - - - - - - - - - -"
        << ". . . . . . . . . . . . . . . . .";
    // The writer's own tag, in either case; tags of other lengths, cut short or run into the
    // next tag are text.
    QTest::newRow("minimessage writer's colour tags and near misses")
        << QByteArray("<#AbCdEf>a<#0A0B0C><#123456>b<#12345>c<#1234567>d>e<#123456") << mm
        << "ab<#12345>c<#1234567>d>e<#123456"
        << "#abcdef" + QString(" #123456").repeated(31) << QString(". ").repeated(31) + ".";
    QTest::newRow("minimessage writer's colour tag cut by another")
        << QByteArray("<#ff0000<#00ff00>x") << mm << "<#ff0000x"
        << QString("- ").repeated(8) + "#00ff00" << QString(". ").repeated(8) + ".";
    QTest::newRow("minimessage the same colour opened again is closed once at a time")
        << QByteArray("<#111111>a<#222222>b<#222222>c</#222222>d</color>e<red><red>f</red>g</c>h")
        << mm << "abcdefgh"
        << "#111111 #222222 #222222 #222222 #111111 #ff5555 #ff5555 #111111"
        << ". . . . . . . .";
    QTest::newRow("minimessage the same colour inside and outside a decoration")
        << QByteArray("<#111111>a<b><#111111>b</#111111>c</b>d</#111111>e") << mm << "abcde"
        << "#111111 #111111 #111111 #111111 -"
        << ". b b . .";
    QTest::newRow("minimessage rainbow") << QByteArray("<rainbow>abc") << mm << "abc"
                                         << "#ff0000 #00ff00 #0000ff"
                                         << ". . .";
    QTest::newRow("legacy ampersand codes")
        << QByteArray("&cR&lB&aG&rN&#123456H&x&a&b&c&d&e&fX") << legacy << "RBGNHX"
        << "#ff5555 #ff5555 #55ff55 - #123456 #abcdef"
        << ". b . . . .";
    QTest::newRow("legacy section codes") << QByteArray("\xC2\xA7"
                                                        "9a\xC2\xA7x\xC2\xA7"
                                                        "1\xC2\xA7"
                                                        "2\xC2\xA7"
                                                        "3\xC2\xA7"
                                                        "4\xC2\xA7"
                                                        "5\xC2\xA7"
                                                        "6b\xC2\xA7o\xC2\xA7mc")
                                          << legacy << "abc"
                                          << "#5555ff #123456 #123456"
                                          << ". . is";
    QTest::newRow("legacy braces and plain ampersands")
        << QByteArray("{#00FF00}a & b") << legacy << "a & b"
        << "#00ff00 #00ff00 #00ff00 #00ff00 #00ff00"
        << ". . . . .";
    QTest::newRow("bbcode")
        << QByteArray("[font=Arial][color=#FF0000]a[/color][b]b[color=blue]c[/color][/b]d[/font]")
        << bb << "abcd"
        << "#ff0000 - #0000ff -"
        << ". b b .";
    QTest::newRow("bbcode unknown tag stays")
        << QByteArray("[b][url]a[/url]") << bb << "[url]a[/url]"
        << "- - - - - - - - - - - -"
        << "b b b b b b b b b b b b";
    QTest::newRow("html font and entities")
        << QByteArray(
               "<FONT COLOR=\"#FF0000\">a&amp;</FONT><font color=lime>&#x263A;</font><b>&lt;</b>")
        << html << "a&\u263A<"
        << "#ff0000 #ff0000 #00ff00 -"
        << ". . . b";
    QTest::newRow("html span styles")
        << QByteArray("<span style=\"font-family:'a;b';color: rgb(1, 2, 3)\">x</span>"
                      "<span style='color:#abc'><i>y</i></span><br>")
        << html << "xy\n"
        << "#010203 #aabbcc -"
        << ". i .";
    QTest::newRow("json nested extra inherits")
        << QByteArray(
               R"({"text":"a","color":"gold","bold":true,"extra":["b",{"text":"c","color":"#010203","bold":false}]})")
        << json << "abc"
        << "#ffaa00 #ffaa00 #010203"
        << "b b .";
    QTest::newRow("json array: the first is the parent")
        << QByteArray(
               R"(["", {"text":"\u00e9\ud83d\ude00","italic":true}, {"text":"x","color":"red"}])")
        << json << "\u00e9\U0001F600x"
        << "- - #ff5555"
        << "i i .";
    QTest::newRow("ansi 24-bit, 256, 16 and decorations")
        << QByteArray("\x1b[38;2;1;2;3ma\x1b[1;38;5;196mb\x1b[22;91mc\x1b[38:2::4:5:6;4md\x1b[0me")
        << ansi << "abcde"
        << "#010203 #ff0000 #ff0000 #040506 -"
        << ". b . u .";
}

void TestMarkupReader::otherToolsForms()
{
    QFETCH(QByteArray, markup);
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(QString, colors);
    QFETCH(QString, decorations);

    const MarkupReading got = read(markup, ReadForm(form));
    QCOMPARE(textOf(got), text);
    QCOMPARE(colorsOf(got), colors);
    QCOMPARE(decorationsOf(got), decorations);
    // The same when the form is left to be found.
    const MarkupReading guessed = read(markup);
    QCOMPARE(readFormName(guessed.form), readFormName(ReadForm(form)));
}

void TestMarkupReader::gradientAsTheServerColoursIt_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colors");

    QTest::newRow("two colours") << QByteArray("<gradient:#ff0000:#0000ff>abc</gradient>d")
                                 << "abcd"
                                 << "#ff0000 #800080 #0000ff -";
    QTest::newRow("named colours, phase") << QByteArray("<gradient:black:white:0.5>abc") << "abc"
                                          << "#808080 #ffffff #808080";
    QTest::newRow("a nested gradient colours its own characters, counted in the outer")
        << QByteArray("<gradient:#000000:#ffffff>a<gradient:#ff0000:#00ff00>bc</gradient>d")
        << "abcd"
        << "#000000 #ff0000 #00ff00 #ffffff";
    QTest::newRow("a colour inside a gradient")
        << QByteArray("<gradient:#000000:#ffffff>a<red>b</red>c") << "abc"
        << "#000000 #ff5555 #ffffff";
    QTest::newRow("no colours: white to black") << QByteArray("<gradient>ab</gradient>") << "ab"
                                                << "#ffffff #000000";
    QTest::newRow("one colour stays text") << QByteArray("<gradient:red>a") << "<gradient:red>a"
                                           << "- - - - - - - - - - - - - - -";
}

void TestMarkupReader::gradientAsTheServerColoursIt()
{
    QFETCH(QByteArray, markup);
    QFETCH(QString, text);
    QFETCH(QString, colors);

    const MarkupReading got = read(markup, ReadForm::MiniMessage);
    QCOMPARE(textOf(got), text);
    QCOMPARE(colorsOf(got), colors);
}

void TestMarkupReader::detectsTheForm_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<int>("form");

    QTest::newRow("plain") << QByteArray("just text & more") << int(ReadForm::Plain);
    QTest::newRow("bbcode with a json-like start")
        << QByteArray("[color=red]x[/color]") << int(ReadForm::Bbcode);
    QTest::newRow("broken json is not json")
        << QByteArray("[{\"text\":\"a\"") << int(ReadForm::Plain);
    QTest::newRow("html entity is not a legacy code")
        << QByteArray("<font color=red>&#123456;</font>") << int(ReadForm::Html);
    QTest::newRow("gradient") << QByteArray("<gradient:red:blue>hi") << int(ReadForm::MiniMessage);
}

void TestMarkupReader::detectsTheForm()
{
    QFETCH(QByteArray, markup);
    QFETCH(int, form);
    const QByteArray bytes = markup;
    QCOMPARE(readFormName(markupreader::detectForm(
                 std::string_view(bytes.constData(), size_t(bytes.size())))),
             readFormName(ReadForm(form)));
}

void TestMarkupReader::hostileMarkup_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noted");

    QTest::newRow("cursor move and clipboard write are dropped")
        << QByteArray("a\x1b[2Jb\x1b]52;c;aGk=\x07"
                      "c")
        << int(ReadForm::Ansi) << "abc" << true;
    QTest::newRow("an escape from json is made visible")
        << QByteArray(R"(["\u001b[31mx"])") << int(ReadForm::Json) << "\u241B[31mx" << true;
    QTest::newRow("an escape from html is made visible")
        << QByteArray("<b>&#27;]0;t&#7;</b>") << int(ReadForm::Html) << "\u241B]0;t\u0007" << true;
    QTest::newRow("a lone escape between colour tags is made visible")
        << QByteArray("<#ff0000>a<#00ff00>\x1b<#0000ff>]0;t") << int(ReadForm::MiniMessage)
        << "a\u241B]0;t" << true;
    QTest::newRow("a lone escape between colour codes is made visible")
        << QByteArray("&ca&a\x1b&9[2J") << int(ReadForm::Legacy) << "a\u241B[2J" << true;
    QTest::newRow("a C1 control from html")
        << QByteArray("&#x9b;2J") << int(ReadForm::Html) << "\uFFFD2J" << true;
    QTest::newRow("unterminated tags stay text")
        << QByteArray("<#ff0000 a <bold b") << int(ReadForm::MiniMessage) << "<#ff0000 a <bold b"
        << false;
    QTest::newRow("invalid colour stays text")
        << QByteArray("<#gg0000>a") << int(ReadForm::MiniMessage) << "<#gg0000>a" << true;
    QTest::newRow("bytes that are not UTF-8") << QByteArray("a\xff\xc0"
                                                            "b")
                                              << int(ReadForm::Legacy) << "a\uFFFD\uFFFDb" << true;
    QTest::newRow("json too deep") << QByteArray(200, '[') + "\"x\"" + QByteArray(200, ']')
                                   << int(ReadForm::Json) << "" << true;
    QTest::newRow("json that is not json stays text")
        << QByteArray("{\"text\":") << int(ReadForm::Json) << "{\"text\":" << true;
    const QByteArray huge = "<font color=\"" + QByteArray(100000, '#') + "\">x</font>";
    QTest::newRow("huge attribute stays text")
        << huge << int(ReadForm::Html) << QString::fromLatin1(huge) << true;
}

void TestMarkupReader::hostileMarkup()
{
    QFETCH(QByteArray, markup);
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(bool, noted);

    const MarkupReading got = read(markup, ReadForm(form));
    QCOMPARE(textOf(got), text);
    QCOMPARE(!got.notes.empty(), noted);
    QVERIFY(got.text.find('\x1b') == std::string::npos);
    QCOMPARE(got.colors.size(), got.ends.size());
    QCOMPARE(got.decorations.size(), got.ends.size());
}

void TestMarkupReader::formNames()
{
    QCOMPARE(readFormFromName("auto"), ReadForm::Auto);
    QCOMPARE(readFormFromName("legacy-section"), ReadForm::Legacy);
    QCOMPARE(readFormFromName("span"), ReadForm::Html);
    QCOMPARE(readFormFromName("minimessage-gradient"), ReadForm::MiniMessage);
    QVERIFY(!readFormFromName("markdown"));
}

void TestMarkupReader::appendedSpaceStandsAlone_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("colour tags") << int(MarkupFormat::MiniMessage);
    QTest::newRow("gradient tag") << int(MarkupFormat::MiniMessageGradient);
}

void TestMarkupReader::appendedSpaceStandsAlone()
{
    // U+0601 joins the character after it, but the writer counts the space it gives a lone
    // character as one of its own, inside a gradient as well.
    QFETCH(int, format);
    FadeOptions options;
    options.format = MarkupFormat(format);
    std::string markup;
    WrittenCharacters wrote;
    {
        StringWriter out(markup);
        FadeWriter(options).writeLine("\u0601", out, &wrote);
    }
    const MarkupReading got = markupreader::read(markup, ReadForm::MiniMessage);
    QCOMPARE(got.ends, wrote.ends);
    QCOMPARE(got.colors.size(), size_t(2));
    QCOMPARE(*got.colors[1], wrote.colors[1]);
}

void TestMarkupReader::sameWhereverCuttingBegins_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<int>("form");
    QTest::addColumn<QByteArray>("reset"); // ends every tag, so that nothing spans what follows

    const int mm = int(ReadForm::MiniMessage);
    QTest::newRow("colours and decorations")
        << QByteArray("<#ff0000>a<bold>b</bold>c<i><#00ff00>d</i>e<reset>f") << mm
        << QByteArray("<reset>");
    QTest::newRow("gradient and rainbow, one left open")
        << QByteArray("x<gradient:#000000:#ffffff>abcd</gradient>y<rainbow:!2>\xC3\xA9"
                      "fgh")
        << mm << QByteArray("<reset>");
    QTest::newRow("decorations inside a gradient")
        << QByteArray("<gradient:red:blue:0.5>a<b>bc</b>d</gradient>e") << mm
        << QByteArray("<reset>");
    QTest::newRow("legacy codes") << QByteArray("&cR&lB&aG&rN&#123456H&x&a&b&c&d&e&fX")
                                  << int(ReadForm::Legacy) << QByteArray("&r");
    QTest::newRow("html") << QByteArray("<font color=\"#102030\">a<b>b</b></font>&eacute;c")
                          << int(ReadForm::Html) << QByteArray();
}

// Text that needs the segmentation rules is cut whole once read; text that does not, a code point
// at a time as it is read. A character that needs them, read first or last, leaves every other
// character as it was.
void TestMarkupReader::sameWhereverCuttingBegins()
{
    QFETCH(QByteArray, markup);
    QFETCH(int, form);
    QFETCH(QByteArray, reset);

    const QByteArray flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"; // one character of 8 bytes
    const MarkupReading alone = read(markup, ReadForm(form));
    const MarkupReading flagFirst = read(flag + reset + markup, ReadForm(form));
    const MarkupReading flagLast = read(markup + reset + flag, ReadForm(form));
    const qsizetype n = alone.characterCount();
    QVERIFY(n > 0);
    QCOMPARE(flagFirst.characterCount(), n + 1);
    QCOMPARE(flagLast.characterCount(), n + 1);
    QCOMPARE(flagFirst.character(0), std::string_view(flag.constData(), 8));
    QCOMPARE(flagLast.character(n), std::string_view(flag.constData(), 8));
    for (qsizetype k = 0; k < n; ++k) {
        const auto at = size_t(k);
        QCOMPARE(flagFirst.character(k + 1), alone.character(k));
        QCOMPARE(flagLast.character(k), alone.character(k));
        QCOMPARE(flagFirst.decorations[at + 1], alone.decorations[at]);
        QCOMPARE(flagLast.decorations[at], alone.decorations[at]);
        QCOMPARE(flagFirst.colors[at + 1].has_value(), alone.colors[at].has_value());
        QCOMPARE(flagLast.colors[at].has_value(), alone.colors[at].has_value());
        if (alone.colors[at]) {
            QCOMPARE(*flagFirst.colors[at + 1], *alone.colors[at]);
            QCOMPARE(*flagLast.colors[at], *alone.colors[at]);
        }
    }
}

QTEST_APPLESS_MAIN(TestMarkupReader)
#include "tst_markupreader.moc"
