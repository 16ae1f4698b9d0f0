/*
 * Checks that what the fade writer produces for each named place obeys that place's length limit
 * and palette, and that length units, fitting, palette matching and template patterns behave as
 * the places need. The main test looks a place up by name and lets applyDestination adjust a set
 * of fade options for it. It writes one line through a LineFitter when the place has a length
 * limit, or straight through FadeWriter otherwise, then measures and reads back the result with
 * the helpers in the anonymous namespace. Those helpers count and parse with their own regular
 * expressions over the decoded text, so they do not share the writer's counting. The remaining
 * tests drive lengthIn, LengthCounter, CodePattern::parse and the descriptor tables directly with
 * small fixed inputs.
 */
#include "fade/codepattern.h"
#include "fade/destinations.h"
#include "fade/fadewriter.h"
#include "fade/formatregistry.h"
#include "fade/lengthunit.h"
#include "fade/linefitter.h"
#include "fade/oklab.h"
#include "tests/support/rgb.h"

#include <QRegularExpression>
#include <QTest>
#include <set>

// Each place's output against its own rules, counted and checked here independently of the
// writer's counting: the length as the place counts it, only colours the place shows, and what
// goes around the line.
namespace {

// Lengths as each place counts them, worked out from the text rather than byte by byte.
qsizetype placeLength(LengthUnit unit, const QByteArray &utf8)
{
    // Every unit except Bytes counts over the decoded text, while Bytes counts the UTF-8 as given:
    // "a" plus one emoji is 2 code points, 3 UTF-16 units and 5 bytes.
    QString text = QString::fromUtf8(utf8);
    switch (unit) {
    case LengthUnit::CodePoints:
        return text.toUcs4().size();
    case LengthUnit::Utf16Units:
        return text.size();
    case LengthUnit::Bytes:
        return utf8.size();
    case LengthUnit::ExpandedHex:
        // Each "&#" followed by six hex digits counts as the fourteen code points of its expanded
        // form, a section sign and x, then a section sign before each of the six digits. So
        // "&#A0b1C2No" counts 14 + 2 = 16. Fewer than six digits match nothing and count as typed.
        text.replace(QRegularExpression(QStringLiteral("&#[0-9A-Fa-f]{6}")),
                     QStringLiteral("\u00A7x\u00A7r\u00A7r\u00A7g\u00A7g\u00A7b\u00A7b"));
        return text.toUcs4().size();
    case LengthUnit::Visible:
        // A section sign and the one character after it are codes, not text, so "§cA§lé!" leaves
        // "Aé!", which is 3.
        text.remove(QRegularExpression(QStringLiteral("\u00A7.")));
        return text.toUcs4().size();
    }
    // Reached only for a value outside the five units listed.
    return -1;
}

// The colours a palette allows, as the numbers or letters its codes write.
std::set<QString> allowedCodes(CodePalette palette)
{
    // Letter codes are kept as that letter, and numbered ones as their decimal number with no
    // leading zero, which is why writtenCodes strips a zero before comparing.
    std::set<QString> codes;
    for (const PaletteColor &color : codePaletteDescriptor(palette).colors) {
        if (color.code)
            codes.insert(QString(QLatin1Char(color.code)));
        else
            codes.insert(QString::number(color.number));
    }
    return codes;
}

// The codes a palette format wrote, read back from its output.
QStringList writtenCodes(MarkupFormat format, const QString &markup)
{
    // Only the formats in this switch are read back. Any other gives an empty list, which the main
    // test rejects for a place with a limited palette.
    QRegularExpression code;
    switch (format) {
    case MarkupFormat::LegacyCodes:
    case MarkupFormat::Bedrock:
        code.setPattern(QStringLiteral("\u00A7(.)"));
        break;
    case MarkupFormat::LegacyAmpersandCodes:
        code.setPattern(QStringLiteral("&(.)"));
        break;
    case MarkupFormat::Irc:
    case MarkupFormat::Irc99:
        // Captures the two digits that follow the control byte 0x03.
        code.setPattern(QStringLiteral("\x03([0-9]{2})"));
        break;
    case MarkupFormat::DiscordAnsi:
        // Captures the whole number between "[" and "m" of the escape.
        code.setPattern(QStringLiteral("\x1b\\[([0-9]+)m"));
        break;
    default:
        return {};
    }
    QStringList codes;
    QRegularExpressionMatchIterator it = code.globalMatch(markup);
    while (it.hasNext()) {
        const QString c = it.next().captured(1);
        // A two-character capture starting with 0, such as "07", drops the zero to match
        // allowedCodes' "7". DiscordAnsi numbers are kept whole.
        codes << (c.size() == 2 && c[0] == u'0' && format != MarkupFormat::DiscordAnsi ? c.mid(1)
                                                                                       : c);
    }
    return codes;
}

} // namespace

// Follows QTest's data-driven form: each _data slot adds columns and rows, and the slot of the
// same name runs once per row, reading that row with QFETCH.
class TestDestinations : public QObject
{
    Q_OBJECT

private slots:
    void outputKeepsThePlacesRules_data();
    void outputKeepsThePlacesRules();
    void lengthUnitsCountAsThePlaceDoes_data();
    void lengthUnitsCountAsThePlaceDoes();
    void fittingCountsInTheUnit();
    void paletteTakesTheNearestInOklab_data();
    void paletteTakesTheNearestInOklab();
    void patternsWrite_data();
    void patternsWrite();
    void patternsAreRefused_data();
    void patternsAreRefused();
    void namesReadBack();
    void shownNamesSpellAsTheWindowDoes();
};

// Each row names a place as destinationByName knows it and gives the text to write there.
void TestDestinations::outputKeepsThePlacesRules_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("text");
    // Examples from each place's documentation, long enough that most must be fitted.
    QTest::newRow("chat") << "chat"
                          << QStringLiteral("Welcome to the server! Type /help for a list of "
                                            "commands, /rules for the rules and /spawn to go "
                                            "back to spawn. Have fun \U0001F600");
    QTest::newRow("nickname") << "nickname" << QStringLiteral("No");
    QTest::newRow("sign") << "sign" << QStringLiteral("Shop");
    QTest::newRow("motd") << "motd" << QStringLiteral("A Minecraft Server");
    QTest::newRow("bedrock") << "bedrock" << QStringLiteral("Hello World");
    QTest::newRow("discord") << "discord" << QStringLiteral("Hii~ ```not the end```");
    // One 23-character sentence repeated eight times, 184 characters in all.
    QTest::newRow("irc") << "irc" << QString(QStringLiteral("Hello World, 13 times! ")).repeated(8);
    QTest::newRow("irc99") << "irc99" << QStringLiteral("Hello World");
    QTest::newRow("forum") << "forum" << QStringLiteral("[b]Hello[/b]");
    QTest::newRow("mail") << "mail" << QStringLiteral("Our newsletter <3");
}

// Writes the row's text for its place, then checks in turn the prefix and suffix, the length in
// the place's unit against maxLength, each palette code against the palette, and for DiscordAnsi
// that no triple backtick is left inside the wrapper.
void TestDestinations::outputKeepsThePlacesRules()
{
    QFETCH(QString, destination);
    QFETCH(QString, text);
    // A null result means the name is unknown, so the test stops here.
    const DestinationDescriptor *place = destinationByName(destination);
    QVERIFY(place);
    FadeOptions options;
    // Orange to blue through Oklab, so palette places must map a range of colours onto their
    // codes.
    options.startColor = RgbColor(0xFF, 0x55, 0x00);
    options.endColor = RgbColor(0x22, 0x88, 0xFF);
    options.blend = Blend::Oklab;
    // Runs before the writer is built, since FadeWriter takes the options at construction and
    // formatColors reads them afterwards.
    applyDestination(*place, options);
    const FadeWriter writer(options);
    const QByteArray utf8 = text.toUtf8();
    QByteArray markup;
    {
        // The writer is scoped to this block so that it is destroyed before markup is read below.
        ByteArrayWriter out(markup);
        if (place->maxLength > 0) {
            // A place whose maxLength is not above zero is written without fitting. Otherwise the
            // fitter takes its limit from fittingLimit, and it must report that the line fits.
            const LineFitter fitter(writer, fittingLimit(*place, place->maxLength), place->unit);
            QVERIFY(fitter.writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out)
                        .fits);
        } else {
            writer.writeLine(std::string_view(utf8.constData(), size_t(utf8.size())), out);
        }
    }
    const QByteArray prefix(place->linePrefix);
    const QByteArray suffix(place->lineSuffix);
    QVERIFY2(markup.startsWith(prefix) && markup.endsWith(suffix), markup.constData());
    if (place->maxLength > 0) {
        // When the place counts its own wrapper, the whole markup is measured. Otherwise the
        // prefix and suffix are cut off first, so a 50-byte markup with a 3-byte prefix and a
        // 3-byte suffix is measured as 44.
        const QByteArray counted =
            place->wrapperCounted
                ? markup
                : markup.mid(prefix.size(), markup.size() - prefix.size() - suffix.size());
        // The count comes from placeLength, not from the fitter's own figure, so the two are
        // counted independently.
        QVERIFY2(placeLength(place->unit, counted) <= place->maxLength, markup.constData());
    }
    const QString written = QString::fromUtf8(markup);
    // CodePalette::All means the format may write any colour, so there are no codes to read back.
    const CodePalette palette = formatColors(options);
    if (palette != CodePalette::All) {
        const QStringList codes = writtenCodes(place->format, written);
        // An empty list would let the loop below pass with nothing checked.
        QVERIFY2(!codes.isEmpty(), markup.constData());
        const std::set<QString> allowed = allowedCodes(palette);
        for (const QString &code : codes)
            QVERIFY2(allowed.count(code), qPrintable(code + QStringLiteral(" in ") + written));
    }
    // What the text says survives: only codes and wrapping were added.
    if (place->format == MarkupFormat::DiscordAnsi)
        QVERIFY2(!written.mid(8, written.size() - 12).contains(QStringLiteral("```")),
                 markup.constData());
}

// Each row pairs a unit and a UTF-8 text with the length the place would count.
void TestDestinations::lengthUnitsCountAsThePlaceDoes_data()
{
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<long long>("length");
    // "a" plus U+1F600 is one plus one code point, one plus a surrogate pair of UTF-16 units, and
    // one plus four UTF-8 bytes.
    const QByteArray astral = QStringLiteral("a\U0001F600").toUtf8();
    QTest::newRow("code points") << LengthUnit::CodePoints << astral << 2LL;
    QTest::newRow("utf-16 pair") << LengthUnit::Utf16Units << astral << 3LL;
    QTest::newRow("bytes") << LengthUnit::Bytes << astral << 5LL;
    QTest::newRow("expanded hex") << LengthUnit::ExpandedHex << QByteArray("&#A0b1C2No") << 16LL;
    // Only five hex digits follow "&#" before "N", so nothing expands and all nine code points
    // count.
    QTest::newRow("short hex stays") << LengthUnit::ExpandedHex << QByteArray("&#A0b1CNo") << 9LL;
    // The first "&" stays as one code point and "&#000000" expands to fourteen, giving 15.
    QTest::newRow("&& then hex") << LengthUnit::ExpandedHex << QByteArray("&&#000000") << 15LL;
    // "§c" and "§l" vanish, leaving "A", "é" and "!", which is 3.
    QTest::newRow("visible") << LengthUnit::Visible
                             << QStringLiteral("\u00A7cA\u00A7l\u00E9!").toUtf8() << 3LL;
    // In UTF-8, "©" and "§" share the lead byte 0xC2, so a byte-level counter must look at the
    // second byte before taking it as a code.
    QTest::newRow("visible other C2")
        << LengthUnit::Visible << QStringLiteral("\u00A9x").toUtf8() << 2LL;
}

// lengthIn counts the whole text at once and LengthCounter is fed one byte at a time; both must
// give the row's length.
void TestDestinations::lengthUnitsCountAsThePlaceDoes()
{
    QFETCH(LengthUnit, unit);
    QFETCH(QByteArray, text);
    QFETCH(long long, length);
    QCOMPARE(lengthIn(unit, std::string_view(text.constData(), size_t(text.size()))), length);
    // A code split between two blocks counts the same.
    LengthCounter counter(unit);
    // One-byte blocks split every multi-byte sequence and every "§" code across calls, so the
    // counter must carry partial state from one add call to the next.
    for (const char c : text)
        counter.add(&c, 1);
    QCOMPARE(counter.length(), length);
}

void TestDestinations::fittingCountsInTheUnit()
{
    // Twelve smileys are 12 code points but 24 UTF-16 units: a chat box that counts units
    // must get fewer colours than one that counts code points.
    FadeOptions options;
    // Default colours, MiniMessage and a linear blend; only the unit differs between the two fits.
    options.format = MarkupFormat::MiniMessage;
    options.blend = Blend::Linear;
    const QByteArray text = QString(QStringLiteral("\U0001F600")).repeated(12).toUtf8();
    const FadeWriter writer(options);
    // Each call makes a fresh buffer and fitter and returns only the Fit, so the two fits share
    // nothing but the writer.
    const auto fit = [&](LengthUnit unit) {
        QByteArray markup;
        ByteArrayWriter out(markup);
        return LineFitter(writer, 60, unit)
            .writeLine(std::string_view(text.constData(), size_t(text.size())), out);
    };
    const LineFitter::Fit points = fit(LengthUnit::CodePoints);
    const LineFitter::Fit units = fit(LengthUnit::Utf16Units);
    QVERIFY(points.fits && units.fits);
    // Counted in UTF-16 units, the text itself takes 24 of the 60, against 12 in code points, so
    // less room is left for colour markup.
    QVERIFY2(units.colors < points.colors,
             qPrintable(QStringLiteral("%1 vs %2").arg(units.colors).arg(points.colors)));
    // Fit reports its length in the unit it was given, here UTF-16 units.
    QVERIFY(units.length <= 60);
}

// Each row pairs a palette format and one colour with the code expected as that colour's nearest
// palette entry in Oklab.
void TestDestinations::paletteTakesTheNearestInOklab_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<RgbColor>("color");
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("discord red") << MarkupFormat::DiscordAnsi << RgbColor(0xFF, 0, 0)
                                 << QByteArray("\x1b[31m");
    QTest::newRow("discord grey") << MarkupFormat::DiscordAnsi << RgbColor(0x50, 0x50, 0x58)
                                  << QByteArray("\x1b[30m");
    QTest::newRow("bedrock minecoin") << MarkupFormat::Bedrock << RgbColor(0xDD, 0xD0, 0x10)
                                      << QStringLiteral("\u00A7g").toUtf8();
    QTest::newRow("bedrock redstone") << MarkupFormat::Bedrock << RgbColor(0x97, 0x16, 0x07)
                                      << QStringLiteral("\u00A7m").toUtf8();
    QTest::newRow("legacy gold") << MarkupFormat::LegacyCodes << RgbColor(0xFF, 0xA0, 0x00)
                                 << QStringLiteral("\u00A76").toUtf8();
    QTest::newRow("irc orange") << MarkupFormat::Irc << RgbColor(0xFC, 0x7F, 0x00)
                                << QByteArray("\x03"
                                              "07");
    QTest::newRow("irc99 grey") << MarkupFormat::Irc99 << RgbColor(0x36, 0x36, 0x36)
                                << QByteArray("\x03"
                                              "91");
}

// Start and end are the same colour under a linear blend, so both characters get that colour.
void TestDestinations::paletteTakesTheNearestInOklab()
{
    QFETCH(MarkupFormat, format);
    QFETCH(RgbColor, color);
    QFETCH(QByteArray, code);
    FadeOptions options;
    options.format = format;
    options.startColor = options.endColor = color;
    options.blend = Blend::Linear;
    QByteArray markup;
    {
        ByteArrayWriter out(markup);
        FadeWriter(options).writeLine("ab", out);
    }
    // merge is left at its default here, and the expected output repeats the code before each
    // letter.
    QCOMPARE(markup, code + 'a' + code + 'b');
}

// Each row gives a template pattern, the palette its codes come from, whether runs of one colour
// share a code, and the expected output for "ab" in orange FF8000.
void TestDestinations::patternsWrite_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<CodePalette>("palette");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QByteArray>("markup");
    const CodePalette all = CodePalette::All;
    // %hex% writes lowercase hex and %HEX% uppercase. Without merging, the whole pattern is
    // repeated for each letter.
    QTest::newRow("braces") << "{#%hex%}%c%" << all << false << QByteArray("{#ff8000}a{#ff8000}b");
    QTest::newRow("terraria") << "[c/%HEX%:%c%]" << all << false
                              << QByteArray("[c/FF8000:a][c/FF8000:b]");
    // With merging, both letters share one colour, so a single pattern holds both as its %c%.
    QTest::newRow("merged run") << "[c/%HEX%:%c%]" << all << true << QByteArray("[c/FF8000:ab]");
    // %r%, %g% and %b% write decimal channels: 0xFF, 0x80 and 0x00 give 255, 128 and 0.
    QTest::newRow("decimal") << "<%r%,%g%,%b%>%c%" << all << true << QByteArray("<255,128,0>ab");
    // %ax% writes "&x" and then each of the six hex digits after its own "&".
    QTest::newRow("long forms") << "%ax%%c%" << all << true << QByteArray("&x&f&f&8&0&0&0ab");
    // %% writes one literal percent sign, and %c% follows.
    QTest::newRow("percent") << "%%%c%" << all << true << QByteArray("%ab");
    // %code%, %n% and %nn% need a palette. They write the letter for Legacy, and for Irc16 the
    // number, bare and padded to two digits.
    QTest::newRow("palette letter")
        << "&%code%%c%" << CodePalette::Legacy << true << QByteArray("&6ab");
    QTest::newRow("palette number")
        << "{%n%|%nn%}%c%" << CodePalette::Irc16 << true << QByteArray("{7|07}ab");
}

void TestDestinations::patternsWrite()
{
    QFETCH(QString, pattern);
    QFETCH(CodePalette, palette);
    QFETCH(bool, merge);
    QFETCH(QByteArray, markup);
    FadeOptions options;
    options.format = MarkupFormat::Template;
    options.templatePattern = pattern;
    options.templateColors = palette;
    options.startColor = options.endColor = RgbColor(0xFF, 0x80, 0x00);
    options.blend = Blend::Linear;
    options.merge = merge;
    QByteArray written;
    {
        ByteArrayWriter out(written);
        FadeWriter(options).writeLine("ab", out);
    }
    QCOMPARE(written, markup);
}

// Each row gives a bad pattern and a piece of text that the parse error must contain.
void TestDestinations::patternsAreRefused_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<CodePalette>("palette");
    QTest::addColumn<QString>("why");
    const CodePalette all = CodePalette::All;
    QTest::newRow("no character") << "{#%hex%}" << all << "has no %c%";
    QTest::newRow("two characters") << "%c%%c%" << all << "%c% twice";
    QTest::newRow("unknown") << "%colour%%c%" << all << "Unknown placeholder %colour%";
    QTest::newRow("unclosed") << "%c%%hex" << all << "never closed";
    QTest::newRow("palette needed") << "%nn%%c%" << all << "palette";
    // A combining acute right after %c% would join the written character into one cluster.
    QTest::newRow("combining after") << QStringLiteral("%c%\u0301") << all << "right after %c%";
    QTest::newRow("joiner at the start")
        << QStringLiteral("\u200D%c%") << all << "start of the pattern";
    QTest::newRow("flag half at the end")
        << QStringLiteral("%c%|\U0001F1E9") << all << "end of the pattern";
    QTest::newRow("flag half before")
        << QStringLiteral("\U0001F1E9%c%") << all << "right before %c%";
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + QStringLiteral("%c%") << all << "lone surrogate";
}

// parse must fail and its error must say why. The same pattern given to FadeWriter must then still
// write the plain text.
void TestDestinations::patternsAreRefused()
{
    QFETCH(QString, pattern);
    QFETCH(CodePalette, palette);
    QFETCH(QString, why);
    QString error;
    // The palette goes to parse only; the writer's options keep their default templateColors.
    QVERIFY(!CodePattern::parse(pattern, palette, &error));
    QVERIFY2(error.contains(why), qPrintable(error));
    // The writer given such a pattern still writes every character.
    FadeOptions options;
    options.format = MarkupFormat::Template;
    options.templatePattern = pattern;
    QByteArray written;
    {
        ByteArrayWriter out(written);
        FadeWriter(options).writeLine("ab", out);
    }
    // A refused pattern writes no codes at all, only the characters.
    QCOMPARE(written, QByteArray("ab"));
}

// Walks every destination and palette descriptor and checks that each name leads back to its own
// entry.
void TestDestinations::namesReadBack()
{
    std::set<QString> names;
    for (const DestinationDescriptor &destination : destinationDescriptors()) {
        // Compares pointers, so the lookup must return the table entry itself.
        QCOMPARE(destinationByName(QString::fromLatin1(destination.name)), &destination);
        // insert's second is false for a name already seen, so each name must be unique.
        QVERIFY(names.insert(QLatin1StringView(destination.name)).second);
        // Each place must cite its source as an HTTPS page.
        QVERIFY(QByteArray(destination.source).startsWith("https://"));
        // A limit that its own wrapper fills leaves no room.
        QVERIFY(destination.maxLength == 0 || !destination.wrapperCounted ||
                lengthIn(destination.unit, destination.linePrefix) +
                        lengthIn(destination.unit, destination.lineSuffix) <
                    destination.maxLength);
    }
    // Each palette's name must map back to its own enum value.
    for (const CodePaletteDescriptor &palette : codePaletteDescriptors())
        QCOMPARE(codePaletteFromName(QString::fromLatin1(palette.name)), palette.palette);
    // An unknown name gives null rather than some default place.
    QVERIFY(!destinationByName(u"nowhere"));
}

// The window writes American English ("colors"); the places' names stand in its list.
void TestDestinations::shownNamesSpellAsTheWindowDoes()
{
    for (const DestinationDescriptor &destination : destinationDescriptors()) {
        const QString shown = QString::fromUtf8(destination.displayName);
        // The match ignores case, so "Colour" and "COLOUR" are caught too.
        QVERIFY2(!shown.contains(QLatin1String("colour"), Qt::CaseInsensitive), qPrintable(shown));
    }
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestDestinations)
#include "tst_destinations.moc"
