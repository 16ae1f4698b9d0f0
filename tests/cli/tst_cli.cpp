/*
 * Runs the command-line tool as a child process and checks its exact standard output, what its
 * standard error holds and its exit status. Most cases are rows of run_data, fed through runCli,
 * or through a shell for arguments that cannot be UTF-8. The other tests need conditions a row
 * cannot express: a terminal from script(1) or a pseudo-terminal, a standard output that is full,
 * closed or a pipe of the test's own, input too large for memory, and a settings file of saved
 * gradients. LineReader is also driven directly on a temporary file that is rewritten between
 * check() and nextLine(), and rewrites_data gives the same rewrites to that test and to the one
 * through the tool. initTestCase must run first: it points XDG_CONFIG_HOME at a temporary folder
 * that each child inherits.
 */
#include "cli/linereader.h"
#include "tests/support/unicodecases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// What one run of the tool left behind. A default Outcome (empty streams, exit code -1) is what
// finish returns when the process did not start or did not exit normally, so a crash or a kill by
// a signal fails any row that expects a real exit code.
struct Outcome
{
    QByteArray out;
    QByteArray err;
    // -1 is never a status the tool's rows expect (0, 1 or 2), so it cannot be mistaken for a
    // genuine result.
    int exitCode = -1;
};

// Shared end of every QProcess run: feeds the input, signals end of input, waits with QProcess's
// default timeouts and collects both streams whole after the exit. The caller must already have
// called start(); settings such as setStandardInputFile or setStandardOutputFile made before
// start() stay in force here.
Outcome finish(QProcess &process, const QByteArray &input)
{
    if (!process.waitForStarted())
        return {};
    // An empty input writes nothing, so a test whose standard input was redirected to a file, or
    // which gives TEXT, sends no bytes into the child.
    if (!input.isEmpty())
        process.write(input);
    // Without this the child's standard input never reaches its end, and a tool that reads lines
    // would wait until waitForFinished times out.
    process.closeWriteChannel();
    // A child killed by a signal, SIGPIPE included, gives CrashExit and so the default Outcome;
    // only a normal exit yields real streams and a real exit code.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode()};
}

// Starts the tool itself with the given arguments, no shell in between. Arguments go through
// QString, so each one reaches the tool as UTF-8.
Outcome runCli(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(FADEWRIGHT_CLI), arguments);
    return finish(process, input);
}

// Arguments that are not valid UTF-8 cannot pass through QString, so a shell builds them.
Outcome runCliFromShell(const QString &script)
{
    // With sh -c, the word after the script becomes $0, so a script can run the tool as "$0" and
    // build its arguments with printf. exec hands the shell's process to the tool, so the exit
    // status read back is the tool's own.
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), script, QStringLiteral(FADEWRIGHT_CLI)});
    return finish(process, {});
}

// The expected markup for TEXT "ab" with every option at its default: the first character in the
// start colour and the last in the end colour. Many rows append '\n' or wrap it in FACE and SIZE
// tags.
const QByteArray redToBlackAb = R"(<FONT COLOR="#FF0000">a</FONT><FONT COLOR="#000000">b</FONT>)";

// Lines of 99 bytes that differ from each other, so that a line handed out can be told from its
// neighbours.
QByteArray numberedLines(int count)
{
    // Each line is an 8-digit zero-padded index, 91 'x' and a newline, so 100 bytes; 4000 lines
    // make 400000 bytes, and line n starts at byte 100 × n.
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(i).rightJustified(8, '0') + QByteArray(91, 'x') + '\n';
    return text;
}

// Opens the existing file and truncates it in place rather than replacing it, so a stream already
// open on the path reads the new bytes, and a shorter content leaves no old tail behind. Returns
// false if the open fails or the write is short.
bool rewrite(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

// A temporary file holding contents, open for reading as a C stream; input() is null when it
// could not be written or opened.
class WrittenFile
{
public:
    // The QTemporaryFile creates and opens the file; on a failed open or a short write, m_input
    // stays null and input() tells the caller so.
    explicit WrittenFile(const QByteArray &contents)
    {
        if (!m_file.open() || m_file.write(contents) != contents.size())
            return;
        // Closing flushes the written bytes to disk before fopen reopens the same path, so the C
        // stream sees all of them; the temporary file still exists and is removed only when m_file
        // is destroyed.
        m_file.close();
        m_input.reset(std::fopen(QFile::encodeName(m_file.fileName()).constData(), "rb"));
    }
    QString fileName() const { return m_file.fileName(); }
    std::FILE *input() const { return m_input.get(); }

private:
    // Declared before m_input, so it is destroyed after it: the stream is closed before the file
    // is deleted.
    QTemporaryFile m_file;
    // unique_ptr calls its deleter only on a non-null pointer, so fclose never receives null when
    // the fopen failed.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> m_input{nullptr, std::fclose};
};

// Closes a descriptor of the test's own on every way out of a test function.
struct Descriptor
{
    // -1 means that there is nothing to close; a test hands a descriptor away by swapping in -1,
    // as with std::exchange, so the destructor never closes it twice.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// One read from a pipe: the bytes appended, 0 at its end, -1 on an error or when nothing has
// come for half a minute, which only a tool that hangs takes.
qsizetype readSome(int fd, QByteArray &into)
{
    // Waits up to 30000 ms for data or end of file. poll returns 0 on a timeout and -1 on an
    // error, so anything but 1 gives -1 without reading.
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 30000) != 1)
        return -1;
    char block[65536];
    // A read of 0 means that every write end of the pipe is closed, which happens only once the
    // test has closed its own copy and the child has exited.
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got > 0)
        into.append(block, qsizetype(got));
    return got;
}

} // namespace

// QTest runs the private slots in their declared order, and each slot with a _data partner once
// per row of that table.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void run_data();
    void run();
    void invalidArgument_data();
    void invalidArgument();
    void help_data();
    void help();
    void presetSampleOnATerminal();
    void colorWhen_data();
    void colorWhen();
    void writeFailure_data();
    void writeFailure();
    void largeInput_data();
    void largeInput();
    void continuousIsOneFade_data();
    void continuousIsOneFade();
    void readerClosesEarly_data();
    void readerClosesEarly();
    void characters_data();
    void characters();
    void closedStandardDescriptor_data();
    void closedStandardDescriptor();
    void readerSeesChange_data();
    void readerSeesChange();
    void heldInputStaysAsChecked();
    void inputChangedBetweenPasses_data();
    void inputChangedBetweenPasses();
    void endOfInputOnATerminal_data();
    void endOfInputOnATerminal();
    void savedGradients_data();
    void savedGradients();
    void savedGradientsFileStaysAsItIs();

private:
    // Static and outside the slots, so QTest never runs it as a test; two data functions call it
    // to share one table of rewrites.
    static void rewrites_data();
    // The settings folder every run of the tool sees, never the user's own.
    QTemporaryDir m_config;
};

// Runs before every other test, so no child ever sees the user's real settings folder.
void TestCli::initTestCase()
{
    // Checked first: with no valid folder, the environment variable would point at nothing and the
    // settings tests would be meaningless.
    QVERIFY(m_config.isValid());
    // Set in the test's own environment, which each QProcess passes on to its child unless told
    // otherwise; colorWhen starts from systemEnvironment(), which reads this same environment.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

// Each row gives the arguments, the bytes on standard input, the exact expected standard output, a
// text standard error must contain (empty: standard error must be empty) and the exit status. In
// the rows, 0 is success, 1 is input the tool refuses or cannot fit, and 2 is a refused option.
void TestCli::run_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expectedOut");
    QTest::addColumn<QString>("errContains");
    QTest::addColumn<int>("exitCode");

    // Text on the command line.
    QTest::newRow("defaults fade red to black")
        << QStringList{"ab"} << QByteArray() << redToBlackAb + '\n'
        << QString() << 0;
    // The space carries the end colour, so a line of one character still shows both ends of the
    // fade.
    QTest::newRow("one character gets a space")
        << QStringList{"A"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FF0000">A</FONT><FONT COLOR="#000000"> </FONT>)"
                      "\n")
        << QString() << 0;
    // Input colours are taken with or without # and in any letter case; the markup always writes
    // six upper-case hex digits after #.
    QTest::newRow("hex colours with and without #, any case")
        << QStringList{"--start", "#00fF7f", "--end", "aBcDeF", "ab"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#00FF7F">a</FONT><FONT COLOR="#ABCDEF">b</FONT>)"
                      "\n")
        << QString() << 0;
    QTest::newRow("SVG colour names in any case")
        << QStringList{"--start", "navy", "--end", "LightGoldenrodYellow", "ab"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#000080">a</FONT><FONT COLOR="#FAFAD2">b</FONT>)"
                      "\n")
        << QString() << 0;
    QTest::newRow("option=value form")
        << QStringList{"--start=white", "--end=#000000", "ab"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FFFFFF">a</FONT><FONT COLOR="#000000">b</FONT>)"
                      "\n")
        << QString() << 0;
    // Each of the two code points is one character here, so the two colours fall one on each, even
    // though the emoji takes two UTF-16 units.
    QTest::newRow("emoji beside Devanagari stays whole")
        << QStringList{QStringLiteral("क😀")} << QByteArray()
        << QStringLiteral("<FONT COLOR=\"#FF0000\">क</FONT><FONT COLOR=\"#000000\">😀</FONT>\n")
               .toUtf8()
        << QString() << 0;
    // FACE is the outer tag and SIZE the inner one, closed in the reverse order after the fade.
    QTest::newRow("face outside size")
        << QStringList{"--size", "+1", "--face", "Times New Roman", "ab"} << QByteArray()
        << R"(<FONT FACE="Times New Roman"><FONT SIZE="+1">)" + redToBlackAb + "</FONT></FONT>\n"
        << QString() << 0;
    // An empty value still counts as given, so both tags are written with empty attributes.
    QTest::newRow("empty face and size still wrap")
        << QStringList{"--face", "", "--size=", "ab"} << QByteArray()
        << R"(<FONT FACE=""><FONT SIZE="">)" + redToBlackAb + "</FONT></FONT>\n"
        << QString() << 0;
    QTest::newRow("no quotation marks around colours")
        << QStringList{"--no-quote", "ab"} << QByteArray()
        << QByteArray("<FONT COLOR=#FF0000>a</FONT><FONT COLOR=#000000>b</FONT>\n") << QString()
        << 0;
    QTest::newRow("text after -- may begin with a dash")
        << QStringList{"--", "-x"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FF0000">-</FONT><FONT COLOR="#000000">x</FONT>)"
                      "\n")
        << QString() << 0;
    // The font format writes < and & as they are; the span row further down escapes them.
    QTest::newRow("markup characters are not escaped")
        << QStringList{"<&"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FF0000"><</FONT><FONT COLOR="#000000">&</FONT>)"
                      "\n")
        << QString() << 0;
    QTest::newRow("emoji with skin tone stays whole, UTF-8 out")
        << QStringList{QStringLiteral("👍🏽")} << QByteArray()
        << QStringLiteral(
               "<FONT COLOR=\"#FF0000\">👍🏽</FONT><FONT COLOR=\"#000000\"> </FONT>\n")
               .toUtf8()
        << QString() << 0;
    // The second --start replaces the first, so the output equals the default red-to-black row.
    QTest::newRow("later option wins") << QStringList{"--start", "blue", "--start", "red", "ab"}
                                       << QByteArray() << redToBlackAb + '\n'
                                       << QString() << 0;
    // With TEXT given, standard input is never read, so "zz" leaves no trace in the output.
    QTest::newRow("text given, standard input ignored")
        << QStringList{"ab"} << QByteArray("zz\n") << redToBlackAb + '\n'
        << QString() << 0;
    QTest::newRow("version") << QStringList{"--version"} << QByteArray()
                             << QByteArray("fadewright-cli 1.52\n") << QString() << 0;
    QTest::newRow("version, short") << QStringList{"-v"} << QByteArray()
                                    << QByteArray("fadewright-cli 1.52\n") << QString() << 0;

    // Lines from standard input.
    QTest::newRow("each line on its own, empty line stays empty")
        << QStringList{} << QByteArray("ab\n\nab\n") << redToBlackAb + "\n\n" + redToBlackAb + '\n'
        << QString() << 0;
    // A last line without its newline is still written, and the output adds the newline it lacked.
    QTest::newRow("last line without a newline")
        << QStringList{} << QByteArray("ab\nab") << redToBlackAb + '\n' + redToBlackAb + '\n'
        << QString() << 0;
    // CR before LF is dropped as part of the line end; the output ends each line with LF alone.
    QTest::newRow("CR LF line ends")
        << QStringList{} << QByteArray("ab\r\nab\r\n") << redToBlackAb + '\n' + redToBlackAb + '\n'
        << QString() << 0;
    // A blank line gives a blank line of output, without markup or the one-character space.
    QTest::newRow("a lone newline is one empty line")
        << QStringList{} << QByteArray("\n") << QByteArray("\n") << QString() << 0;
    // Empty standard input gives empty output and exit 0, not an error.
    QTest::newRow("no input, no output")
        << QStringList{} << QByteArray() << QByteArray() << QString() << 0;
    // The three bytes are the UTF-8 form of the byte-order mark; at the very start of the input
    // they are removed before the first line is faded.
    QTest::newRow("byte-order mark at the start is dropped") << QStringList{}
                                                             << QByteArray("\xEF\xBB\xBF"
                                                                           "ab\n")
                                                             << redToBlackAb + '\n'
                                                             << QString() << 0;
    // With --end red the start and end are the same colour; the face tag is written around each
    // line again, not once around the whole input.
    QTest::newRow("options apply to every line")
        << QStringList{"--no-quote", "--face", "X", "--end", "red"} << QByteArray("ab\nab\n")
        << QByteArray("<FONT FACE=\"X\"><FONT COLOR=#FF0000>a</FONT><FONT "
                      "COLOR=#FF0000>b</FONT></FONT>\n")
               .repeated(2)
        << QString() << 0;
    // The letter and its combining accent form one character, so the line counts as one character
    // and gets the trailing space in the end colour.
    QTest::newRow("combining accent read from input stays whole")
        << QStringList{} << QStringLiteral("e\u0301\n").toUtf8()
        << QStringLiteral("<FONT COLOR=\"#FF0000\">e\u0301</FONT><FONT COLOR=\"#000000\"> "
                          "</FONT>\n")
               .toUtf8()
        << QString() << 0;

    // Formats, blends and stops.
    QTest::newRow("span, escaped, face and size")
        << QStringList{"--format", "span", "--face", "Arial", "--size", "14px", "<b"}
        << QByteArray()
        << QByteArray(
               R"(<span style="font-family:'Arial';font-size:14px">)"
               R"(<span style="color:#ff0000">&lt;</span><span style="color:#000000">b</span>)"
               "</span>\n")
        << QString() << 0;
    // --format=bbcode works the same as the two-word form; bbcode writes the colour as upper-case
    // hex.
    QTest::newRow("bbcode") << QStringList{"--format=bbcode", "ab"} << QByteArray()
                            << QByteArray("[color=#FF0000]a[/color][color=#000000]b[/color]\n")
                            << QString() << 0;
    // Each character gets the ANSI 24-bit foreground sequence for its colour, and each non-empty
    // line ends with the reset; the empty line stays empty, without a reset.
    QTest::newRow("ansi ends every line with a reset")
        << QStringList{"--format", "ansi", "--color", "always"} << QByteArray("ab\n\nab\n")
        << QByteArray("\x1b[38;2;255;0;0ma\x1b[38;2;0;0;0mb\x1b[0m\n\n"
                      "\x1b[38;2;255;0;0ma\x1b[38;2;0;0;0mb\x1b[0m\n")
        << QString() << 0;
    // The 256-colour form writes a palette index per character instead of three components, with
    // the same reset at each line end.
    QTest::newRow("ansi256 and ansi16 end every line with a reset")
        << QStringList{"--format", "ansi256", "--end", "blue", "--color=always"}
        << QByteArray("ab\n\nab\n")
        << QByteArray("\x1b[38;5;196ma\x1b[38;5;21mb\x1b[0m\n\n"
                      "\x1b[38;5;196ma\x1b[38;5;21mb\x1b[0m\n")
        << QString() << 0;
    QTest::newRow("ansi16") << QStringList{"--format", "ansi16", "--color", "always",
                                           "--end",    "blue",   "abc"}
                            << QByteArray() << QByteArray("\x1b[91ma\x1b[35mb\x1b[34mc\x1b[0m\n")
                            << QString() << 0;
    // The incoming bold and reset sequences pass through unchanged; after the other program's
    // reset, the tool writes its own colour again before b.
    QTest::newRow("ansi keeps another program's colours whole and gives its own again")
        << QStringList{"--format", "ansi", "--color", "always", "--end", "blue"}
        << QByteArray("\x1b[1ma\x1b[0mb\n")
        << QByteArray("\x1b[1m\x1b[38;2;255;0;0ma\x1b[0m\x1b[38;2;0;0;255mb\x1b[0m\n") << QString()
        << 0;
    // Five characters in all, a to e, spread over positions 0 to 4 of one linear fade from red to
    // blue. c sits at 2/4: 255 × 0.5 = 127.5 rounds to 80 hex for both red and blue. b at 1/4: red
    // 255 × 0.75 = 191.25 gives BF, blue 63.75 gives 40. The blank line and the CR LF count as no
    // characters, and the lone c gets no space.
    QTest::newRow("continuous: one fade over every line, no space after one character")
        << QStringList{"--continuous", "--format", "legacy-hex", "--blend",
                       "linear",       "--end",    "blue"}
        << QByteArray("ab\n\nc\r\nde")
        << QByteArray("&#FF0000a&#BF0040b\n\n&#800080c\n&#4000BFd&#0000FFe\n") << QString() << 0;
    // Three characters over one fade, so b at the half-way point gets 800080; the byte-order mark
    // is dropped, and the blank line becomes an empty JSON array.
    QTest::newRow("continuous: json keeps an empty array for an empty line")
        << QStringList{"--continuous", "--format", "json", "--blend", "linear", "--end", "blue"}
        << QByteArray("\xEF\xBB\xBF"
                      "ab\n\nc\n")
        << QByteArray(R"([{"text":"a","color":"#ff0000"},{"text":"b","color":"#800080"}])"
                      "\n[]\n"
                      R"([{"text":"c","color":"#0000ff"}])"
                      "\n")
        << QString() << 0;
    // Only x counts as a character, so it takes the start colour; the blank lines around it stay
    // blank.
    QTest::newRow("continuous: one character in all has the start colour")
        << QStringList{"--continuous", "--format", "legacy-hex"} << QByteArray("\nx\n\n")
        << QByteArray("\n&#FF0000x\n\n") << QString() << 0;
    // Only a and b count, so a takes the start colour and b the end colour; the bold sequence
    // after a passes through and is followed by the line's reset.
    QTest::newRow("continuous: escape sequences count as no character on a terminal")
        << QStringList{"--continuous", "--format", "ansi",  "--color", "always",
                       "--blend",      "linear",   "--end", "blue"}
        << QByteArray("a\x1b[1m\nb")
        << QByteArray("\x1b[38;2;255;0;0ma\x1b[1m\x1b[0m\n\x1b[38;2;0;0;255mb\x1b[0m\n")
        << QString() << 0;
    // Without --pass-escapes, the escape and bell bytes of an OSC 52 sequence become their visible
    // control-picture symbols, so the terminal receives no control sequence; merged, one colour
    // covers the whole line.
    QTest::newRow("ansi: an OSC 52 clipboard write shows as symbols")
        << QStringList{"--format", "ansi", "--color", "always", "--end", "red", "--merge"}
        << QByteArray("A\x1b]52;c;aGVsbG8=\x07"
                      "B\n")
        << QStringLiteral("\x1b[38;2;255;0;0mA\u241B]52;c;aGVsbG8=\u2407"
                          "B\x1b[0m\n")
               .toUtf8()
        << QString() << 0;
    // The sequence is written raw, and the colour is given again after it, since the passed
    // sequence sits between A and B.
    QTest::newRow("ansi: --pass-escapes lets it through")
        << QStringList{"--format", "ansi", "--color", "always",
                       "--end",    "red",  "--merge", "--pass-escapes"}
        << QByteArray("A\x1b]52;c;aGVsbG8=\x07"
                      "B\n")
        << QByteArray("\x1b[38;2;255;0;0mA\x1b]52;c;aGVsbG8=\x07\x1b[38;2;255;0;0mB\x1b[0m\n")
        << QString() << 0;
    // With TEXT, --continuous changes nothing: the single character still gets the trailing space.
    QTest::newRow("continuous with TEXT: as without")
        << QStringList{"--continuous", "A"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FF0000">A</FONT><FONT COLOR="#000000"> </FONT>)"
                      "\n")
        << QString() << 0;
    // Each colour code is 8 characters and each letter 1, so 8 + 1 + 8 + 1 = 18 fits a limit of 18
    // exactly.
    QTest::newRow("max-length: a fade that fits is written whole")
        << QStringList{"--format", "legacy-hex", "--max-length", "18", "ab"} << QByteArray()
        << QByteArray("&#FF0000a&#000000b\n") << QString() << 0;
    // Two codes need 18 > 17, so the tool writes one colour: 8 + 2 = 10 characters. The end colour
    // is set close to the start colour, and that is the only case the row covers.
    QTest::newRow("max-length: one colour where two do not fit")
        << QStringList{"--format", "legacy-hex", "--max-length", "17", "--end", "#FE0000", "ab"}
        << QByteArray() << QByteArray("&#FF0000ab\n") << QString() << 0;
    // Each input line is fitted on its own: ab in one colour is 10 characters and abcd 12, both
    // within 12. --verbose reports only for the line that had to give up colours.
    QTest::newRow("max-length: each line on its own, told with --verbose")
        << QStringList{"--format",  "legacy-hex", "--max-length", "12",
                       "--verbose", "--end",      "#FE0000"}
        << QByteArray("ab\nabcd\n") << QByteArray("&#FF0000ab\n&#FF0000abcd\n")
        << QStringLiteral("line 2: 12 characters in 1 colour, largest difference from the full "
                          "fade 0.0000 (OKLab \u0394E)")
        << 0;
    // abcde needs 8 + 5 = 13 characters even in one colour; the first line is already written when
    // the second fails, the third is never written, and the exit status is 1.
    QTest::newRow("max-length: a line that cannot fit ends the run after the lines before it")
        << QStringList{"--format", "legacy-hex", "--max-length", "12"}
        << QByteArray("ab\nabcde\nab\n") << QByteArray("&#FF0000ab\n")
        << "line 2 does not fit in 12 characters, even in one colour: it needs 13" << 1;
    // Even one colour needs the 22-character opening tag, the 3 letters and the 7-character
    // closing tag: 32 characters. Nothing is written.
    QTest::newRow("max-length: TEXT is line 1")
        << QStringList{"--max-length", "20", "abc"} << QByteArray() << QByteArray()
        << "line 1 does not fit in 20 characters, even in one colour: it needs 32" << 1;
    // Each accented letter is two bytes of UTF-8 but counts as one character; in a pipe ansi
    // writes the text uncoloured, so 3 letters fit a limit of 3 and 4 do not.
    QTest::newRow("max-length: plain text counted in code points")
        << QStringList{"--format", "ansi", "--max-length", "3"}
        << QStringLiteral("\u00E9\u00E9\u00E9\n\u00E9\u00E9\u00E9\u00E9\n").toUtf8()
        << QStringLiteral("\u00E9\u00E9\u00E9\n").toUtf8()
        << "line 2 does not fit in 3 characters, even in one colour: it needs 4" << 1;
    // All the stops go into one gradient tag in order; < in the text is escaped with a backslash,
    // and the italic tag comes before the gradient.
    QTest::newRow("minimessage-gradient: the stops in one tag")
        << QStringList{"--format", "minimessage-gradient",
                       "--via",    "lime",
                       "--end",    "blue",
                       "--italic", "a<b"}
        << QByteArray()
        << QByteArray("<italic><gradient:#ff0000:#00ff00:#0000ff>a\\<b</gradient>\n") << QString()
        << 0;
    QTest::newRow("minimessage-gradient: a preset, the blend given as it is")
        << QStringList{"--format", "minimessage-gradient", "--preset", "bi",
                       "--blend",  "minimessage",          "hi"}
        << QByteArray() << QByteArray("<gradient:#d60270:#9b4f96:#0038a8>hi</gradient>\n")
        << QString() << 0;
    // The phase follows the colours in the tag; the value starting with a dash is still read as
    // the value of --phase, not as an option.
    QTest::newRow("minimessage-gradient: the phase last in the tag, a value with a dash")
        << QStringList{"--format", "minimessage-gradient", "--end", "blue", "--phase", "-0.5", "hi"}
        << QByteArray() << QByteArray("<gradient:#ff0000:#0000ff:-0.5>hi</gradient>\n") << QString()
        << 0;
    // With phase 0.5 the fade wraps: a and c both get the red-blue midpoint and b the end colour.
    QTest::newRow("phase without --blend: the minimessage blend, wrapping round")
        << QStringList{"--phase", "0.5", "--end", "blue", "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#800080a&#0000FFb&#800080c\n") << QString() << 0;
    // A gradient tag cannot be split into smaller colour runs, so a line either fits with its
    // whole tag or fails; the first line is written before the second fails.
    QTest::newRow("minimessage-gradient: fits a length whole or not at all")
        << QStringList{"--format", "minimessage-gradient", "--max-length", "40"}
        << QByteArray("hi\nhello world\n")
        << QByteArray("<gradient:#ff0000:#000000>hi</gradient>\n")
        << "line 2 does not fit in 40 characters" << 1;
    // The decoration tags wrap the colour tag and close in the reverse order.
    QTest::newRow("decorations in bbcode")
        << QStringList{"--format", "bbcode", "--bold",  "--underline",
                       "--end",    "red",    "--merge", "ab"}
        << QByteArray() << QByteArray("[b][u][color=#FF0000]ab[/color][/u][/b]\n") << QString()
        << 0;
    // Every decoration code is written again after each character's colour code.
    QTest::newRow("decorations in legacy-ampersand, every code")
        << QStringList{"--format", "legacy-ampersand", "--obfuscated", "--italic", "ab"}
        << QByteArray() << QByteArray("&x&f&f&0&0&0&0&o&ka&x&0&0&0&0&0&0&o&kb\n") << QString() << 0;
    // In a pipe with --color auto nothing is coloured, and the strikethrough is dropped along with
    // the colour.
    QTest::newRow("decorations on a terminal, none without colour")
        << QStringList{"--format", "ansi", "--strikethrough"} << QByteArray("ab\n")
        << QByteArray("ab\n") << QString() << 0;
    // Uncoloured, the bytes pass through as they came: the byte-order mark, CR LF, a lone CR and
    // the missing last newline all stay.
    QTest::newRow("ansi into a pipe: the input as it came, line ends and mark included")
        << QStringList{"--format", "ansi"}
        << QByteArray("\xEF\xBB\xBF"
                      "ab\r\n\ncd\nx\r")
        << QByteArray("\xEF\xBB\xBF"
                      "ab\r\n\ncd\nx\r")
        << QString() << 0;
    // The escape sequence in the input also stays as it was, and no newline is added.
    QTest::newRow("ansi never coloured: a last line without its end stays so")
        << QStringList{"--format", "ansi256", "--color", "never"} << QByteArray("a\x1b[1mb")
        << QByteArray("a\x1b[1mb") << QString() << 0;
    // No space is added after one character, but TEXT still ends with a newline.
    QTest::newRow("ansi never coloured: one character gets no space")
        << QStringList{"--format", "ansi16", "--color", "never", "x"} << QByteArray()
        << QByteArray("x\n") << QString() << 0;
    // Uncoloured output still checks the whole input first: nothing is written, not even the valid
    // first line.
    QTest::newRow("ansi never coloured still refuses bad input")
        << QStringList{"--format", "ansi", "--color", "never"} << QByteArray("ok\n\xFF\n")
        << QByteArray() << "not valid UTF-8 (line 2)" << 1;
    // --color affects only the terminal formats; markup formats always write colours.
    QTest::newRow("markup formats have colour whatever --color says")
        << QStringList{"--color", "never", "ab"} << QByteArray() << redToBlackAb + '\n'
        << QString() << 0;
    QTest::newRow("minimessage, face and size ignored")
        << QStringList{"--format", "minimessage", "--face", "X", "--size", "3", "<\\"}
        << QByteArray() << QByteArray("<#ff0000>\\<<#000000>\\\\\n") << QString() << 0;
    QTest::newRow("legacy-hex") << QStringList{"--format", "legacy-hex", "ab"} << QByteArray()
                                << QByteArray("&#FF0000a&#000000b\n") << QString() << 0;
    // The section sign is two bytes in UTF-8, hence toUtf8(); each hex digit gets its own prefix,
    // as in the ampersand format.
    QTest::newRow("legacy-section")
        << QStringList{"--format", "legacy-section", "--end", "#0a0B0c", "ab"} << QByteArray()
        << QStringLiteral("\u00A7x\u00A7f\u00A7f\u00A70\u00A70\u00A70\u00A70a"
                          "\u00A7x\u00A70\u00A7a\u00A70\u00A7b\u00A70\u00A7cb\n")
               .toUtf8()
        << QString() << 0;
    // A colour code between the & and c keeps the text's "&c" from becoming a code in the output.
    QTest::newRow("legacy-ampersand, merged: codes in the text stay text")
        << QStringList{"--format", "legacy-ampersand", "--merge", "--end", "red", "&cd"}
        << QByteArray() << QByteArray("&x&f&f&0&0&0&0&&x&f&f&0&0&0&0cd\n") << QString() << 0;
    // The quotation mark is escaped by JSON; each input line gives one array, and an empty line
    // gives an empty one.
    QTest::newRow("json, one array per line, empty line an empty array")
        << QStringList{"--format", "json"} << QByteArray("a\"\n\n")
        << QByteArray(R"([{"text":"a","color":"#ff0000"},{"text":"\"","color":"#000000"}])"
                      "\n[]\n")
        << QString() << 0;
    // b sits half-way: green and blue go from 00 to FF, 255 × 0.5 = 127.5 rounds to 80.
    QTest::newRow("linear ends on the end colour")
        << QStringList{"--blend", "linear", "--end", "white", "abc"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FF0000">a</FONT><FONT COLOR="#FF8080">b</FONT>)"
                      R"(<FONT COLOR="#FFFFFF">c</FONT>)"
                      "\n")
        << QString() << 0;
    // The OKLab midpoint differs from the linear 800080 that a linear blend gives for the same
    // stops.
    QTest::newRow("oklab midpoint")
        << QStringList{"--blend", "oklab", "--end", "blue", "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FF0000a&#8C53A2b&#0000FFc\n") << QString() << 0;
    // Stops at 0, 1/2 and 1 over five characters: c lands on lime, and b and d are the midpoints
    // on each side.
    QTest::newRow("via makes the blend linear")
        << QStringList{"--via", "lime", "--end", "blue", "--format", "legacy-hex", "abcde"}
        << QByteArray() << QByteArray("&#FF0000a&#808000b&#00FF00c&#008080d&#0000FFe\n")
        << QString() << 0;
    // Four characters and four stops (start, two vias, end), so each character gets exactly one
    // stop.
    QTest::newRow("via, repeated, with oklab")
        << QStringList{"--via", "white", "--via",    "#000000",    "--blend", "oklab",
                       "--end", "white", "--format", "legacy-hex", "abcd"}
        << QByteArray() << QByteArray("&#FF0000a&#FFFFFFb&#000000c&#FFFFFFd\n") << QString() << 0;
    QTest::newRow("oklch, the short way from red to blue")
        << QStringList{"--blend", "oklch", "--end", "blue", "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FF0000a&#BA00C2b&#0000FFc\n") << QString() << 0;
    QTest::newRow("oklch, the long way from red to blue goes through green")
        << QStringList{"--blend", "oklch",    "--hue",      "longer", "--end",
                       "blue",    "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FF0000a&#009300b&#0000FFc\n") << QString() << 0;
    QTest::newRow("hsv, the short way from red to blue goes through magenta")
        << QStringList{"--blend", "hsv", "--end", "blue", "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FF0000a&#FF00FFb&#0000FFc\n") << QString() << 0;
    QTest::newRow("minimessage blend with a stop, where single precision rounds down")
        << QStringList{"--blend", "minimessage", "--via",      "lime",         "--end",
                       "blue",    "--format",    "legacy-hex", "abcdefghijklm"}
        << QByteArray()
        << QByteArray("&#FF0000a&#D52B00b&#AA5500c&#808000d&#55AA00e&#2BD500f&#00FF00g"
                      "&#00D52Ah&#00AA55i&#008080j&#0055AAk&#002AD5l&#0000FFm\n")
        << QString() << 0;
    // --hue is accepted with hsv, and the output equals the row without it.
    QTest::newRow("hue way has no say outside oklch")
        << QStringList{"--blend", "hsv",      "--hue",      "longer", "--end",
                       "blue",    "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FF0000a&#FF00FFb&#0000FFc\n") << QString() << 0;
    // b at 1/4 lands on lime; c at 1/2 is (0.5 − 0.25) / 0.75 = 1/3 of the way from lime to blue:
    // green 255 × 2/3 = 170 (AA), blue 85 (55).
    QTest::newRow("via at a position")
        << QStringList{"--via", "lime@25%", "--end", "blue", "--format", "legacy-hex", "abcde"}
        << QByteArray() << QByteArray("&#FF0000a&#00FF00b&#00AA55c&#0055AAd&#0000FFe\n")
        << QString() << 0;
    // The unpositioned lime sits half-way between its neighbours at 0% and 100%. At 0% the later
    // white replaces the red start, at 100% the later blue end replaces black, and d at 75% is
    // half-way from lime to black.
    QTest::newRow("via without a position spaced between positioned neighbours")
        << QStringList{"--via", "white@0%", "--via",    "lime",       "--via", "black@100%",
                       "--end", "blue",     "--format", "legacy-hex", "abcde"}
        << QByteArray() << QByteArray("&#FFFFFFa&#80FF80b&#00FF00c&#008000d&#0000FFe\n")
        << QString() << 0;
    // A position without % is taken as a percentage. b at 50% falls on the hard edge and takes
    // blue, the later stop there.
    QTest::newRow("via, two stops in one place make a hard edge, the later colour on it")
        << QStringList{"--via", "red@50",   "--via",      "blue@50%", "--end",
                       "blue",  "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FF0000a&#0000FFb&#0000FFc\n") << QString() << 0;
    QTest::newRow("via at a position, oklab meets it exactly")
        << QStringList{"--via", "lime@75%", "--blend",    "oklab", "--end",
                       "blue",  "--format", "legacy-hex", "abcde"}
        << QByteArray() << QByteArray("&#FF0000a&#E58700b&#B3C700c&#00FF00d&#0000FFe\n")
        << QString() << 0;
    // Five characters over the preset's three colours: c lands on the middle colour, and b and d
    // are half-way on each side.
    QTest::newRow("preset: its colours as stops, linear")
        << QStringList{"--preset", "bi", "--format", "legacy-hex", "abcde"} << QByteArray()
        << QByteArray("&#D60270a&#B92983b&#9B4F96c&#4E449Fd&#0038A8e\n") << QString() << 0;
    // Only the preset's first and last colours are replaced; its middle colour stays.
    QTest::newRow("preset: start and end given replace its ends")
        << QStringList{"--preset", "bi",       "--start",    "white", "--end",
                       "black",    "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FFFFFFa&#9B4F96b&#000000c\n") << QString() << 0;
    QTest::newRow("preset: stops given replace its stops, its blend given kept")
        << QStringList{"--preset", "pan",      "--via",      "black", "--blend",
                       "oklab",    "--format", "legacy-hex", "abc"}
        << QByteArray() << QByteArray("&#FF218Ca&#000000b&#21B1FFc\n") << QString() << 0;
    // Names are padded to a column of 11 characters; when standard output is not a terminal, no
    // colour strip is printed.
    QTest::newRow("preset list, not a terminal: no sample")
        << QStringList{"--list-presets"} << QByteArray()
        << QByteArray("rainbow    red, orange, yellow, green, blue, violet: #FF0000 #FF8000 "
                      "#FFFF00 #00FF00 #0080FF #8000FF\n"
                      "pride      the six-stripe rainbow flag: #E40303 #FF8C00 #FFED00 #008026 "
                      "#24408E #732982\n"
                      "trans      the transgender flag: #5BCEFA #F5A9B8 #FFFFFF #F5A9B8 #5BCEFA\n"
                      "bi         the bisexual flag: #D60270 #9B4F96 #0038A8\n"
                      "pan        the pansexual flag: #FF218C #FFD800 #21B1FF\n"
                      "lesbian    the seven-stripe lesbian flag: #D52D00 #EF7627 #FF9A56 #FFFFFF "
                      "#D162A4 #B55690 #A30262\n"
                      "nonbinary  the non-binary flag: #FCF434 #FFFFFF #9C59D1 #2C2C2C\n"
                      "ace        the asexual flag: #000000 #A3A3A3 #FFFFFF #800080\n"
                      "sunset     coral, orange, gold: #E0445A #D2600A #A87800\n"
                      "ocean      sky blue to deep blue: #0086C0 #0068C8 #2E4FE0\n"
                      "fire       red, orange, amber: #D00000 #D84A00 #B87000\n"
                      "forest     deep green to leaf green: #2E7D32 #3A8A3E #6A8E23\n"
                      "aurora     teal, blue, violet: #008F7A #0080B8 #845EC2\n"
                      "candy      pink, orchid, periwinkle: #D6409F #A75CC0 #6868E8\n")
        << QString() << 0;
    // With plain space, the leading space goes out uncoloured; with merge and one colour, each
    // line needs a single tag.
    QTest::newRow("merge and plain space, every line")
        << QStringList{"--merge", "--plain-space", "--end", "red", "--format", "bbcode"}
        << QByteArray(" a b\nxy\n")
        << QByteArray(" [color=#FF0000]a b[/color]\n[color=#FF0000]xy[/color]\n") << QString() << 0;
    // Merged, the colour tag is still closed and opened again around each [, so the link markup in
    // the text never forms a tag.
    QTest::newRow("merged bbcode: a link in the text stays text")
        << QStringList{"--format", "bbcode", "--merge", "--start",
                       "navy",     "--end",  "navy",    "[url=http://x]hi[/url]"}
        << QByteArray()
        << QByteArray("[color=#000080][[/color][color=#000080]url=http://x]hi[[/color]"
                      "[color=#000080]/url][/color]\n")
        << QString() << 0;
    // Each & and section sign from the text is followed by a colour code, so no sequence in the
    // text forms a code with the character after it.
    QTest::newRow("merged legacy-hex: codes in the text stay text")
        << QStringList{"--format", "legacy-hex", "--merge", "--start",
                       "navy",     "--end",      "navy",    QStringLiteral("&c\u00A7k&#00FF00")}
        << QByteArray()
        << QStringLiteral("&#000080&&#000080c\u00A7&#000080k&&#000080#&#00008000FF00\n").toUtf8()
        << QString() << 0;
    // The section sign goes in a component of its own, and cd starts the next one.
    QTest::newRow("merged json, lines from input: a section sign ends its component")
        << QStringList{"--format", "json", "--merge", "--end", "red"}
        << QStringLiteral("\u00A7cd\n").toUtf8()
        << QStringLiteral(R"([{"text":")"
                          "\u00A7"
                          R"(","color":"#ff0000"},{"text":"cd","color":"#ff0000"}])"
                          "\n")
               .toUtf8()
        << QString() << 0;
    // Each < and & from the text starts a new colour run, so the text cannot form a tag or an
    // entity.
    QTest::newRow("merged font: a tag in the text stays text")
        << QStringList{"--merge", "--end", "red", "<b>&amp;"} << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FF0000"><</FONT><FONT COLOR="#FF0000">b>&</FONT>)"
                      R"(<FONT COLOR="#FF0000">amp;</FONT>)"
                      "\n")
        << QString() << 0;
    // MiniMessage has no size, so the size holding a line break is accepted and ignored here,
    // though the font format refuses it.
    QTest::newRow("minimessage ignores a size with a line break")
        << QStringList{"--format", "minimessage", "--size", "3\nX", "--end", "red", "--merge"}
        << QByteArray("ab\ncd\n") << QByteArray("<#ff0000>ab\n<#ff0000>cd\n") << QString() << 0;
    // The face is escaped as HTML inside the style attribute, so it cannot end the attribute or
    // open a tag.
    QTest::newRow("span escapes a face that would end its attribute")
        << QStringList{"--format", "span", "--face", "\"><x", "--end", "red", "--merge", "ab"}
        << QByteArray()
        << QByteArray(R"(<span style="font-family:'&quot;&gt;&lt;x'"><span style="color:#ff0000">)"
                      "ab</span></span>\n")
        << QString() << 0;
    // Brackets are allowed in the font format, unlike in bbcode.
    QTest::newRow("brackets in a face are classic in font")
        << QStringList{"--face", "[x]", "--size", "]", "ab"} << QByteArray()
        << R"(<FONT FACE="[x]"><FONT SIZE="]">)" + redToBlackAb + "</FONT></FONT>\n"
        << QString() << 0;
    // Span always quotes its attribute, whatever --no-quote says.
    QTest::newRow("no-quote has no say in span")
        << QStringList{"--no-quote", "--merge", "--end", "red", "--format", "span", "ab"}
        << QByteArray() << QByteArray("<span style=\"color:#ff0000\">ab</span>\n") << QString()
        << 0;

    // Bad input: a message naming the fault, nothing on standard output.
    QTest::newRow("invalid byte on line 2") << QStringList{} << QByteArray("ab\n\xFF\nab\n")
                                            << QByteArray() << "not valid UTF-8 (line 2)" << 1;
    QTest::newRow("sequence cut off at the end")
        << QStringList{} << QByteArray("ab\xC3") << QByteArray() << "not valid UTF-8 (line 1)" << 1;
    QTest::newRow("sequence cut off before a newline")
        << QStringList{} << QByteArray("a\xE2\x82\nb\n") << QByteArray()
        << "not valid UTF-8 (line 1)" << 1;
    QTest::newRow("overlong form") << QStringList{} << QByteArray("ok\n\xC0\xAF\n") << QByteArray()
                                   << "not valid UTF-8 (line 2)" << 1;
    QTest::newRow("encoded surrogate") << QStringList{} << QByteArray("\xED\xA0\x80\n")
                                       << QByteArray() << "not valid UTF-8 (line 1)" << 1;
    // Each way a sequence can go wrong, whole in one block and cut by the 64 KiB read.
    for (const QByteArray &bad : {QByteArray("\xF0\x9F\x98\x41"), QByteArray("\xF4\x90\x80\x80"),
                                  QByteArray("\xE0\x80\x80"), QByteArray("\xE2\x28\xAC")}) {
        // 65535 bytes before the sequence put its first byte on the last byte of a 65536-byte
        // read, so the rest arrives in the next block; 1 byte puts the whole sequence inside one
        // block.
        for (const int before : {1, 65535}) {
            QTest::addRow("bad sequence %s after %d bytes", bad.toHex().constData(), before)
                << QStringList{} << QByteArray(before, 'a') + bad + "\n"
                << QByteArray() << "not valid UTF-8 (line 1)" << 1;
        }
    }
    // Refused options exit with 2, and the message quotes the value and names the option.
    QTest::newRow("unknown colour name")
        << QStringList{"--start", "reddish", "ab"} << QByteArray() << QByteArray()
        << "unknown colour \"reddish\" for --start" << 2;
    QTest::newRow("five hex digits") << QStringList{"--end", "#12345", "ab"} << QByteArray()
                                     << QByteArray() << "unknown colour \"#12345\" for --end" << 2;
    QTest::newRow("non-hex digit") << QStringList{"--end", "GG0000", "ab"} << QByteArray()
                                   << QByteArray() << "unknown colour \"GG0000\" for --end" << 2;
    // Only six hex digits are accepted; three-digit shorthand is refused.
    QTest::newRow("short hex form is not taken")
        << QStringList{"--end", "#F00", "ab"} << QByteArray() << QByteArray()
        << "unknown colour \"#F00\"" << 2;
    QTest::newRow("empty colour") << QStringList{"--start=", "ab"} << QByteArray() << QByteArray()
                                  << "unknown colour \"\" for --start" << 2;
    // The message lists every accepted format name.
    QTest::newRow("unknown format")
        << QStringList{"--format", "html", "ab"} << QByteArray() << QByteArray()
        << "unknown format \"html\" for --format; use one of font, span, bbcode, ansi, "
           "minimessage, legacy-hex, json, legacy-section, legacy-ampersand, ansi256, ansi16, "
           "minimessage-gradient"
        << 2;
    QTest::newRow("format names are lower case")
        << QStringList{"--format", "JSON", "ab"} << QByteArray() << QByteArray()
        << "unknown format \"JSON\"" << 2;
    QTest::newRow("unknown blend")
        << QStringList{"--blend", "hsl", "ab"} << QByteArray() << QByteArray()
        << "unknown blend \"hsl\" for --blend; use one of steps, "
           "linear, oklab, oklch, hsv, minimessage"
        << 2;
    QTest::newRow("unknown hue way")
        << QStringList{"--blend", "oklch", "--hue", "short", "ab"} << QByteArray() << QByteArray()
        << "unknown way \"short\" for --hue; use shorter or longer" << 2;
    QTest::newRow("via that is no colour")
        << QStringList{"--via", "red", "--via", "rouge", "ab"} << QByteArray() << QByteArray()
        << "unknown colour \"rouge\" for --via" << 2;
    QTest::newRow("via position that is no number")
        << QStringList{"--via", "red@half", "ab"} << QByteArray() << QByteArray()
        << "position \"half\" in --via \"red@half\" is no percentage" << 2;
    QTest::newRow("via position without a number")
        << QStringList{"--via", "red@%", "ab"} << QByteArray() << QByteArray()
        << "position \"%\" in --via \"red@%\" is no percentage" << 2;
    QTest::newRow("via position past the end")
        << QStringList{"--via", "red@100.5%", "ab"} << QByteArray() << QByteArray()
        << "position in --via \"red@100.5%\" is outside 0% to 100%" << 2;
    QTest::newRow("via position before the start")
        << QStringList{"--via", "red@-1%", "ab"} << QByteArray() << QByteArray()
        << "position in --via \"red@-1%\" is outside 0% to 100%" << 2;
    QTest::newRow("via positions out of order")
        << QStringList{"--via", "red@40%", "--via", "lime", "--via", "blue@30%", "ab"}
        << QByteArray() << QByteArray()
        << "position in --via \"blue@30%\" comes before an earlier stop's 40%" << 2;
    QTest::newRow("via colour before a position checked as a colour")
        << QStringList{"--via", "rouge@30%", "ab"} << QByteArray() << QByteArray()
        << "unknown colour \"rouge\" for --via" << 2;
    QTest::newRow("via position with the minimessage blend")
        << QStringList{"--blend", "minimessage", "--via", "red@30%", "ab"} << QByteArray()
        << QByteArray() << "--via with a position cannot be used with --blend minimessage" << 2;
    QTest::newRow("obfuscated in a format without it")
        << QStringList{"--format", "span", "--bold", "--obfuscated", "ab"} << QByteArray()
        << QByteArray()
        << "--obfuscated cannot be written in --format span, which has no "
           "obfuscated text"
        << 2;
    QTest::newRow("obfuscated on a terminal")
        << QStringList{"--format", "ansi256", "--obfuscated", "ab"} << QByteArray() << QByteArray()
        << "--obfuscated cannot be written in --format ansi256" << 2;
    // The length must be a whole number of 1 or more; zero, words, a minus sign and a plus sign
    // are all refused.
    QTest::newRow("max-length zero")
        << QStringList{"--max-length", "0", "ab"} << QByteArray() << QByteArray()
        << "length \"0\" for --max-length is no length; give a whole number of characters, 1 "
           "or more"
        << 2;
    QTest::newRow("max-length that is no number")
        << QStringList{"--max-length", "ten", "ab"} << QByteArray() << QByteArray()
        << "length \"ten\" for --max-length is no length" << 2;
    QTest::newRow("max-length negative")
        << QStringList{"--max-length=-5", "ab"} << QByteArray() << QByteArray()
        << "length \"-5\" for --max-length is no length" << 2;
    QTest::newRow("max-length with a sign")
        << QStringList{"--max-length", "+5", "ab"} << QByteArray() << QByteArray()
        << "length \"+5\" for --max-length is no length" << 2;
    // The phase is a decimal from -1 to 1; nan is refused along with values outside that range.
    QTest::newRow("phase past 1")
        << QStringList{"--phase", "1.5", "ab"} << QByteArray() << QByteArray()
        << "phase \"1.5\" for --phase is no number from -1 to 1; give a decimal such as 0.5 or "
           "-0.25"
        << 2;
    QTest::newRow("phase that is no number")
        << QStringList{"--phase=nan", "ab"} << QByteArray() << QByteArray()
        << "phase \"nan\" for --phase is no number from -1 to 1" << 2;
    QTest::newRow("phase with another blend")
        << QStringList{"--blend", "oklab", "--phase", "0.5", "ab"} << QByteArray() << QByteArray()
        << "--phase cannot be used with --blend oklab: only MiniMessage's gradient has a phase"
        << 2;
    // A phase on its own implies the MiniMessage blend, so a positioned stop is refused with that
    // blend's message.
    QTest::newRow("phase and a stop at a position")
        << QStringList{"--phase", "0.5", "--via", "red@20%", "ab"} << QByteArray() << QByteArray()
        << "--via with a position cannot be used with --blend minimessage" << 2;
    // The refusal comes before any input is read, hence exit 2 with input present.
    QTest::newRow("minimessage-gradient cannot run one fade across lines")
        << QStringList{"--format", "minimessage-gradient", "--continuous"} << QByteArray("ab\ncd\n")
        << QByteArray() << "--continuous cannot be used with --format minimessage-gradient" << 2;
    QTest::newRow("minimessage-gradient with another blend")
        << QStringList{"--format", "minimessage-gradient", "--blend", "linear", "ab"}
        << QByteArray() << QByteArray()
        << "--blend linear cannot be used with --format minimessage-gradient, whose colours "
           "MiniMessage works out"
        << 2;
    QTest::newRow("minimessage-gradient with a stop at a position")
        << QStringList{"--format", "minimessage-gradient", "--via", "red@20%", "ab"} << QByteArray()
        << QByteArray()
        << "--via with a position cannot be used with --blend minimessage or --format "
           "minimessage-gradient"
        << 2;
    QTest::newRow("unknown colour choice")
        << QStringList{"--format", "ansi", "--color", "yes", "ab"} << QByteArray() << QByteArray()
        << "unknown choice \"yes\" for --color; use auto, always or never" << 2;
    QTest::newRow("unknown preset")
        << QStringList{"--preset", "Prism", "ab"} << QByteArray() << QByteArray()
        << "unknown preset \"Prism\" for --preset; use one of rainbow, pride, trans, bi, pan, "
           "lesbian, nonbinary, ace, sunset, ocean, fire, forest, aurora, candy"
        << 2;
    // Steps pass through the stops in integer steps, each stretch on its own.
    QTest::newRow("steps through a stop")
        << QStringList{"--blend", "steps", "--via", "lime", "--end", "blue", "abcde"}
        << QByteArray()
        << QByteArray(R"(<FONT COLOR="#FF0000">a</FONT><FONT COLOR="#807F00">b</FONT>)"
                      R"(<FONT COLOR="#00FF00">c</FONT><FONT COLOR="#00807F">d</FONT>)"
                      R"(<FONT COLOR="#0001FE">e</FONT>)"
                      "\n")
        << QString() << 0;
    QTest::newRow("preset with steps")
        << QStringList{"--preset", "trans", "--blend", "steps", "--format", "legacy-hex", "abcde"}
        << QByteArray() << QByteArray("&#5BCEFAa&#F5A9B8b&#FFFFFFc&#F5A9B8d&#5BCEFAe\n")
        << QString() << 0;
    // Merge only warns: the line is still written, the warning goes to standard error, and the
    // exit status is 0.
    QTest::newRow("merging in a format the reader colours is told")
        << QStringList{"--format", "minimessage-gradient", "--merge", "ab"} << QByteArray()
        << QByteArray("<gradient:#ff0000:#000000>ab</gradient>\n")
        << "--merge and --plain-space have no say in --format minimessage-gradient" << 0;
    // Span takes CSS sizes such as 14px; the font-style +1, or an empty size, is refused.
    QTest::newRow("span size that is no size")
        << QStringList{"--format", "span", "--size", "+1", "ab"} << QByteArray() << QByteArray()
        << "size \"+1\" for --size is no size for span" << 2;
    QTest::newRow("empty span size")
        << QStringList{"--format", "span", "--size=", "ab"} << QByteArray() << QByteArray()
        << "size \"\" for --size is no size for span" << 2;
    // Font accepts no quotation marks in its attribute values, so no face can end the attribute
    // and start markup of its own.
    QTest::newRow("font face ending its attribute")
        << QStringList{"--face", R"("><script>alert(1)</script>)", "ab"} << QByteArray()
        << QByteArray()
        << R"(face ""><script>alert(1)</script>" for --face cannot hold quotation marks in font)"
        << 2;
    QTest::newRow("font size ending its attribute")
        << QStringList{"--size", R"(3"><img src=x onerror=alert(1)>)", "ab"} << QByteArray()
        << QByteArray() << "for --size cannot hold quotation marks in font" << 2;
    QTest::newRow("font face opening a tag")
        << QStringList{"--face", "<b>", "ab"} << QByteArray() << QByteArray()
        << "face \"<b>\" for --face cannot hold < or > in font" << 2;
    // The line break in the quoted value is shown as its control-picture symbol, so the whole
    // message stays on one line.
    QTest::newRow("font size breaking the line, shown on one line")
        << QStringList{"--size", "3\nX"} << QByteArray("ab\ncd\n") << QByteArray()
        << QStringLiteral("size \"3\u240AX\" for --size cannot hold line breaks or other control "
                          "characters in font\n")
        << 2;
    QTest::newRow("bbcode size breaking the line")
        << QStringList{"--format", "bbcode", "--size", "3\nX", "ab"} << QByteArray() << QByteArray()
        << "cannot hold line breaks or other control characters in bbcode" << 2;
    // In bbcode, a bracket in the face or the size could close the tag, so either is refused.
    QTest::newRow("bbcode face with a bracket")
        << QStringList{"--format", "bbcode", "--face", "Arial][url=x", "ab"} << QByteArray()
        << QByteArray() << "face \"Arial][url=x\" for --face cannot hold [ or ] in bbcode" << 2;
    QTest::newRow("bbcode size with a bracket")
        << QStringList{"--format", "bbcode", "--size=[b", "ab"} << QByteArray() << QByteArray()
        << "size \"[b\" for --size cannot hold [ or ] in bbcode" << 2;
    // Frames: one per line, or the YAML list animation plugins read; each fits the limit.
    QTest::newRow("frames: the colours shift along, round to the start")
        << QStringList{"--format",  "minimessage", "--blend", "oklab",    "--start",
                       "red",       "--end",       "blue",    "--frames", "4",
                       "--animate", "shift",       "Hello"}
        << QByteArray()
        << QByteArray("<#ff0000>H<#c6496d>e<#8c53a2>l<#5147d2>l<#0000ff>o\n"
                      "<#8c53a2>H<#c6496d>e<#ff0000>l<#c6496d>l<#8c53a2>o\n"
                      "<#0000ff>H<#5147d2>e<#8c53a2>l<#c6496d>l<#ff0000>o\n"
                      "<#8c53a2>H<#5147d2>e<#0000ff>l<#5147d2>l<#8c53a2>o\n")
        << QString() << 0;
    // The text's backslash is escaped twice: MiniMessage turns one into two, and the YAML string
    // turns those into four. The quotation marks in the animation name and the text are escaped
    // for YAML.
    QTest::newRow("frames: YAML quotes the name and the texts, markup escapes kept")
        << QStringList{"--format",
                       "minimessage",
                       "--frames",
                       "2",
                       "--frames-as",
                       "yaml",
                       "--start",
                       "red",
                       "--end",
                       "blue",
                       "--frame-interval",
                       "250",
                       "--animation-name",
                       R"(a: "b")",
                       R"(say "hi"\)"}
        << QByteArray() << QByteArray(R"("a: \"b\"":
  change-interval: 250
  texts:
    - "<#ff0000>s<#e0001f>a<#c1003e>y<#a2005d> <#83007c>\"<#64009b>h<#4500ba>i<#2600d9>\"<#0700f8>\\\\"
    - "<#0700f8>s<#2600d9>a<#4500ba>y<#64009b> <#83007c>\"<#a2005d>h<#c1003e>i<#e0001f>\"<#ff0000>\\\\"
)") << QString()
        << 0;
    // Each input line becomes its own named list; the name gets a number from the second line on,
    // and the interval defaults to 100.
    QTest::newRow("frames: each line of standard input a list of its own")
        << QStringList{"--format",  "legacy-hex", "--frames",    "2",
                       "--animate", "bounce",     "--frames-as", "yaml"}
        << QByteArray("ab\ncd\n")
        << QByteArray("\"fade\":\n  change-interval: 100\n  texts:\n"
                      "    - \"&#FF0000a&#000000b\"\n    - \"&#000000a&#FF0000b\"\n"
                      "\"fade-2\":\n  change-interval: 100\n  texts:\n"
                      "    - \"&#FF0000c&#000000d\"\n    - \"&#000000c&#FF0000d\"\n")
        << QString() << 0;
    // At 30 characters each frame gives each word one colour, not each letter.
    QTest::newRow("frames: each frame fits --max-length")
        << QStringList{"--format",     "minimessage", "--frames",   "2",
                       "--max-length", "30",          "Hello there"}
        << QByteArray()
        << QByteArray("<#cd0000>Hello <#370000>there\n<#370000>Hello <#cd0000>there\n") << QString()
        << 0;
    // Even one colour per frame needs 20 characters, so the line is not written at all and the
    // exit status is 1.
    QTest::newRow("frames: a frame that cannot fit writes nothing of the line")
        << QStringList{"--format",     "minimessage", "--frames",   "2",
                       "--max-length", "19",          "Hello there"}
        << QByteArray() << QByteArray()
        << "line 1 does not fit in 19 characters, even in one colour: it needs 20" << 1;
    // The server's gradient tag with a perceptual blend: extra colours, told with --verbose.
    QTest::newRow("gradient tag: oklch in the fewest extra colours")
        << QStringList{"--format",  "minimessage-gradient",
                       "--blend",   "oklch",
                       "--start",   "red",
                       "--end",     "blue",
                       "--verbose", "Hello there, this is a longer line of text"}
        << QByteArray()
        << QByteArray("<gradient:#ff0000:#f70051:#e8007b:#d400a0:#ba00c2:#9c00de:#7a00f4:#5200ff:"
                      "#0000ff>Hello there, this is a longer line of text</gradient>\n")
        << QStringLiteral("line 1: 7 extra colours in the tag, the server's colours within 1.87 "
                          "of the oklch fade (OKLab \u0394E \u00D7 100, target 2)")
        << 0;
    // With --delta-e 0 the tag gets one extra colour at magenta, where the HSV fade from red to
    // blue turns.
    QTest::newRow("gradient tag: hsv from red to blue turns at magenta")
        << QStringList{"--format",   "minimessage-gradient",
                       "--blend",    "hsv",
                       "--start",    "red",
                       "--end",      "blue",
                       "--delta-e",  "0",
                       "Hello world"}
        << QByteArray() << QByteArray("<gradient:#ff0000:#ff00ff:#0000ff>Hello world</gradient>\n")
        << QString() << 0;
    // With 90 characters, only one colour fits between the ends, and --verbose gives how far that
    // leaves the server's colours from the oklch fade.
    QTest::newRow("gradient tag: the limit leaves room for one colour")
        << QStringList{"--format",  "minimessage-gradient",
                       "--blend",   "oklch",
                       "--start",   "red",
                       "--end",     "blue",
                       "--verbose", "--max-length",
                       "90",        "Hello there, this is a longer line of text"}
        << QByteArray()
        << QByteArray("<gradient:#ff0000:#ba00c2:#0000ff>Hello there, this is a longer line of "
                      "text</gradient>\n")
        << QStringLiteral("within 6.76 of the oklch fade (OKLab \u0394E \u00D7 100, target 2); "
                          "--max-length leaves no room for more")
        << 0;
    // HTML read as words.
    QTest::newRow("aria-label: the text in the label, escaped; the letters hidden")
        << QStringList{"--format", "span",         "--end",         "red",
                       "--merge",  "--aria-label", R"("<b>" & 'x')"}
        << QByteArray()
        << QByteArray(R"(<span role="img" aria-label="&quot;&lt;b&gt;&quot; &amp; &#39;x&#39;">)"
                      R"(<span aria-hidden="true"><span style="color:#ff0000">&quot;&lt;b&gt;)"
                      R"(&quot; &amp; 'x'</span></span></span>)"
                      "\n")
        << QString() << 0;
    // The role and aria-hidden wrapper spans count toward the limit, so a line that fits without
    // them needs 103 characters with them.
    QTest::newRow("aria-label: the wrapper counts in --max-length")
        << QStringList{"--aria-label", "--max-length", "102", "--end", "red", "ab"} << QByteArray()
        << QByteArray() << "line 1 does not fit in 102 characters, even in one colour: it needs 103"
        << 1;
    // Each option combination is refused before input is read: exit 2, nothing on standard output,
    // and the standard input "ab" never read.
    for (const auto &[arguments, message] : std::initializer_list<std::pair<QStringList, QString>>{
             {{"--animate", "wave", "x"}, "--animate needs --frames N"},
             {{"--frames", "0", "x"}, R"(frames "0" for --frames is no number of frames)"},
             {{"--frames", "2", "--animate", "spin", "x"},
              R"(unknown motion "spin" for --animate; use one of shift, wave, bounce, pulse)"},
             {{"--frames", "2", "--frames-as", "xml", "x"},
              R"(unknown form "xml" for --frames-as)"},
             {{"--format", "minimessage-gradient", "--frames", "2", "x"},
              "--frames cannot be used with --format minimessage-gradient"},
             {{"--frames", "2", "--continuous"}, "--frames cannot be used with --continuous"},
             {{"--delta-e", "1", "x"}, "--delta-e has no say with --format font and --blend steps"},
             {{"--format", "minimessage-gradient", "--blend", "oklab", "--delta-e", "-1", "x"},
              R"(difference "-1" for --delta-e is no number of 0 or more)"},
             {{"--format", "bbcode", "--aria-label", "x"},
              "--aria-label cannot be used with --format bbcode"},
         }) {
        QTest::addRow("refused: %s", qPrintable(arguments.join(u' ')))
            << arguments << QByteArray("ab\n") << QByteArray() << message << 2;
    }
    QTest::newRow("bad input in any format writes nothing")
        << QStringList{"--format", "json", "--blend", "oklab"} << QByteArray("ab\n\xFF\n")
        << QByteArray() << "not valid UTF-8 (line 2)" << 1;
    // Options are checked first: an unknown format with bad input gives exit 2, not the exit 1 of
    // bad input.
    QTest::newRow("bad option checked before standard input is read")
        << QStringList{"--format", "xml"} << QByteArray("\xFF\n") << QByteArray()
        << "unknown format \"xml\"" << 2;
    QTest::newRow("empty TEXT") << QStringList{""} << QByteArray("ab\n") << QByteArray()
                                << "TEXT is empty" << 2;
    QTest::newRow("two texts") << QStringList{"a", "b"} << QByteArray() << QByteArray()
                               << "at most one TEXT" << 2;
    QTest::newRow("unknown option") << QStringList{"--blink", "ab"} << QByteArray() << QByteArray()
                                    << "Unknown option 'blink'" << 2;
    QTest::newRow("option without its value")
        << QStringList{"ab", "--face"} << QByteArray() << QByteArray()
        << "Missing value after '--face'" << 2;
    // A switch given a value is refused, and the message names the switch.
    QTest::newRow("value given to a switch")
        << QStringList{"--no-quote=yes", "ab"} << QByteArray() << QByteArray() << "no-quote" << 2;
    // Places: the format, the wrapper and the limit, counted the place's way.
    QTest::newRow("for a nickname: two hex codes would be 33 of 31")
        << QStringList{"--for", "nickname", "--max-length", "31", "--end", "blue", "Steve"}
        << QByteArray() << QByteArray("/nick &#81007ESteve\n") << QString() << 0;
    // Without --max-length the nickname limit is 16 characters, which the name does not fit even
    // in one colour.
    QTest::newRow("for a nickname that cannot fit")
        << QStringList{"--for", "nickname", "Steve"} << QByteArray() << QByteArray()
        << "does not fit in 16 characters" << 1;
    // Every line is still written; standard error names the fifth line and those after it as more
    // than a sign shows, and the exit status stays 0.
    QTest::newRow("for a sign: more lines than it shows")
        << QStringList{"--for", "sign", "--end", "red"} << QByteArray("ab\nab\nab\nab\nab\n")
        << QByteArray("&ca&cb\n&ca&cb\n&ca&cb\n&ca&cb\n&ca&cb\n") << "line 5 and those after it"
        << 0;
    // IRC counts bytes: the colour code is \x03 and 2 digits, 3 bytes, and each accented letter is
    // 2 bytes of UTF-8, 6 in all, so 9 bytes.
    QTest::newRow("for IRC: 9 bytes fit")
        << QStringList{"--for", "irc", "--max-length", "9", "--end", "red", "\u00e9\u00e9\u00e9"}
        << QByteArray()
        << QByteArray("\x03"
                      "04\u00e9\u00e9\u00e9\n")
        << QString() << 0;
    // The same 9 bytes do not fit a limit of 8; only that text appears in standard error, with
    // exit 1.
    QTest::newRow("for IRC: 6 code points are 9 bytes")
        << QStringList{"--for", "irc", "--max-length", "8", "--end", "red", "\u00e9\u00e9\u00e9"}
        << QByteArray() << QByteArray() << "does not fit in 8" << 1;
    QTest::newRow("unknown place") << QStringList{"--for", "moon", "ab"} << QByteArray()
                                   << QByteArray() << "unknown place \"moon\"" << 2;
    QTest::newRow("place and format") << QStringList{"--for", "irc", "--format", "span", "ab"}
                                      << QByteArray() << QByteArray() << "sets the format" << 2;
    // %hex% is replaced with the colour in lower-case hex and %c% with the character; the prefix
    // is written once before the line.
    QTest::newRow("template with a line prefix")
        << QStringList{"--template", "{#%hex%}%c%", "--line-prefix", "/nick ", "ab"} << QByteArray()
        << QByteArray("/nick {#ff0000}a{#000000}b\n") << QString() << 0;
    QTest::newRow("template without the character")
        << QStringList{"--template", "{#%hex%}", "ab"} << QByteArray() << QByteArray()
        << "has no %c%" << 2;
    QTest::newRow("template colours without a template")
        << QStringList{"--template-colors", "legacy", "ab"} << QByteArray() << QByteArray()
        << "needs --template" << 2;
    QTest::newRow("format template without a pattern")
        << QStringList{"--format", "template", "ab"} << QByteArray() << QByteArray()
        << "needs --template" << 2;
}

// Standard output must match exactly; standard error is either required to be empty or checked
// only for the given text, so messages can carry more words around it.
void TestCli::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expectedOut);
    QFETCH(QString, errContains);
    QFETCH(int, exitCode);

    const Outcome outcome = runCli(arguments, input);
    QCOMPARE(outcome.out, expectedOut);
    if (errContains.isEmpty())
        QCOMPARE(outcome.err, QByteArray());
    else
        QVERIFY2(outcome.err.contains(errContains.toUtf8()), outcome.err.constData());
    QCOMPARE(outcome.exitCode, exitCode);
}

// Each script runs the tool through a shell with printf making raw bytes. The message shows the
// argument with the bad bytes replaced by U+FFFD, whose UTF-8 form is EF BF BD.
void TestCli::invalidArgument_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("errContains");

    // A lone lead byte after 'a' is cut off at the end of the argument; TEXT is the first
    // argument.
    QTest::newRow("text") << R"sh(exec "$0" "$(printf 'a\303')")sh"
                          << "argument 1 (\"a\xEF\xBF\xBD\") is not valid UTF-8";
    // Arguments are counted from 1, options included, so the value after --face is argument 2.
    QTest::newRow("face name") << R"sh(exec "$0" --face "$(printf '\377')" ab)sh"
                               << "argument 2 (\"\xEF\xBF\xBD\") is not valid UTF-8";
}

// A bad argument is a refused option: exit 2 and nothing on standard output.
void TestCli::invalidArgument()
{
    QFETCH(QString, script);
    QFETCH(QString, errContains);

    const Outcome outcome = runCliFromShell(script);
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY2(outcome.err.contains(errContains.toUtf8()), outcome.err.constData());
    QCOMPARE(outcome.exitCode, 2);
}

void TestCli::help_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("long") << "--help";
    QTest::newRow("short") << "-h";
}

void TestCli::help()
{
    QFETCH(QString, option);

    // TEXT is given too, and the help still wins: the text is not faded.
    const Outcome outcome = runCli({option, "ab"});
    QVERIFY(outcome.out.startsWith("Usage: fadewright-cli [OPTIONS] [--] [TEXT]\n"));
    // Each of the listed words must appear somewhere in the help; the order and the wording around
    // them are not checked.
    for (const char *name : {"--start COLOR",  "--end COLOR",      "--via COLOR",
                             "--format NAME",  "--blend NAME",     "--phase X",
                             "--merge",        "--plain-space",    "--face NAME",
                             "--size TEXT",    "--no-quote",       "--version",
                             "#RRGGBB",        "Exit status",      "font",
                             "span",           "bbcode",           "ansi",
                             "minimessage",    "legacy-hex",       "json",
                             "steps",          "linear",           "oklab",
                             "legacy-section", "legacy-ampersand", "--pass-escapes"})
        QVERIFY2(outcome.out.contains(name), name);
    QCOMPARE(outcome.err, QByteArray());
    QCOMPARE(outcome.exitCode, 0);
}

// On a terminal (script(1) gives the tool one) each preset comes with a strip of its colours,
// starting on its first colour and ending on its last.
void TestCli::presetSampleOnATerminal()
{
    // script -q runs quietly, -e returns the command's exit status, -c gives the command, and
    // /dev/null discards the typescript, so the tool writes to a terminal and the test reads it
    // through script.
    QProcess process;
    process.start(QStringLiteral("script"),
                  {"-qec", QStringLiteral(FADEWRIGHT_CLI) + " --list-presets", "/dev/null"});
    const Outcome outcome = finish(process, {});
    QCOMPARE(outcome.exitCode, 0);
    const QList<QByteArray> lines = outcome.out.split('\n');
    // The listing must hold more than twelve lines; a shorter output is printed with the failure.
    QVERIFY2(lines.size() > 12, outcome.out.constData());
    const QByteArray block = QStringLiteral("\u2588").toUtf8();
    // The strip starts right after the 11-character name column, in the first rainbow colour,
    // drawn with U+2588 full blocks.
    QVERIFY2(lines[0].startsWith("rainbow    \x1b[38;2;255;0;0m" + block), lines[0].constData());
    // 128, 0, 255 is 8000FF, the last rainbow colour, and the strip's reset comes before the
    // description.
    QVERIFY(lines[0].contains("\x1b[38;2;128;0;255m" + block + "\x1b[0m  red, orange"));
    // The rainbow strip is 24 blocks wide.
    QCOMPARE(lines[0].count(block), 24);
    // 5B, CE, FA in hex are 91, 206, 250: the trans strip starts on that preset's first colour.
    QVERIFY(lines[2].startsWith("trans      \x1b[38;2;91;206;250m" + block));
}

void TestCli::colorWhen_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("noColor"); // null: not set
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("colored");

    QTest::newRow("auto, a terminal") << "auto" << QString() << true << true;
    // Under auto, a non-empty NO_COLOR turns colour off on a terminal.
    QTest::newRow("auto, a terminal, NO_COLOR set") << "auto"
                                                    << "1" << true << false;
    // An empty NO_COLOR counts as not set.
    QTest::newRow("auto, a terminal, NO_COLOR empty") << "auto"
                                                      << "" << true << true;
    QTest::newRow("auto, a pipe") << "auto" << QString() << false << false;
    // always colours even into a pipe with NO_COLOR set.
    QTest::newRow("always, a pipe, NO_COLOR set") << "always"
                                                  << "1" << false << true;
    QTest::newRow("never, a terminal") << "never" << QString() << true << false;
}

// Whether the terminal formats colour their text, on a terminal that script(1) gives the tool
// and down a pipe.
void TestCli::colorWhen()
{
    QFETCH(QString, when);
    QFETCH(QString, noColor);
    QFETCH(bool, terminal);
    QFETCH(bool, colored);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first, so a NO_COLOR in the test's own environment cannot change a row that wants it
    // unset.
    environment.remove(QStringLiteral("NO_COLOR"));
    if (!noColor.isNull())
        environment.insert(QStringLiteral("NO_COLOR"), noColor);
    QProcess process;
    process.setProcessEnvironment(environment);
    const QStringList arguments{"--format", "ansi", "--color", when, "ab"};
    // The arguments are joined into one shell command line for script; none of them holds a space,
    // so each stays one word.
    if (terminal) {
        process.start(
            QStringLiteral("script"),
            {"-qec", QStringLiteral(FADEWRIGHT_CLI) + ' ' + arguments.join(u' '), "/dev/null"});
    } else {
        process.start(QStringLiteral(FADEWRIGHT_CLI), arguments);
    }
    const Outcome outcome = finish(process, {});
    QCOMPARE(outcome.exitCode, 0);
    // A terminal ends lines in CR LF.
    const QByteArray out = QByteArray(outcome.out).replace("\r\n", "\n");
    QCOMPARE(out, colored ? QByteArray("\x1b[38;2;255;0;0ma\x1b[38;2;0;0;0mb\x1b[0m\n")
                          : QByteArray("ab\n"));
}

void TestCli::writeFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");

    QTest::newRow("text") << QStringList{"ab"} << QByteArray();
    // Ten lines of standard input, so the write failure shows while lines are being read and
    // written, not only for a single TEXT.
    QTest::newRow("standard input, json, oklab")
        << QStringList{"--format", "json", "--blend", "oklab"} << QByteArray("ab\n").repeated(10);
}

void TestCli::writeFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);

    QProcess process;
    // Every write to /dev/full fails with ENOSPC, whose message is "No space left on device".
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(FADEWRIGHT_CLI), arguments);
    const Outcome outcome = finish(process, input);
    QVERIFY2(outcome.err.contains("cannot write to standard output: No space left on device"),
             outcome.err.constData());
    // Only standard output fails, so the message reaches standard error, and the exit status is 1.
    QCOMPARE(outcome.exitCode, 1);
}

void TestCli::largeInput_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("badLastLine");
    QTest::addColumn<qsizetype>("lines");

    // 20 MB either way: many short lines, or one line held whole in memory as it is checked.
    for (const qsizetype lines : {qsizetype(200000), qsizetype(1)}) {
        // The 200000-line rows each need lines of 100 bytes or more; the single-line rows need one
        // line of 20 MB, which the check holds whole in memory.
        const char *shape = lines == 1 ? "one line" : "short lines";
        QTest::addRow("pipe, %s", shape) << false << false << lines;
        QTest::addRow("pipe, %s, bad last line", shape) << false << true << lines;
        QTest::addRow("file, %s", shape) << true << false << lines;
        QTest::addRow("file, %s, bad last line", shape) << true << true << lines;
    }
}

// More input than a pipe keeps in memory: a pipe is set aside in a temporary file and a file is
// read twice, unless a line as long as the input is held anyway; either way a bad byte at the very
// end still leaves standard output empty.
void TestCli::largeInput()
{
    QFETCH(bool, fromFile);
    QFETCH(bool, badLastLine);
    QFETCH(qsizetype, lines);

    // Numbers counting up, so that a piece of the line held in the wrong place shows.
    QByteArray line;
    // Appends numbers until the line reaches 20000000 / lines bytes, so the input is about 20 MB
    // in both shapes.
    for (int i = 0; line.size() < 20000000 / lines; ++i)
        line += QByteArray::number(i) + ' ';
    line += '\n';
    QByteArray input = line.repeated(lines);
    // The extra line ends with a lone lead byte, so the bad line is line lines + 1, after all the
    // valid input.
    if (badLastLine)
        input += "ok \xC3\n";
    const QStringList arguments{"--format", "legacy-hex", "--merge", "--end", "red"};
    QProcess process;
    QTemporaryFile file;
    // A file's contents are handed to the child as its standard input, and the input is cleared so
    // finish writes nothing.
    if (fromFile) {
        QVERIFY(file.open());
        QCOMPARE(file.write(input), input.size());
        file.close();
        process.setStandardInputFile(file.fileName());
        input.clear();
    }
    process.start(QStringLiteral(FADEWRIGHT_CLI), arguments);
    const Outcome outcome = finish(process, input);
    // Even with 20 MB of valid lines before it, the bad last line leaves standard output empty, so
    // the tool must check all of the input before it writes.
    if (badLastLine) {
        QCOMPARE(outcome.out, QByteArray());
        QVERIFY2(outcome.err.contains(QByteArray("not valid UTF-8 (line ") +
                                      QByteArray::number(lines + 1) + ')'),
                 outcome.err.constData());
        QCOMPARE(outcome.exitCode, 1);
    } else {
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.exitCode, 0);
        // Merged, with start and end both red, each line is one 8-character code and the line
        // itself. The size is compared first, so a mismatch reports two numbers rather than
        // megabytes.
        QCOMPARE(outcome.out.size(), (line.size() + 8) * lines);
        // QVERIFY rather than QCOMPARE, so a failure does not try to print 20 MB of values.
        QVERIFY(outcome.out == ("&#FF0000" + line).repeated(lines));
    }
}

void TestCli::continuousIsOneFade_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QByteArray>("input");

    // Lines across the reader's 64 KiB blocks, one longer than a block, accents and emoji that
    // the check must count as the writer does.
    QByteArray lines;
    // 3000 short lines, each with the combining accent and the skin-tone emoji, so a character
    // count that treated them as several characters would shift the fade.
    for (int i = 0; i < 3000; ++i)
        lines += QByteArray::number(i) + QStringLiteral(" e\u0301 👍🏽 ").toUtf8() + '\n';
    // The 200000-byte first line is longer than one 64 KiB block; after the 3000 lines come an
    // empty line ended by CR LF and a last line without a newline.
    const QByteArray input = QByteArray(200000, 'x') + '\n' + lines + "\r\nlast";
    // More than a pipe is kept in memory for.
    const QByteArray large = QByteArray("0123456789\n").repeated(900000);
    QTest::newRow("pipe") << false << input;
    QTest::newRow("file") << true << input;
    // 900000 lines of 11 bytes, 9.9 MB in all, enough to make the tool set a pipe aside in a
    // temporary file.
    QTest::newRow("pipe set aside in a file") << false << large;
}

// Lines faded as one are the fade of all of them joined into one line, line breaks aside.
void TestCli::continuousIsOneFade()
{
    QFETCH(bool, fromFile);
    QFETCH(QByteArray, input);

    const QStringList arguments{"--format", "legacy-hex", "--blend", "oklab",
                                "--via",    "lime",       "--end",   "blue"};
    QProcess process;
    QTemporaryFile file;
    // The bytes piped are the input itself unless a file is given, in which case nothing is piped.
    QByteArray piped = input;
    if (fromFile) {
        QVERIFY(file.open());
        QCOMPARE(file.write(input), input.size());
        file.close();
        process.setStandardInputFile(file.fileName());
        piped.clear();
    }
    process.start(QStringLiteral(FADEWRIGHT_CLI), QStringList{"--continuous"} + arguments);
    const Outcome continuous = finish(process, piped);
    QCOMPARE(continuous.exitCode, 0);
    // Removing CR LF before LF joins every line with nothing between them, so the single-line run
    // sees the same characters in the same order.
    QByteArray joined = input;
    joined.replace("\r\n", "").replace('\n', "");
    const Outcome oneLine = runCli(arguments, joined);
    QCOMPARE(oneLine.exitCode, 0);
    // The continuous run writes one output line per input line, and one more when the last line
    // has no newline.
    QCOMPARE(continuous.out.count('\n'), input.count('\n') + (input.endsWith('\n') ? 0 : 1));
    // Without the newlines, both runs must give the same characters in the same colours, so
    // continuous mode colours its lines by their places in the whole input.
    QVERIFY(QByteArray(continuous.out).replace('\n', "") ==
            QByteArray(oneLine.out).replace('\n', ""));
}

void TestCli::readerClosesEarly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("readsFirst");

    // Far more markup than a pipe holds, so the tool is still writing when the reader goes.
    const QByteArray lines = QByteArray("some text to fade\n").repeated(20000);
    // With TEXT, the first write fails at once.
    QTest::newRow("TEXT, reader gone before the first write")
        << QStringList{"ab"} << QByteArray() << false;
    QTest::newRow("input lines, reader gone before the first write")
        << QStringList() << lines << false;
    // The child is stopped after its first byte has been read, so later writes fail after one has
    // succeeded.
    QTest::newRow("input lines, reader gone after one byte") << QStringList() << lines << true;
    QTest::newRow("help, reader gone before the first write")
        << QStringList{"--help"} << QByteArray() << false;
}

// As with "fadewright-cli | head -c1": the tool ends with status 1 and its one-line error, not
// from SIGPIPE. Its standard output is a pipe of the test's own, whose read end goes away.
void TestCli::readerClosesEarly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, readsFirst);

    int ends[2];
    // O_CLOEXEC keeps both ends from leaking into the child when it execs; only the duplicate made
    // on standard output survives, since dup2 does not copy the flag.
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    const int readEnd = ends[0];
    const int writeEnd = ends[1];
    // Closed before the start, so the pipe has no reader when the child first writes.
    if (!readsFirst)
        ::close(readEnd);

    // Input from a file: the test blocks in read() and feeds no pipe meanwhile.
    QTemporaryFile inputFile;
    QVERIFY(inputFile.open());
    QCOMPARE(inputFile.write(input), input.size());
    inputFile.close();

    QProcess process;
    // Standard input comes from a file, so the test never has to feed a pipe while it sits in
    // read().
    process.setStandardInputFile(inputFile.fileName());
    // Runs in the child before exec and puts the write end on standard output in place of
    // QProcess's own pipe.
    process.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    process.start(QStringLiteral(FADEWRIGHT_CLI), arguments);
    // The parent's write end is closed whether or not the start worked, so the pipe's read side
    // depends only on the child.
    const bool started = process.waitForStarted();
    ::close(writeEnd);
    // The byte read must be '<', the first byte of the font markup.
    if (readsFirst) {
        char first = 0;
        const bool readOne = started && ::read(readEnd, &first, 1) == 1;
        ::close(readEnd);
        QVERIFY(readOne);
        QCOMPARE(first, '<');
    }
    // Checked only after both descriptors are closed, so a failed start leaks neither.
    QVERIFY(started);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("fadewright-cli: cannot write to standard output: Broken pipe\n"));
}

void TestCli::characters_data()
{
    QTest::addColumn<bool>("asArgument");
    QTest::newRow("lines of standard input") << false;
    QTest::newRow("each a TEXT argument") << true;
}

// Unicode's own cases, every one that fits on a line, and a byte-order mark anywhere: each
// character whole in one json component, none empty.
void TestCli::characters()
{
    QFETCH(bool, asArgument);
    QList<unicodecases::Case> cases;
    // Cases holding LF or CR are left out, since those would split a case over lines of input.
    for (const unicodecases::Case &c : unicodecases::graphemeBreakCases()) {
        if (!c.text().contains(u'\n') && !c.text().contains(u'\r'))
            cases += c;
    }
    // U+FEFF, the byte-order mark, placed before an emoji, before an accent and inside a word, and
    // beside letters for the emoji-after-letter cases.
    const QString bom(QChar(0xFEFF));
    cases += {"mark before an emoji", {bom, QStringLiteral("🌈"), "a", "b"}};
    cases += {"mark before an accent", {bom, "&", QStringLiteral("c\u0301"), " ", "h", "i"}};
    cases += {"mark inside", {"x", bom, "a", "b", QStringLiteral("🌈")}};
    cases += unicodecases::emojiAfterLetterCases({QStringLiteral("\u0928"), bom});
    // Each case as an argument is a separate process, so only the first 120 cases are run that
    // way.
    if (asArgument)
        cases.resize(120); // a process each: a sample is enough

    QStringList lines;
    for (const unicodecases::Case &c : cases)
        lines += c.text();
    QList<QByteArray> output;
    if (asArgument) {
        for (const QString &line : lines) {
            // -- keeps a case that begins with a dash from being taken as an option.
            const Outcome outcome = runCli({"--format", "json", "--", line});
            QCOMPARE(outcome.exitCode, 0);
            // chopped(1) drops the output's newline, leaving the JSON array.
            output += outcome.out.chopped(1);
        }
    } else {
        // Not first: a mark at the very start of the input is taken as the input's own.
        const Outcome outcome =
            runCli({"--format", "json"}, "x\n" + lines.join(u'\n').toUtf8() + '\n');
        QCOMPARE(outcome.exitCode, 0);
        // The output of the "x" line is skipped, and the rest is one line per case; splitting
        // leaves an empty element after the last newline.
        output = outcome.out.split('\n').mid(1);
    }
    // At least one output per case; any extra is the empty element after the last newline and is
    // never read.
    QVERIFY(output.size() >= cases.size());

    for (qsizetype i = 0; i < cases.size(); ++i) {
        // Qt's JSON reader drops a byte-order mark that begins a string, but keeps it escaped.
        const QByteArray json = QByteArray(output[i]).replace("\xEF\xBB\xBF", "\\ufeff");
        QStringList written;
        // Each component's "text" value in order; this list is what the tool wrote as its
        // characters.
        for (const QJsonValue component : QJsonDocument::fromJson(json).array())
            written += component.toObject().value(QStringLiteral("text")).toString();
        // A one-character case gets the trailing space in the end colour; removing it leaves the
        // case's own character to compare.
        if (cases[i].characters.size() == 1 && written.size() == 2 && written[1] == u" ")
            written.removeLast();
        const QString expected = unicodecases::codePoints(cases[i].characters);
        // The code points must match the case's characters in order, and no component may be
        // empty; on failure the message names the case and the code points written.
        QVERIFY2(unicodecases::codePoints(written) == expected && !written.contains(QString()),
                 (cases[i].name + " written as " + unicodecases::codePoints(written).toUtf8())
                     .constData());
    }
}

void TestCli::closedStandardDescriptor_data()
{
    QTest::addColumn<QList<int>>("closed");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expectedOut");
    QTest::addColumn<QByteArray>("expectedErr");
    QTest::addColumn<int>("exitCode");

    // Closed standard output makes every write fail with EBADF, whose message is "Bad file
    // descriptor".
    const QByteArray cannotWrite =
        "fadewright-cli: cannot write to standard output: Bad file descriptor\n";
    // More than a pipe is kept in memory for: the temporary file it goes to must not become
    // standard output.
    const QByteArray setAside = QByteArray("hello world\n").repeated(800000);

    // The same message for TEXT, help and piped input: the write fails however the output was
    // produced.
    QTest::newRow("output closed, TEXT")
        << QList<int>{1} << QStringList{"ab"} << QByteArray() << QByteArray() << cannotWrite << 1;
    QTest::newRow("output closed, help") << QList<int>{1} << QStringList{"--help"} << QByteArray()
                                         << QByteArray() << cannotWrite << 1;
    QTest::newRow("output closed, small piped input")
        << QList<int>{1} << QStringList() << QByteArray("ab\n") << QByteArray() << cannotWrite << 1;
    QTest::newRow("output closed, piped input set aside in a file")
        << QList<int>{1} << QStringList() << setAside << QByteArray() << cannotWrite << 1;
    // With standard error closed too, the message cannot be written anywhere, but the exit status
    // is still 1.
    QTest::newRow("output and error closed, piped input set aside in a file")
        << QList<int>{1, 2} << QStringList() << setAside << QByteArray() << QByteArray() << 1;
    // Standard input closed is harmless when TEXT is given, so only the output fails.
    QTest::newRow("input and output closed, TEXT")
        << QList<int>{0, 1} << QStringList{"ab"} << QByteArray() << QByteArray() << cannotWrite
        << 1;
    // With no TEXT, the tool reads its closed standard input and reports that instead.
    QTest::newRow("input closed and read")
        << QList<int>{0} << QStringList() << QByteArray() << QByteArray()
        << QByteArray("fadewright-cli: cannot read standard input: Bad file descriptor\n") << 1;
    QTest::newRow("input closed, TEXT given")
        << QList<int>{0} << QStringList{"ab"} << QByteArray() << redToBlackAb + '\n'
        << QByteArray() << 0;
    // A closed standard error is not touched when nothing goes wrong: the output is written and
    // the exit status is 0.
    QTest::newRow("error closed, TEXT")
        << QList<int>{2} << QStringList{"ab"} << QByteArray() << redToBlackAb + '\n'
        << QByteArray() << 0;
}

// As with "fadewright-cli >&-": a closed standard descriptor fails its every use, however much
// input there is, and no file the tool opens stands in for it.
void TestCli::closedStandardDescriptor()
{
    QFETCH(QList<int>, closed);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expectedOut);
    QFETCH(QByteArray, expectedErr);
    QFETCH(int, exitCode);

    QProcess process;
    // The descriptors are closed in the child after QProcess has put its pipes on 0, 1 and 2 and
    // before exec, so the tool starts with them closed.
    process.setChildProcessModifier([closed] {
        for (const int fd : closed)
            ::close(fd);
    });
    process.start(QStringLiteral(FADEWRIGHT_CLI), arguments);
    // finish still writes the input; with standard input closed in the child, nothing reads it.
    const Outcome outcome = finish(process, input);
    QCOMPARE(outcome.out, expectedOut);
    QCOMPARE(outcome.err, expectedErr);
    QCOMPARE(outcome.exitCode, exitCode);
}

// Ways a file changes between the check and the second pass, all past the first 64 KiB and the
// longest line, which the reader has in hand when the check ends.
void TestCli::rewrites_data()
{
    QTest::addColumn<QByteArray>("rewritten");
    QTest::addColumn<bool>("changed");

    // 4000 lines of 100 bytes, 400000 bytes; middle is 200000, well past the first 64 KiB.
    const QByteArray original = numberedLines(4000);
    const qsizetype middle = original.size() / 2; // a line starts here
    // Changes one byte of the original and keeps its size.
    const auto patched = [&](qsizetype at, char byte) {
        QByteArray text = original;
        text[at] = byte;
        return text;
    };

    // Rewriting the same bytes is no change, and the reader must hand out every line.
    QTest::newRow("same bytes again") << original << false;
    QTest::newRow("shorter") << original.left(middle) << true;
    QTest::newRow("emptied") << QByteArray() << true;
    QTest::newRow("longer by a line") << original + "more\n" << true;
    QTest::newRow("longer by a byte without a line end") << original + 'x' << true;
    // Byte 10 of the middle line falls among its digits.
    QTest::newRow("byte no longer UTF-8") << patched(middle + 10, '\xFF') << true;
    // Byte 98 of the line is its last 'x', just before the newline, so a lead byte there is cut
    // off by the line end.
    QTest::newRow("sequence cut off by a line end") << patched(middle + 98, '\xC3') << true;
    // Byte 99 is the newline between two lines; replacing it with 'x' joins them.
    QByteArray joinedAndSplit = patched(middle + 99, 'x');
    joinedAndSplit[middle + 250] = '\n';
    QTest::newRow("two lines joined and one split, same size") << joinedAndSplit << true;
    // From middle on, the newlines become spaces, so the second half is one 200000-byte line of
    // the same total size.
    QByteArray tail = original.mid(middle);
    tail.replace('\n', ' ');
    QTest::newRow("one line longer than the reader holds, same size")
        << original.left(middle) + tail << true;
}

void TestCli::readerSeesChange_data()
{
    // The same rewrites for the reader alone as for the tool in inputChangedBetweenPasses.
    rewrites_data();
}

// The reader on a file rewritten right after its check: a change ends the second pass, and every
// line handed out until then is a line that was checked.
void TestCli::readerSeesChange()
{
    QFETCH(QByteArray, rewritten);
    QFETCH(bool, changed);

    const QByteArray original = numberedLines(4000);
    WrittenFile file(original);
    QVERIFY(file.input());

    // The reader works on the C stream from WrittenFile; check() reads the whole file once, and
    // nextLine() then reads it a second time.
    LineReader reader(file.input());
    // The check runs on the original bytes, before the rewrite.
    QVERIFY(reader.check() == LineReader::Check::Valid);
    // The rewrite falls between the two passes, in place on the same file.
    QVERIFY(rewrite(file.fileName(), rewritten));

    const QList<QByteArray> lines = original.split('\n'); // and an empty one after the last LF
    qsizetype handedOut = 0;
    std::string_view line;
    // nextLine hands out a view into the reader's own bytes; each line is copied before the next
    // call.
    while (reader.nextLine(line)) {
        // A rewrite that adds lines must not make the reader hand out more than the 4000 checked
        // lines.
        QVERIFY2(handedOut < lines.size() - 1, "a line past the end of the checked input");
        // Each line handed out must equal the checked line at the same place; a changed line must
        // stop the pass rather than be handed out.
        QCOMPARE(QByteArray(line.data(), qsizetype(line.size())), lines.at(handedOut));
        ++handedOut;
    }
    // A change ends the pass without an error code; it is reported through changed() alone.
    QCOMPARE(reader.error(), 0);
    QCOMPARE(reader.changed(), changed);
    // Only with the same bytes must all 4000 lines come out.
    if (!changed)
        QCOMPARE(handedOut, lines.size() - 1);
}

// A file whose one line is as long as the file is held whole as it is checked: a rewrite after
// the check, even to bytes that are not UTF-8, changes nothing that is handed out.
void TestCli::heldInputStaysAsChecked()
{
    // 6 bytes repeated 40000 times and one newline: 240001 bytes in one line, valid UTF-8.
    const QByteArray original = QByteArray("\xC3\xA9t\xC3\xA9 ").repeated(40000) + '\n';
    WrittenFile file(original);
    QVERIFY(file.input());

    LineReader reader(file.input());
    QVERIFY(reader.check() == LineReader::Check::Valid);
    // The whole file is overwritten with bytes that are never valid UTF-8, at the same size.
    QVERIFY(rewrite(file.fileName(), QByteArray(original.size(), '\xFF')));
    std::string_view line;
    QVERIFY(reader.nextLine(line));
    // The line handed out is the checked one without its newline, so the reader serves it from
    // memory rather than the file.
    QCOMPARE(QByteArray(line.data(), qsizetype(line.size())), original.chopped(1));
    QVERIFY(!reader.nextLine(line));
    // The held line is never read again, so the rewrite is never seen.
    QVERIFY(!reader.changed());
    QCOMPARE(reader.error(), 0);
}

void TestCli::inputChangedBetweenPasses_data()
{
    rewrites_data();
}

// The same through the tool, its standard input a file the test rewrites once the first markup
// arrives: the tool writes nothing before its check has read the whole file, and then stalls on
// the full pipe long before it needs more than it read back first, so the rewrite falls between
// the two passes, on bytes the second has yet to read.
void TestCli::inputChangedBetweenPasses()
{
    QFETCH(QByteArray, rewritten);
    QFETCH(bool, changed);

    const QByteArray original = numberedLines(4000);
    // The run on a pipe gives the reference output for the unchanged file.
    const Outcome unchanged = runCli({}, original);
    QCOMPARE(unchanged.exitCode, 0);
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(original), original.size());
    file.close();

    int ends[2];
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    // Both ends close themselves when the test leaves early; the read end stays open until the end
    // of the function.
    const Descriptor readEnd{ends[0]};
    Descriptor writeEnd{ends[1]};
    QProcess process;
    process.setStandardInputFile(file.fileName());
    // The write end becomes the child's standard output, as in readerClosesEarly.
    process.setChildProcessModifier([fd = writeEnd.fd] { ::dup2(fd, STDOUT_FILENO); });
    process.start(QStringLiteral(FADEWRIGHT_CLI), QStringList());
    QVERIFY(process.waitForStarted());
    ::close(std::exchange(writeEnd.fd, -1));

    QByteArray out;
    // The first markup arrives only after the check has read the whole file, so the file is
    // rewritten after the check and before the second pass reads on.
    QVERIFY2(readSome(readEnd.fd, out) > 0, "no markup from the unchanged file");
    // Rewritten in place while the child stalls on the full pipe.
    QVERIFY(rewrite(file.fileName(), rewritten));
    qsizetype got;
    // Drains the pipe until its end; readSome returns 0 only after the child exits and its copy of
    // the write end is gone.
    while ((got = readSome(readEnd.fd, out)) > 0) {
    }
    // -1 here means 30 s with no data or an error, so the tool did not end.
    QVERIFY2(got == 0, "the tool did not end");
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);

    if (changed) {
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("fadewright-cli: standard input changed while it was read\n"));
        QCOMPARE(process.exitCode(), 1);
        // Whole lines of the checked file, up to where the change showed.
        QVERIFY(out.endsWith('\n'));
        // The partial output ends on a whole line and begins the unchanged output, so every line
        // written came from the checked file.
        QVERIFY(unchanged.out.startsWith(out));
    } else {
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(out, unchanged.out);
    }
}

void TestCli::endOfInputOnATerminal_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("expectedOut");

    // A Ctrl-D after a partial line hands that line on; the next one at once ends the input.
    QTest::newRow("Ctrl-D at the start of a line") << QByteArray("ab\n\x04") << redToBlackAb + '\n';
    QTest::newRow("Ctrl-D twice after a partial line")
        << QByteArray("ab\x04\x04") << redToBlackAb + '\n';
    QTest::newRow("Ctrl-D twice after a second, partial line")
        << QByteArray("ab\nab\x04\x04") << redToBlackAb + '\n' + redToBlackAb + '\n';
}

// Standard input on a pseudo-terminal, as a user types: one Ctrl-D at the start of a line ends
// the input, as it does for every tool that reads a terminal.
void TestCli::endOfInputOnATerminal()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, expectedOut);

    // O_NOCTTY keeps the new master from becoming the test's controlling terminal; the Descriptor
    // closes it on every way out.
    Descriptor master{::posix_openpt(O_RDWR | O_NOCTTY)};
    QVERIFY(master.fd >= 0);
    // The slave side can be opened only after grantpt and unlockpt.
    QVERIFY(::grantpt(master.fd) == 0 && ::unlockpt(master.fd) == 0);
    // ptsname gives the path of the slave device, which becomes the child's standard input.
    const QString terminal = QString::fromLocal8Bit(::ptsname(master.fd));
    QProcess process;
    process.setStandardInputFile(terminal);
    process.start(QStringLiteral(FADEWRIGHT_CLI), QStringList{});
    QVERIFY(process.waitForStarted());
    // Bytes written to the master arrive as typed; in the terminal's default line mode, \x04 is
    // the end-of-file character.
    QCOMPARE(::write(master.fd, typed.constData(), size_t(typed.size())), ssize_t(typed.size()));
    // The terminal stays open meanwhile: its closing would end the input all the same.
    const bool ended = process.waitForFinished(30000);
    // A hung child is killed so the test cannot stall.
    if (!ended)
        process.kill();
    QVERIFY2(ended, "the input did not end");
    QCOMPARE(process.readAllStandardOutput(), expectedOut);
    QCOMPARE(process.exitCode(), 0);
}

// The gradients saved in the window are --preset names too, read from its settings file.
void TestCli::savedGradients_data()
{
    QTest::addColumn<QByteArray>("file"); // the settings file's bytes; empty: no file
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expectedOut");
    QTest::addColumn<QString>("errContains");
    QTest::addColumn<int>("exitCode");

    // The settings file in INI form: SavedGradients holds entries split by ';', each a name, its
    // stops and a blend, split by ':'. A stop may take a position as a fraction after @. The other
    // key is not used by any row.
    const QByteArray saved = "[General]\nedInput_Text=hello\nSavedGradients=\"Sea:#FF0000 "
                             "#00FF00@0.25 #0000FF:linear;Plain:#000000 #FFFFFF:steps;ocean:"
                             "#FFFFFF #FFFFFF:linear\"\n";
    const QStringList hex{"--format", "legacy-hex"};
    QTest::newRow("saved gradient with its stop and blend")
        << saved << hex + QStringList{"--preset", "Sea", "abcde"}
        << QByteArray("&#FF0000a&#00FF00b&#00AA55c&#0055AAd&#0000FFe\n") << QString() << 0;
    // Plain uses steps: the middle goes 7F, one below the linear 80 the next row gives.
    QTest::newRow("its blend kept")
        << saved << hex + QStringList{"--preset", "Plain", "abc"}
        << QByteArray("&#000000a&#7F7F7Fb&#FEFEFEc\n") << QString() << 0;
    // The saved blend gives way to --blend, so the middle is 80.
    QTest::newRow("--blend wins over its blend")
        << saved << hex + QStringList{"--preset", "Plain", "--blend", "linear", "abc"}
        << QByteArray("&#000000a&#808080b&#FFFFFFc\n") << QString() << 0;
    QTest::newRow("--end replaces its end")
        << saved << hex + QStringList{"--preset", "Plain", "--end", "red", "ab"}
        << QByteArray("&#000000a&#FF0000b\n") << QString() << 0;
    // A saved entry named ocean does not hide the built-in preset of that name; the built-in
    // colours are written.
    QTest::newRow("a preset's name wins") << saved << hex + QStringList{"--preset", "ocean", "ab"}
                                          << QByteArray("&#0086C0a&#2E4FE0b\n") << QString() << 0;
    // As the window takes names: in any case.
    QTest::newRow("a saved name in another case")
        << saved << hex + QStringList{"--preset", "sEA", "abcde"}
        << QByteArray("&#FF0000a&#00FF00b&#00AA55c&#0055AAd&#0000FFe\n") << QString() << 0;
    QTest::newRow("a preset's name in another case")
        << saved << hex + QStringList{"--preset", "OCEAN", "ab"}
        << QByteArray("&#0086C0a&#2E4FE0b\n") << QString() << 0;
    // The list of known names ends with the saved names in their saved order, after the built-in
    // presets.
    QTest::newRow("unknown name lists the saved ones")
        << saved << QStringList{"--preset", "Nothing", "ab"} << QByteArray()
        << "candy, Sea, Plain (see --list-presets)" << 2;
    QTest::newRow("listed after the presets")
        << saved << QStringList{"--list-presets"}
        << QByteArray("Sea        saved in the window, linear: #FF0000 #00FF00 #0000FF\n"
                      "Plain      saved in the window, steps: #000000 #FFFFFF\n")
        << QString() << 0;
    // Without the file, saved names are simply unknown presets.
    QTest::newRow("no file") << QByteArray() << QStringList{"--preset", "Sea", "ab"} << QByteArray()
                             << "unknown preset \"Sea\"" << 2;
    // The file holds bytes that are not UTF-8, a line that is not a key and an entry with a bad
    // colour; the tool still reads the valid Sea entry.
    QTest::newRow("damaged file, the readable entry kept")
        << QByteArray("[General]\n\xff\xfe garbage = = =\nSavedGradients=\"Broken:#12;Sea:#FF0000 "
                      "#0000FF:linear\"\n")
        << hex + QStringList{"--preset", "Sea", "ab"} << QByteArray("&#FF0000a&#0000FFb\n")
        << QString() << 0;
    // A value without quotation marks that holds a comma; the name A,B is still found whole.
    QTest::newRow("value split at commas by hand")
        << QByteArray("[General]\nSavedGradients=A,B:#FF0000 #0000FF:linear\n")
        << hex + QStringList{"--preset", "A,B", "ab"} << QByteArray("&#FF0000a&#0000FFb\n")
        << QString() << 0;
}

void TestCli::savedGradients()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expectedOut);
    QFETCH(QString, errContains);
    QFETCH(int, exitCode);

    // The settings path under XDG_CONFIG_HOME, which initTestCase set to the test's temporary
    // folder.
    const QString path = m_config.path() + QStringLiteral("/Brisklane/Fadewright.conf");
    // Removed before and after each row, so no row sees the file of another.
    QFile::remove(path);
    if (!file.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(rewrite(path, file));
    }
    const Outcome outcome = runCli(arguments);
    QFile::remove(path);
    // For the listing, only the end is compared, since the built-in presets come first.
    if (arguments.contains(QStringLiteral("--list-presets")))
        QVERIFY2(outcome.out.endsWith(expectedOut), outcome.out.constData());
    else
        QCOMPARE(outcome.out, expectedOut);
    if (errContains.isEmpty())
        QCOMPARE(outcome.err, QByteArray());
    else
        QVERIFY2(outcome.err.contains(errContains.toUtf8()), outcome.err.constData());
    QCOMPARE(outcome.exitCode, exitCode);
}

// The tool only reads the window's file: it stays byte for byte and untouched, a read-only
// folder is no problem, and a FIFO in its place is never opened.
void TestCli::savedGradientsFileStaysAsItIs()
{
    const QString folder = m_config.path() + QStringLiteral("/Brisklane");
    const QString path = folder + QStringLiteral("/Fadewright.conf");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray content = "[General]\nSavedGradients=Sea:#FF0000 #0000FF:linear\n";
    QVERIFY(rewrite(path, content));
    const QDateTime modified = QFileInfo(path).lastModified();
    // Owner read and search only: the tool cannot create anything in the folder, so a run that
    // tried to write would fail.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const Outcome outcome = runCli({"--format", "legacy-hex", "--preset", "Sea", "ab"});
    // Write permission is restored before any check, so a failed check still leaves a folder the
    // temporary directory can remove.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(outcome.out, QByteArray("&#FF0000a&#0000FFb\n"));
    QCOMPARE(outcome.exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // The same bytes and the same modification time: the file was not rewritten even with the same
    // content.
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    // Only the settings file is left in the folder: no lock, backup or temporary file.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Fadewright.conf")});

    QVERIFY(QFile::remove(path));
    // Opening a FIFO for reading blocks until a writer appears, so a tool that opened it would
    // hang until finish timed out.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // A built-in preset, so the saved entries do not matter; the run only has to pass by the FIFO.
    const Outcome fifo = runCli({"--preset", "fire", "ab"});
    QFile::remove(path);
    // A hang gives -1 from finish, and 0 means the tool finished without opening the FIFO.
    QCOMPARE(fifo.exitCode, 0);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
