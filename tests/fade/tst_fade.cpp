/*
 * Checks makeFade, which splits text into characters as a reader sees them, colours them in even
 * steps from a start colour to an end colour, and writes each in its own FONT COLOR tag,
 * optionally inside FACE and SIZE wrappers. The Fade it returns carries the written text, the
 * markup, one colour per character, and charBounds, the start and length of each character in the
 * text. Each test rebuilds the expected markup on its own from those fields through characterTags,
 * pieces and hexColors, so markup, colours and bounds must agree with one another. The rows cover
 * colour arithmetic, cluster splitting across many scripts, the wrappers, and long and empty text.
 */
#include "fade/fade.h"
#include "tests/support/rgb.h"

#include <QTest>

using TestSupport::rgbList;

namespace {

constexpr RgbColor black(0x00, 0x00, 0x00), white(0xFF, 0xFF, 0xFF), red(0xFF, 0x00, 0x00),
    purple(0x80, 0x00, 0x80);

// A colour as the markup writes it ("RRGGBB") turned into the preview colour it stands for.
RgbColor previewColor(const QString &hex)
{
    // Parses the six hex digits as one number, so "800000" becomes red 0x80 with green and blue at
    // zero.
    return RgbColor::fromRgb(hex.toUInt(nullptr, 16));
}

// Builds what makeFade should write without wrappers: each character in its own FONT tag, with the
// colour in double quotes or bare according to quoted.
QString characterTags(const QStringList &characters, const QStringList &colors, bool quoted)
{
    QString markup;
    for (qsizetype k = 0; k < characters.size(); ++k) {
        markup += quoted ? QStringLiteral("<FONT COLOR=\"#") + colors[k] + QStringLiteral("\">")
                         : QStringLiteral("<FONT COLOR=#") + colors[k] + QStringLiteral(">");
        markup += characters[k] + QStringLiteral("</FONT>");
    }
    return markup;
}

// The text of each character as the fade reports them.
QStringList pieces(const Fade &fade)
{
    QStringList list;
    // charBounds gives each character's start and length in UTF-16 units, so slicing the text with
    // them returns the characters makeFade counted.
    for (qsizetype k = 0; k < fade.charBounds.count(); ++k)
        list << fade.text.sliced(fade.charBounds.start(k), fade.charBounds.length(k));
    return list;
}

// The colours of the fade as its markup writes them.
QStringList hexColors(const Fade &fade)
{
    QStringList colors;
    // Uppercase and zero-padded to six digits, the form characterTags writes.
    for (RgbColor c : fade.charColors)
        colors << QString::asprintf("%06X", unsigned(c.rgb()));
    return colors;
}

// Builds a string from raw UTF-16 units, which lets a row hold a lone surrogate.
QString units(std::initializer_list<char16_t> list)
{
    QString s;
    for (char16_t u : list)
        s.append(QChar(u));
    return s;
}

} // namespace

class TestFade : public QObject
{
    Q_OBJECT

private slots:
    void fade_data();
    void fade();
    void wrappers_data();
    void wrappers();
    void astralBesideAnyScript_data();
    void astralBesideAnyScript();
    void longText_data();
    void longText();
    void emptyText_data();
    void emptyText();
};

// Each row gives the input, the start and end colours, the text makeFade should return, its
// characters and one hex colour per character.
void TestFade::fade_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RgbColor>("start");
    QTest::addColumn<RgbColor>("end");
    QTest::addColumn<QString>("fadedText");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QStringList>("colors");

    const RgbColor grey10(10, 10, 10);

    // Colour steps.
    QTest::newRow("one character gets a space ending on the end colour")
        << "A" << red << black << "A " << QStringList{"A", " "} << QStringList{"FF0000", "000000"};
    // A single character is padded with a space so there are two: the first takes the start colour
    // and the space takes the end colour.
    QTest::newRow("a lone space gets a second space")
        << " " << black << white << "  " << QStringList{" ", " "}
        << QStringList{"000000", "FFFFFF"};
    // Two characters leave one gap, so the step is the whole difference and the second character
    // lands exactly on the end colour.
    QTest::newRow("two characters: start, then exactly the end, red green blue order")
        << "ab" << RgbColor(0x12, 0x34, 0x56) << RgbColor(0xAB, 0xCD, 0xEF) << "ab"
        << QStringList{"a", "b"} << QStringList{"123456", "ABCDEF"};
    // Each step is a channel's difference divided by the gaps, truncated toward zero. Here -255
    // over 2 gaps is -127.5, taken as -127, giving 255, 128 and 1, one short of black.
    QTest::newRow("red to black over three stops short of black")
        << "abc" << red << black << "abc" << QStringList{"a", "b", "c"}
        << QStringList{"FF0000", "800000", "010000"};
    // -200 over 3 gaps is -66.67, taken as -66, giving 200, 134, 68 and 2.
    QTest::newRow("200 to 0 over four truncates toward zero")
        << "abcd" << RgbColor(200, 0, 0) << black << "abcd" << QStringList{"a", "b", "c", "d"}
        << QStringList{"C80000", "860000", "440000", "020000"};
    // 255 over 3 gaps divides evenly, giving 0, 85, 170 and 255.
    QTest::newRow("black to white over four")
        << "abcd" << black << white << "abcd" << QStringList{"a", "b", "c", "d"}
        << QStringList{"000000", "555555", "AAAAAA", "FFFFFF"};
    // Red and green each move 51 a step (255 over 5 gaps) in opposite directions; blue has no
    // difference and stays at 100.
    QTest::newRow("channels rise, fall and stay independently")
        << "abcdef" << RgbColor(0, 255, 100) << RgbColor(255, 0, 100) << "abcdef"
        << QStringList{"a", "b", "c", "d", "e", "f"}
        << QStringList{"00FF64", "33CC64", "669964", "996664", "CC3364", "FF0064"};
    // A difference of 10 over 20 gaps truncates to 0, so all 21 characters stay black.
    QTest::newRow("difference below the number of gaps keeps the start colour")
        << QString(21, u'x') << black << grey10 << QString(21, u'x')
        << QStringList(21, QStringLiteral("x")) << QStringList(21, QStringLiteral("000000"));
    QTest::newRow("start equal to end")
        << "xyz" << purple << purple << "xyz" << QStringList{"x", "y", "z"}
        << QStringList{"800080", "800080", "800080"};

    // Characters stand in their tags unchanged.
    QTest::newRow("markup characters are not escaped")
        << "<&\">" << black << black << "<&\">" << QStringList{"<", "&", "\"", ">"}
        << QStringList(4, QStringLiteral("000000"));
    // Each of these is a single UTF-16 unit and a character of its own.
    QTest::newRow("Latin-1 letters, soft hyphen and C1 control are one unit each")
        << QStringLiteral("é\u00AD\u0085ÿ") << black << black << QStringLiteral("é\u00AD\u0085ÿ")
        << QStringList{"é", "\u00AD", "\u0085", "ÿ"} << QStringList(4, QStringLiteral("000000"));
    // Unicode's cluster rules make CR LF one cluster, but here the two are expected as separate
    // characters with a tag each.
    QTest::newRow("CR LF in Latin-1 text is two characters")
        << "a\r\nb" << black << black << "a\r\nb" << QStringList{"a", "\r", "\n", "b"}
        << QStringList(4, QStringLiteral("000000"));
    QTest::newRow("one Latin-1 letter gets a space")
        << QStringLiteral("ñ") << white << black << QStringLiteral("ñ ")
        << QStringList{QStringLiteral("ñ"), " "} << QStringList{"FFFFFF", "000000"};

    // A character is what a reader sees as one.
    QTest::newRow("e with combining accent is one character")
        << QStringLiteral("e\u0301a") << black << white << QStringLiteral("e\u0301a")
        << QStringList{QStringLiteral("e\u0301"), "a"} << QStringList{"000000", "FFFFFF"};
    // A base letter with its combining mark is one character, so a space is still added.
    QTest::newRow("e with combining accent alone gets a space")
        << QStringLiteral("e\u0301") << black << white << QStringLiteral("e\u0301 ")
        << QStringList{QStringLiteral("e\u0301"), " "} << QStringList{"000000", "FFFFFF"};
    // The emoji and its skin-tone modifier share one tag.
    QTest::newRow("emoji with skin tone is one character")
        << QStringLiteral("👍🏽!") << black << white << QStringLiteral("👍🏽!")
        << QStringList{QStringLiteral("👍🏽"), "!"} << QStringList{"000000", "FFFFFF"};
    // The three people joined by U+200D are one character; with nothing else beside it, a space
    // follows.
    QTest::newRow("zero-width-joined family alone gets a space")
        << QStringLiteral("👨\u200D👩\u200D👧") << black << white << QStringLiteral("👨\u200D👩\u200D👧 ")
        << QStringList{QStringLiteral("👨\u200D👩\u200D👧"), " "} << QStringList{"000000", "FFFFFF"};
    // A flag is a pair of regional indicators and counts as one character.
    QTest::newRow("single flag gets a space")
        << QStringLiteral("🇩🇪") << black << white << QStringLiteral("🇩🇪 ")
        << QStringList{QStringLiteral("🇩🇪"), " "} << QStringList{"000000", "FFFFFF"};
    // Regional indicators pair off in order, so four of them make two flags.
    QTest::newRow("two flags side by side are two characters")
        << QStringLiteral("🇩🇪🇫🇷") << black << white << QStringLiteral("🇩🇪🇫🇷")
        << QStringList{QStringLiteral("🇩🇪"), QStringLiteral("🇫🇷")}
        << QStringList{"000000", "FFFFFF"};
    // Four characters leave three gaps, 85 apart.
    QTest::newRow("CJK ideographs are one character each")
        << QStringLiteral("漢字です") << black << white << QStringLiteral("漢字です")
        << QStringList{QStringLiteral("漢"), QStringLiteral("字"), QStringLiteral("で"),
                       QStringLiteral("す")}
        << QStringList{"000000", "555555", "AAAAAA", "FFFFFF"};
    // The text spans 11 UTF-16 units, but the steps run over its four characters.
    QTest::newRow("steps count characters, not units")
        << QStringLiteral("a👍🏽e\u0301🇫🇷") << black << white
        << QStringLiteral("a👍🏽e\u0301🇫🇷")
        << QStringList{"a", QStringLiteral("👍🏽"), QStringLiteral("e\u0301"),
                       QStringLiteral("🇫🇷")}
        << QStringList{"000000", "555555", "AAAAAA", "FFFFFF"};
    // CR and LF stay separate when the text also holds a CJK ideograph.
    QTest::newRow("CR LF beside other scripts is still two characters")
        << QStringLiteral("\r\n漢") << black << black << QStringLiteral("\r\n漢")
        << QStringList{"\r", "\n", QStringLiteral("漢")}
        << QStringList(3, QStringLiteral("000000"));
    // U+0600 is a prepended mark that joins whatever follows it under Unicode's rules, yet the
    // space added after it must remain a character of its own.
    QTest::newRow("appended space stays apart from a prepended mark")
        << QStringLiteral("\u0600") << black << white << QStringLiteral("\u0600 ")
        << QStringList{QStringLiteral("\u0600"), " "} << QStringList{"000000", "FFFFFF"};
    // Qt's own rules for some scripts go by UTF-16 unit; characters beyond U+FFFF in such a
    // run still stay whole.
    QTest::newRow("emoji after Devanagari")
        << QStringLiteral("क😀") << black << white << QStringLiteral("क😀")
        << QStringList{QStringLiteral("क"), QStringLiteral("😀")} << QStringList{"000000", "FFFFFF"};
    // The emoji, the space and the letter make three characters.
    QTest::newRow("emoji before Devanagari")
        << QStringLiteral("😀 क") << black << black << QStringLiteral("😀 क")
        << QStringList{QStringLiteral("😀"), " ", QStringLiteral("क")}
        << QStringList(3, QStringLiteral("000000"));
    // "स्ते" is one character here, made of consonant, virama, consonant and vowel sign, while the
    // emoji after the space stays whole.
    QTest::newRow("Devanagari keeps its clusters beside an emoji")
        << QStringLiteral("नमस्ते 🙏") << black << black << QStringLiteral("नमस्ते 🙏")
        << QStringList{QStringLiteral("न"), QStringLiteral("म"), QStringLiteral("स्ते"), " ",
                       QStringLiteral("🙏")}
        << QStringList(5, QStringLiteral("000000"));
    // After a Thai letter, the toned emoji and both flags each stay one character.
    QTest::newRow("skin tone and flags stay whole after Thai")
        << QStringLiteral("ก👍🏽🇩🇪🇫🇷") << black << black
        << QStringLiteral("ก👍🏽🇩🇪🇫🇷")
        << QStringList{QStringLiteral("ก"), QStringLiteral("👍🏽"), QStringLiteral("🇩🇪"),
                       QStringLiteral("🇫🇷")}
        << QStringList(4, QStringLiteral("000000"));
    // A Khmer letter and an emoji, then CR and LF as two characters.
    QTest::newRow("CR LF after an emoji in Khmer text is still two characters")
        << QStringLiteral("ក😀\r\n") << black << black << QStringLiteral("ក😀\r\n")
        << QStringList{QStringLiteral("ក"), QStringLiteral("😀"), "\r", "\n"}
        << QStringList(4, QStringLiteral("000000"));
    // The Tibetan vowel sign stands as the first character and the emoji as the second, so there
    // are two characters and no space is added.
    QTest::newRow("lone emoji after a combining mark of Tibetan gets a space")
        << QStringLiteral("\u0F7A😀") << black << white << QStringLiteral("\u0F7A😀")
        << QStringList{QStringLiteral("\u0F7A"), QStringLiteral("😀")}
        << QStringList{"000000", "FFFFFF"};
    // Half a pair is no character any text can hold: it stands as the replacement character.
    QTest::newRow("unpaired surrogates are replaced")
        << units({0xD800, u'a', 0xDC00}) << black << black << units({0xFFFD, u'a', 0xFFFD})
        << QStringList{units({0xFFFD}), "a", units({0xFFFD})}
        << QStringList(3, QStringLiteral("000000"));
}

void TestFade::fade()
{
    QFETCH(QString, text);
    QFETCH(RgbColor, start);
    QFETCH(RgbColor, end);
    QFETCH(QString, fadedText);
    QFETCH(QStringList, characters);
    QFETCH(QStringList, colors);

    std::vector<RgbColor> expectedColors;
    for (const QString &hex : colors)
        expectedColors.push_back(previewColor(hex));

    for (const bool quoted : {true, false}) {
        // After the colours come whether to add the face, the face name, whether to add the size,
        // the size text, and whether colour values are quoted. Both quoting forms run per row.
        const Fade fade = makeFade(text, start, end, false, {}, false, {}, quoted);
        QCOMPARE(fade.text, fadedText);
        QCOMPARE(fade.markup, characterTags(characters, colors, quoted));
        QCOMPARE(rgbList(fade.charColors), rgbList(expectedColors));
        // The characters the result reports are the ones in the tags.
        QCOMPARE(pieces(fade), characters);
    }
}

// Each row sets the face and size wrappers and the quoting, with the full markup expected for "ab"
// from black to white.
void TestFade::wrappers_data()
{
    QTest::addColumn<bool>("incName");
    QTest::addColumn<QString>("faceName");
    QTest::addColumn<bool>("incSize");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<QString>("expected");

    // The two characters' tags, in quoted and bare form, which the wrappers surround.
    const QString tagsQuoted = R"(<FONT COLOR="#000000">a</FONT><FONT COLOR="#FFFFFF">b</FONT>)";
    const QString tagsPlain = R"(<FONT COLOR=#000000>a</FONT><FONT COLOR=#FFFFFF>b</FONT>)";

    QTest::newRow("no wrappers, quoted colours")
        << false << "Arial" << false << "3" << true << tagsQuoted;
    QTest::newRow("no wrappers, bare colours")
        << false << "Arial" << false << "3" << false << tagsPlain;
    // The face wrapper goes outside the colour tags and quotes its value.
    QTest::newRow("face only") << true << "Times New Roman" << false << "3" << true
                               << R"(<FONT FACE="Times New Roman">)" + tagsQuoted + "</FONT>";
    QTest::newRow("size only") << false << "Arial" << true << "1" << true
                               << R"(<FONT SIZE="1">)" + tagsQuoted + "</FONT>";
    // With both wrappers, FACE wraps SIZE and the closing tags come back in reverse order.
    QTest::newRow("face outside size")
        << true << "Arial" << true << "+2" << true
        << R"(<FONT FACE="Arial"><FONT SIZE="+2">)" + tagsQuoted + "</FONT></FONT>";
    // quoted affects only the colour tags; FACE and SIZE keep their double quotes.
    QTest::newRow("wrappers keep their quotes with bare colours")
        << true << "Arial" << true << "4" << false
        << R"(<FONT FACE="Arial"><FONT SIZE="4">)" + tagsPlain + "</FONT></FONT>";
    // An empty name still writes the FACE wrapper, with an empty value.
    QTest::newRow("empty face name")
        << true << "" << false << "3" << true << R"(<FONT FACE="">)" + tagsQuoted + "</FONT>";
    // What a box with no selection reports: a null string, not an empty one.
    QTest::newRow("null face and size texts")
        << true << QString() << true << QString() << true
        << R"(<FONT FACE=""><FONT SIZE="">)" + tagsQuoted + "</FONT></FONT>";
    // An empty size text likewise still writes the SIZE wrapper.
    QTest::newRow("empty size text")
        << false << "" << true << "" << true << R"(<FONT SIZE="">)" + tagsQuoted + "</FONT>";
    // The size text is written exactly as given, spaces included.
    QTest::newRow("size text neither checked nor trimmed")
        << false << "" << true << " big " << true
        << R"(<FONT SIZE=" big ">)" + tagsQuoted + "</FONT>";
    // The characters are copied into the attribute without escaping.
    QTest::newRow("face name not escaped: an ampersand and brackets stay")
        << true << "A&[B]" << false << "" << true
        << R"(<FONT FACE="A&[B]">)" + tagsQuoted + "</FONT>";
    // One that would end the attribute and make live markup is left out.
    QTest::newRow("face name ending its attribute left out")
        << true << R"(A"&<B>)" << false << "" << true << tagsQuoted;
    // Full-width letters and CJK in the name are copied as they are.
    QTest::newRow("non-Latin face name")
        << true << QStringLiteral("ＭＳ 明朝") << false << "" << true
        << QStringLiteral("<FONT FACE=\"ＭＳ 明朝\">") + tagsQuoted + "</FONT>";
}

// Fades "ab" from black to white and compares the whole markup with the row's expectation.
void TestFade::wrappers()
{
    QFETCH(bool, incName);
    QFETCH(QString, faceName);
    QFETCH(bool, incSize);
    QFETCH(QString, sizeText);
    QFETCH(bool, quoted);
    QFETCH(QString, expected);

    const Fade fade = makeFade("ab", black, white, incName, faceName, incSize, sizeText, quoted);
    QCOMPARE(fade.markup, expected);
}

// Builds a row for each word, each astral sequence and each of six ways of placing the sequence
// beside the word; at is where the sequence starts in the text.
void TestFade::astralBesideAnyScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("astral");
    QTest::addColumn<qsizetype>("at");

    // Words of scripts Qt treats by rules of its own (Indic, Thai, Tibetan, Myanmar, Khmer...)
    // and of some it does not, one beyond U+FFFF among them.
    const QStringList words = {
        QStringLiteral("Fade"),    QStringLiteral("नमस्ते"),   QStringLiteral("বাংলা"),
        QStringLiteral("ਪੰਜਾਬੀ"),   QStringLiteral("ગુજરાતી"), QStringLiteral("ଓଡ଼ିଆ"),
        QStringLiteral("தமிழ்"),    QStringLiteral("తెలుగు"),  QStringLiteral("ಕನ್ನಡ"),
        QStringLiteral("മലയാളം"),  QStringLiteral("සිංහල"),   QStringLiteral("สวัสดี"),
        QStringLiteral("ພາສາລາວ"), QStringLiteral("བོད་ཡིག"),  QStringLiteral("မြန်မာ"),
        QStringLiteral("ខ្មែរ"),    QStringLiteral("سلام"),   QStringLiteral("\u0600"),
        QStringLiteral("שלום"),    QStringLiteral("한국어"), QStringLiteral("漢字"),
        QStringLiteral("Ελλάδα"),  QStringLiteral("ᠮᠣᠩᠭᠣᠯ"), QStringLiteral("ኢትዮጵያ"),
        QStringLiteral("𑀓𑀸𑀫"),
    };
    // Characters beyond U+FFFF, each list as many characters as a reader sees.
    const QList<QStringList> astrals = {
        {QStringLiteral("😀")},
        {QStringLiteral("👍🏽")},
        {QStringLiteral("🇩🇪"), QStringLiteral("🇫🇷")},
        {QStringLiteral("👨\u200D👩\u200D👧")},
        {QStringLiteral("🏳\uFE0F\u200D🌈")},
        {QStringLiteral("🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F")},
        {QStringLiteral("𝄞"), QStringLiteral("𝅘𝅥𝅮")},
        {QStringLiteral("𠀀"), QStringLiteral("𠀁")},
    };
    for (const QString &word : words) {
        for (const QStringList &astral : astrals) {
            const QString a = astral.join(QString());
            // A word that begins with a high surrogate has a first letter two units long, so the
            // split below must not cut the pair.
            const qsizetype letter = word.front().isHighSurrogate() ? 2 : 1;
            // The six arrangements are: after the word, before it, after or before it with a space
            // between, inside it after its first letter, and between two copies of it. The second
            // value is where the sequence starts.
            const QList<std::pair<QString, qsizetype>> texts = {
                {word + a, word.size()},
                {a + word, 0},
                {word + u' ' + a, word.size() + 1},
                {a + u' ' + word, 0},
                {word.left(letter) + a + word.mid(letter), letter},
                {word + a + word, word.size()},
            };
            for (qsizetype k = 0; k < texts.size(); ++k) {
                if (texts.indexOf(texts[k]) == k)
                    QTest::addRow("%s|%s|%d", qPrintable(word), qPrintable(a), int(k))
                        << texts[k].first << astral << texts[k].second;
            }
        }
    }
}

// Fades the row's text, checks that characters, markup and bounds agree and that no surrogate is
// split, then checks that the sequence's characters stay whole at the row's position.
void TestFade::astralBesideAnyScript()
{
    QFETCH(QString, text);
    QFETCH(QStringList, astral);
    QFETCH(qsizetype, at);

    const Fade fade = makeFade(text, RgbColor(0x10, 0x80, 0xF0), RgbColor(0xF0, 0x20, 0x00), false,
                               {}, false, {}, true);
    // A text of one character gets a space appended.
    QVERIFY(fade.text == text || fade.text == text + u' ');
    const QStringList characters = pieces(fade);
    // Joined back in order, the characters must rebuild the faded text, so no unit is dropped or
    // repeated.
    QCOMPARE(characters.join(QString()), fade.text);
    QCOMPARE(fade.markup, characterTags(characters, hexColors(fade), true));
    // No lone surrogate: the markup survives UTF-8 unchanged, and no character begins with the
    // second half of a pair.
    QCOMPARE(QString::fromUtf8(fade.markup.toUtf8()), fade.markup);
    // U+FFFD would mean a surrogate had been replaced somewhere along the way.
    QVERIFY(!fade.markup.contains(QChar::ReplacementCharacter));
    for (const QString &character : characters)
        QVERIFY2(!character.front().isLowSurrogate(), qPrintable(characters.join(u'|')));
    // Emoji sequences, flags and symbols stay whole, whatever stands around them; a mark or a
    // prepended sign may join them.
    std::vector<bool> isStart(size_t(fade.text.size()) + 1);
    for (qsizetype k = 0; k <= fade.charBounds.count(); ++k)
        isStart[size_t(fade.charBounds.start(k))] = true;
    // For each character of the sequence, the check starts at its first unit. Only the first
    // character's start, where the sequence first appears, goes unchecked, since a prepended sign
    // or mark before it may join it.
    for (const QString &character : astral) {
        if (at != text.indexOf(astral.join(QString())))
            QVERIFY(isStart[size_t(at)]);
        // No boundary may fall inside one of the sequence's characters, such as between an emoji
        // and its skin tone.
        for (qsizetype pos = at + 1; pos < at + character.size(); ++pos)
            QVERIFY2(!isStart[size_t(pos)], qPrintable(characters.join(u'|')));
        // Moves at to where the next character of the sequence begins.
        at += character.size();
    }
}

// Each row gives a long text, its colours, the colour the last character should have, and the
// expected rise of rgb() from one character to the next.
void TestFade::longText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RgbColor>("start");
    QTest::addColumn<RgbColor>("end");
    QTest::addColumn<RgbColor>("lastColor");
    QTest::addColumn<int>("perStep");

    // 255 over 255 gaps is exactly 1 per channel, so each step adds 0x010101 and the last
    // character lands on white.
    QTest::newRow("256 characters step one at a time to white")
        << QString(256, u'x') << black << white << white << 0x010101;
    // 255 over 299 gaps truncates to 0, so every character stays black.
    QTest::newRow("300 characters over at most 255 stay on the start colour")
        << QString(300, u'x') << black << white << black << 0;
    // 256 accented letters are 512 UTF-16 units but 256 characters, so the steps match the first
    // row.
    QTest::newRow("256 combined characters step one at a time to white")
        << QStringLiteral("e\u0301").repeated(256) << black << white << white << 0x010101;
}

void TestFade::longText()
{
    QFETCH(QString, text);
    QFETCH(RgbColor, start);
    QFETCH(RgbColor, end);
    QFETCH(RgbColor, lastColor);
    QFETCH(int, perStep);

    const Fade fade = makeFade(text, start, end, false, {}, false, {}, true);
    const qsizetype n = fade.charColors.size();
    // One colour tag per character.
    QCOMPARE(fade.markup.count(QStringLiteral("<FONT COLOR=")), n);
    QCOMPARE(fade.charColors.front(), start);
    QCOMPARE(fade.charColors.back(), lastColor);
    for (qsizetype k = 1; k < n; ++k)
        QCOMPARE(fade.charColors[k].rgb() - fade.charColors[k - 1].rgb(), std::uint32_t(perStep));
    // text.size() / n is the number of units in one character, 1 for "x" and 2 for "e" with its
    // accent, so this takes the last character and checks that it closes the markup.
    QVERIFY(fade.markup.endsWith(QStringLiteral("\">") + text.right(text.size() / n) +
                                 QStringLiteral("</FONT>")));
}

// Runs empty text both with and without wrappers.
void TestFade::emptyText_data()
{
    QTest::addColumn<bool>("incName");
    QTest::addColumn<bool>("incSize");

    QTest::newRow("no wrappers") << false << false;
    QTest::newRow("face and size") << true << true;
}

void TestFade::emptyText()
{
    QFETCH(bool, incName);
    QFETCH(bool, incSize);

    // Empty text gives empty results even when face and size wrappers are asked for, and no space
    // is added.
    const Fade fade = makeFade(QString(), red, black, incName, "Arial", incSize, "3", true);
    QVERIFY(fade.text.isEmpty());
    QVERIFY(fade.markup.isEmpty());
    QVERIFY(fade.charColors.empty());
    QCOMPARE(fade.charBounds.count(), 0);
}

// QTEST_GUILESS_MAIN creates a core application with no GUI before running the tests.
QTEST_GUILESS_MAIN(TestFade)
#include "tst_fade.moc"
