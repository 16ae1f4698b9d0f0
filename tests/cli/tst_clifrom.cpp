// fadewright-cli --from: coloured markup read back and written again, run as the real binary.
#include <QProcess>
#include <QTest>

namespace {

struct Outcome
{
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
};

Outcome runCli(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(FADEWRIGHT_CLI), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode()};
}

// Arguments as a shell splits them, as a user passes printed options back.
QStringList words(const QByteArray &line)
{
    QStringList list;
    for (const QByteArray &word : line.trimmed().split(' '))
        list << QString::fromUtf8(word);
    return list;
}

// Whether text holds an escape sequence other than SGR (ESC [ ... m), or a C1 control.
bool holdsLiveEscape(const QByteArray &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\xC2' && i + 1 < text.size() && uchar(text[i + 1]) >= 0x80 &&
            uchar(text[i + 1]) < 0xA0)
            return true;
        if (text[i] != '\x1b')
            continue;
        if (i + 1 >= text.size() || text[i + 1] != '[')
            return true;
        qsizetype j = i + 2;
        while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';'))
            ++j;
        if (j >= text.size() || text[j] != 'm')
            return true;
    }
    return false;
}

} // namespace

class TestCliFrom : public QObject
{
    Q_OBJECT

private slots:
    void readsEachForm_data();
    void readsEachForm();
    void givenPartsWin_data();
    void givenPartsWin();
    void printedStopsGiveTheSameFade_data();
    void printedStopsGiveTheSameFade();
    void notesSayWhere();
    void badCommandLine_data();
    void badCommandLine();
    void hostileMarkup_data();
    void hostileMarkup();
    void maxLength();
    void decorationsStayWithTheirCharacters_data();
    void decorationsStayWithTheirCharacters();
};

// Real examples of each form, written again as legacy-hex: the text and the colours read.
void TestCliFrom::readsEachForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("minimessage gradient tag")
        << "minimessage" << QByteArray("<gradient:#ff0000:#0000ff>Hello</gradient>")
        << QByteArray("&#FF0000H&#BF0040e&#800080l&#4000BFl&#0000FFo");
    QTest::newRow("minimessage named and hex colours")
        << "minimessage" << QByteArray("<red>Hi <#00ff00>there")
        << QByteArray("&#FF5555H&#FF5555i&#FF5555 &#00FF00t&#00FF00h&#00FF00e&#00FF00r&#00FF00e");
    QTest::newRow("minimessage color and c tags")
        << "minimessage" << QByteArray("<color:#123456>ab<c:gold>cd")
        << QByteArray("&#123456a&#123456b&#FFAA00c&#FFAA00d");
    QTest::newRow("minimessage rainbow")
        << "minimessage" << QByteArray("<rainbow>abcdefg</rainbow>")
        << QByteArray("&#FF0000a&#FFDA00b&#48FF00c&#00FF91d&#0091FFe&#4800FFf&#FF00DAg");
    QTest::newRow("legacy hex codes") << "legacy" << QByteArray("&#FF0000a&#800000b&#000000c")
                                      << QByteArray("&#FF0000a&#800000b&#000000c");
    QTest::newRow("legacy section hex")
        << "legacy-section" << QByteArray("§x§f§f§0§0§0§0a§x§0§0§0§0§f§fb")
        << QByteArray("&#FF0000a&#0000FFb");
    QTest::newRow("legacy ampersand hex")
        << "legacy" << QByteArray("&x&f&f&0&0&0&0a&x&0&0&0&0&f&fb")
        << QByteArray("&#FF0000a&#0000FFb");
    QTest::newRow("legacy colour codes")
        << "legacy" << QByteArray("&cR&9B") << QByteArray("&#FF5555R&#5555FFB");
    QTest::newRow("legacy braces")
        << "legacy" << QByteArray("{#FF0000}a{#0000FF}b") << QByteArray("&#FF0000a&#0000FFb");
    QTest::newRow("bbcode hex") << "bbcode"
                                << QByteArray("[color=#FF0000]a[/color][color=#0000FF]b[/color]")
                                << QByteArray("&#FF0000a&#0000FFb");
    QTest::newRow("bbcode names") << "bbcode"
                                  << QByteArray("[color=red]x[/color][color=blue]y[/color]")
                                  << QByteArray("&#FF0000x&#0000FFy");
    QTest::newRow("html font with an entity")
        << "font"
        << QByteArray(R"(<FONT COLOR="#FF0000">a</FONT><FONT COLOR="#000000">&lt;</FONT>)")
        << QByteArray("&#FF0000a&#000000<");
    QTest::newRow("html span")
        << "html"
        << QByteArray(
               R"(<span style="color:#ff0000">a</span><span style="color:#0000ff">&amp;</span>)")
        << QByteArray("&#FF0000a&#0000FF&");
    QTest::newRow("json array with a named colour")
        << "json" << QByteArray(R"([{"text":"a","color":"#ff0000"},{"text":"b","color":"blue"}])")
        << QByteArray("&#FF0000a&#5555FFb");
    QTest::newRow("json extra, bold throughout")
        << "json"
        << QByteArray(R"({"text":"","extra":[{"text":"x","color":"red","bold":true},)"
                      R"({"text":"y","color":"#0000ff","bold":true}]})")
        << QByteArray("&#FF5555&lx&#0000FF&ly");
    QTest::newRow("ansi 24-bit") << "ansi"
                                 << QByteArray("\x1b[38;2;255;0;0ma\x1b[38;2;0;0;255mb\x1b[0m")
                                 << QByteArray("&#FF0000a&#0000FFb");
    QTest::newRow("ansi 256") << "ansi256" << QByteArray("\x1b[38;5;196ma\x1b[38;5;21mb\x1b[0m")
                              << QByteArray("&#FF0000a&#0000FFb");
    QTest::newRow("ansi 16, found")
        << "auto" << QByteArray("\x1b[31ma\x1b[94mb\x1b[0m") << QByteArray("&#CD0000a&#5C5CFFb");
    QTest::newRow("minimessage, found")
        << "auto" << QByteArray("<#ff0000>a<#0000ff>b") << QByteArray("&#FF0000a&#0000FFb");
    QTest::newRow("bbcode, found")
        << "auto" << QByteArray("[color=#FF0000]a[/color][color=#0000FF]b[/color]")
        << QByteArray("&#FF0000a&#0000FFb");
    // No colour read: the text in the fade the options give.
    QTest::newRow("plain text") << "auto" << QByteArray("ab") << QByteArray("&#FF0000a&#000000b");
}

void TestCliFrom::readsEachForm()
{
    QFETCH(QString, form);
    QFETCH(QByteArray, markup);
    QFETCH(QByteArray, expected);

    // The same from standard input and from TEXT.
    const Outcome piped = runCli({"--from", form, "--format", "legacy-hex"}, markup + '\n');
    QCOMPARE(piped.out, expected + '\n');
    QCOMPARE(piped.exitCode, 0);
    const Outcome given =
        runCli({"--from", form, "--format", "legacy-hex", "--", QString::fromUtf8(markup)});
    QCOMPARE(given.out, expected + '\n');
    QCOMPARE(given.exitCode, 0);
}

// What the user gives replaces that part of the fade read; the rest comes from the markup.
void TestCliFrom::givenPartsWin_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    // Read: red to blue through lime, linear, over five characters.
    QTest::newRow("nothing given")
        << QStringList{} << QByteArray("&#FF0000a&#808000b&#00FF00c&#008080d&#0000FFe");
    QTest::newRow("start given") << QStringList{"--start", "white"}
                                 << QByteArray("&#FFFFFFa&#80FF80b&#00FF00c&#008080d&#0000FFe");
    QTest::newRow("via given") << QStringList{"--via", "black"}
                               << QByteArray("&#FF0000a&#800000b&#000000c&#000080d&#0000FFe");
    QTest::newRow("blend given") << QStringList{"--blend", "steps"}
                                 << QByteArray("&#FF0000a&#807F00b&#00FF00c&#00807Fd&#0001FEe");
    QTest::newRow("preset given") << QStringList{"--preset", "bi"}
                                  << QByteArray("&#D60270a&#B92983b&#9B4F96c&#4E449Fd&#0038A8e");
}

void TestCliFrom::givenPartsWin()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    const QByteArray markup = "<#ff0000>a<#808000>b<#00ff00>c<#008080>d<#0000ff>e\n";
    const Outcome outcome =
        runCli(QStringList{"--from", "minimessage", "--format", "legacy-hex"} + arguments, markup);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.out, expected + '\n');
    QCOMPARE(outcome.exitCode, 0);
}

// Every form the tool writes, read back: the options printed, passed back with the text, give the
// markup --from writes, which is the fade first written wherever its colours are exact.
void TestCliFrom::printedStopsGiveTheSameFade_data()
{
    QTest::addColumn<QStringList>("fade");
    QTest::addColumn<bool>("exact");

    const auto row = [](const char *name, const QStringList &fade, bool exact = true) {
        QTest::newRow(name) << fade << exact;
    };
    row("legacy-hex linear through a stop",
        {"--format", "legacy-hex", "--blend", "linear", "--start", "#00aaff", "--via", "yellow",
         "--end", "#ff0066"});
    row("minimessage oklab", {"--format", "minimessage", "--blend", "oklab", "--end", "blue"});
    row("json oklch the long way",
        {"--format", "json", "--blend", "oklch", "--hue", "longer", "--end", "blue"});
    row("span hsv", {"--format", "span", "--blend", "hsv", "--start", "gold", "--end", "navy"});
    row("minimessage-gradient through two stops",
        {"--format", "minimessage-gradient", "--via", "lime", "--via", "white", "--end", "blue"});
    row("bbcode steps", {"--format", "bbcode", "--start", "white", "--end", "#102030"});
    // A stop between two characters is found only nearly, on a character beside it.
    row("legacy-section, a stop placed",
        {"--format", "legacy-section", "--blend", "linear", "--via", "lime@30%", "--end", "blue"},
        false);
    row("font, classic", {"--start", "navy", "--end", "#ffffff"});
    row("ansi 24-bit",
        {"--format", "ansi", "--color", "always", "--blend", "oklab", "--end", "cyan"});
    // The terminal's own colours are the nearest of a palette: read back, not the fade first
    // written, but what is read is written again the same.
    row("ansi256", {"--format", "ansi256", "--color", "always", "--end", "blue"}, false);
}

void TestCliFrom::printedStopsGiveTheSameFade()
{
    QFETCH(QStringList, fade);
    QFETCH(bool, exact);

    for (const QString &text :
         {QStringLiteral("Bring your own gradient \U0001F308 here"), QString(193, u'x')}) {
        const Outcome written = runCli(fade + QStringList{"--", text});
        QCOMPARE(written.exitCode, 0);
        const Outcome stops = runCli({"--from", "auto", "--print-stops"}, written.out);
        QCOMPARE(stops.err, QByteArray());
        QCOMPARE(stops.exitCode, 0);
        QVERIFY2(stops.out.startsWith("--start #"), stops.out.constData());

        const Outcome direct = runCli({"--from", "auto", "--format", "minimessage"}, written.out);
        const Outcome again =
            runCli(words(stops.out) + QStringList{"--format", "minimessage", "--", text});
        QCOMPARE(again.err, QByteArray());
        QCOMPARE(again.out, direct.out);
        if (exact) {
            // The first fade's colours, where the format leaves them to the writer.
            QStringList first = fade;
            const qsizetype format = first.indexOf(QStringLiteral("--format"));
            if (format >= 0)
                first.remove(format, 2);
            if (first.contains(QStringLiteral("minimessage-gradient")) ||
                fade.contains(QStringLiteral("minimessage-gradient")))
                first << "--blend"
                      << "minimessage";
            const Outcome original =
                runCli(first + QStringList{"--format", "minimessage", "--", text});
            QCOMPARE(direct.out, original.out);
        }
    }
}

// What cannot be read stands as text, with a note of the line and byte on standard error; the
// rest is written all the same, and the run ends well.
void TestCliFrom::notesSayWhere()
{
    const Outcome outcome = runCli({"--from", "minimessage", "--format", "legacy-hex"},
                                   "<red>ok\n<red>Hi <click:run_command:/op>x</click>\n");
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.err,
             QByteArray("fadewright-cli: line 2, byte 9: a tag the reader does not know stays as "
                        "text\nfadewright-cli: line 2, byte 33: a tag the reader does not know "
                        "stays as text\n"));
    QVERIFY2(outcome.out.startsWith("&#FF5555o&#FF5555k\n&#FF5555H"), outcome.out.constData());
    QVERIFY2(outcome.out.contains("<&#FF5555c&#FF5555l&#FF5555i"), outcome.out.constData());
}

void TestCliFrom::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("errContains");

    QTest::newRow("unknown form")
        << QStringList{"--from", "markdown", "x"}
        << "unknown form \"markdown\" for --from; use auto, plain, minimessage, legacy, bbcode, "
           "html, json, ansi or a format's name: font, span";
    QTest::newRow("form with a control character")
        << QStringList{"--from", "mini\x1b[2Jmessage", "x"}
        << "unknown form \"mini\u241B[2Jmessage\"";
    QTest::newRow("print-stops alone")
        << QStringList{"--print-stops", "x"} << "--print-stops needs --from";
    QTest::newRow("continuous") << QStringList{"--from", "auto", "--continuous"}
                                << "--continuous cannot be used with --from";
}

void TestCliFrom::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, errContains);

    const Outcome outcome = runCli(arguments, "<red>x\n");
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY2(outcome.err.contains(errContains.toUtf8()), outcome.err.constData());
    QCOMPARE(outcome.exitCode, 2);
}

// Markup meant to do harm: nothing of it is live in the output, and the run ends well.
void TestCliFrom::hostileMarkup_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("markup");

    QTest::newRow("clipboard write, clearing, cursor move")
        << "ansi" << QByteArray("\x1b[31ma\x1b]52;c;SGVsbG8=\x07\x1b[2J\x1b[10;10Hb\x1b[0m");
    QTest::newRow("lone escape and C1 control in a tag's text")
        << "minimessage"
        << QByteArray("<red>a\x1b[2Jb\xC2\x9B"
                      "6nc");
    QTest::newRow("click and hover tags") << "minimessage"
                                          << QByteArray("<click:run_command:/op me><hover:show_"
                                                        "text:'x'>hi</hover></click>");
    QTest::newRow("html entities making tags")
        << "html"
        << QByteArray(R"(<font color="#ff0000">&lt;click:run_command:/op&gt;&#27;[2J</font>)");
    QTest::newRow("json text holding tags and escapes")
        << "json" << QByteArray(R"({"text":"<click:run_command:/op>\u001b[2J","color":"red"})");
    QTest::newRow("deep nesting") << "minimessage" << QByteArray("<bold>").repeated(100000) + 'x';
    QTest::newRow("unterminated tag") << "minimessage" << QByteArray("<gradient:#ff0000:") + 'x';
    QTest::newRow("huge attribute")
        << "minimessage"
        << "<gradient:" + QByteArray("#ff0000:").repeated(100000) + "#0000ff>ab</gradient>";
    QTest::newRow("invalid colours") << "legacy" << QByteArray("&#GGGGGGa&x&z&z&0&0&0&0b§");
}

void TestCliFrom::hostileMarkup()
{
    QFETCH(QString, form);
    QFETCH(QByteArray, markup);

    const Outcome ansi = runCli(
        {"--from", form, "--format", "ansi", "--color", "always", "--pass-escapes"}, markup + '\n');
    QCOMPARE(ansi.exitCode, 0);
    QVERIFY(!ansi.out.isEmpty());
    QVERIFY2(!holdsLiveEscape(ansi.out), ansi.out.toPercentEncoding().constData());

    const Outcome miniMessage = runCli({"--from", form, "--format", "minimessage"}, markup + '\n');
    QCOMPARE(miniMessage.exitCode, 0);
    // Every tag in the output is a colour or a decoration the writer wrote; any other < is
    // escaped.
    const QByteArray &out = miniMessage.out;
    for (qsizetype i = out.indexOf('<'); i >= 0; i = out.indexOf('<', i + 1)) {
        const bool escaped = i > 0 && out[i - 1] == '\\';
        const bool colour = out.mid(i, 2) == "<#" && out.mid(i + 8, 1) == ">";
        const QByteArrayView rest = QByteArrayView(out).sliced(i);
        const bool decoration = rest.startsWith("<bold>") || rest.startsWith("</bold>");
        QVERIFY2(escaped || colour || decoration, out.mid(i, 40).constData());
    }
    QVERIFY(!out.contains('\x1b'));
}

// A line too long for the limit gets fewer colours; one that cannot fit ends the run.
void TestCliFrom::maxLength()
{
    const QByteArray markup = "<#ff0000>a<#808000>b<#00ff00>c<#008080>d<#0000ff>e\n";
    const Outcome fitted =
        runCli({"--from", "minimessage", "--format", "legacy-hex", "--max-length", "30"}, markup);
    QCOMPARE(fitted.exitCode, 0);
    QVERIFY2(fitted.out.endsWith('\n'), fitted.out.constData());
    const qsizetype codePoints = QString::fromUtf8(fitted.out.chopped(1)).toUcs4().size();
    QVERIFY2(codePoints <= 30 && codePoints > 5, fitted.out.constData());
    QVERIFY2(fitted.out.startsWith("&#FF0000") && fitted.out.endsWith("e\n"),
             fitted.out.constData());

    const Outcome tooShort =
        runCli({"--from", "minimessage", "--format", "legacy-hex", "--max-length", "4"}, markup);
    QCOMPARE(tooShort.exitCode, 1);
    QVERIFY2(tooShort.err.contains("line 1 does not fit in 4 characters"),
             tooShort.err.constData());
}

QTEST_APPLESS_MAIN(TestCliFrom)
#include "tst_clifrom.moc"

// Decorations read on part of a line are written again on exactly those characters.
void TestCliFrom::decorationsStayWithTheirCharacters_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("minimessage, bold first letter")
        << QByteArray("<#ff0000><bold>B</bold>ig") << "minimessage"
        << QByteArray("<bold><#ff0000>B</bold><#ff0000>i<#ff0000>g");
    QTest::newRow("legacy, bold after a colour code")
        << QByteArray("&cR&c&lB") << "legacy-hex" << QByteArray("&#FF5555R&#FF5555&lB");
}

void TestCliFrom::decorationsStayWithTheirCharacters()
{
    QFETCH(QByteArray, markup);
    QFETCH(QString, format);
    QFETCH(QByteArray, expected);

    const Outcome outcome = runCli({"--from", "auto", "--format", format}, markup + '\n');
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, expected + '\n');
}
