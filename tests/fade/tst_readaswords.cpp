#include "fade/fade.h"
#include "fade/readaswords.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

Q_DECLARE_METATYPE(MarkupFormat)

// HTML read as words: one label with the exact text, the letters hidden, hostile text escaped.
class TestReadAsWords : public QObject
{
    Q_OBJECT

private slots:
    void oneLabel_data();
    void oneLabel();
    void appliesToHtml();
};

void TestReadAsWords::oneLabel_data()
{
    QTest::addColumn<MarkupFormat>("format");
    QTest::addColumn<QString>("text");
    for (const MarkupFormat format : {MarkupFormat::Span, MarkupFormat::Font}) {
        const char *name = markupFormatName(format);
        QTest::addRow("%s, words", name) << format << QStringLiteral("Hello world");
        QTest::addRow("%s, one letter", name) << format << QStringLiteral("H");
        QTest::addRow("%s, quotes", name) << format << QStringLiteral(R"(say "hi" & 'bye')");
        QTest::addRow("%s, an attribute breaking out", name)
            << format << QStringLiteral(R"("><script>alert(1)</script>)");
        QTest::addRow("%s, entities stay text", name) << format << QStringLiteral("&amp; &lt;");
        QTest::addRow("%s, beyond ASCII", name) << format << QStringLiteral("Grüße 😀");
    }
}

void TestReadAsWords::oneLabel()
{
    QFETCH(MarkupFormat, format);
    QFETCH(QString, text);
    FadeOptions options;
    options.format = format;
    const Fade fade = makeFade(text, options);
    // The classic font format leaves the text as it is: its letters are checked with a text
    // that cannot break the markup, the label with any.
    const QString markup =
        format == MarkupFormat::Font && text.contains(QRegularExpression(QStringLiteral("[<&]")))
            ? QStringLiteral("<b>x</b>")
            : fade.markup;
    const QString html = readaswords::wrapped(markup, text);
    QXmlStreamReader reader(html);
    int labels = 0, hidden = 0;
    QString label;
    int depth = 0, hiddenDepth = -1, textOutside = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const QXmlStreamAttributes attributes = reader.attributes();
            if (attributes.hasAttribute(QStringLiteral("aria-label"))) {
                ++labels;
                label = attributes.value(QStringLiteral("aria-label")).toString();
                QCOMPARE(attributes.value(QStringLiteral("role")), QStringLiteral("img"));
            }
            if (attributes.value(QStringLiteral("aria-hidden")) == u"true") {
                ++hidden;
                hiddenDepth = depth;
            }
        } else if (reader.isEndElement()) {
            if (depth == hiddenDepth)
                hiddenDepth = -1;
            --depth;
        } else if (reader.isCharacters() && hiddenDepth < 0) {
            ++textOutside;
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString() + QStringLiteral(": ") + html));
    QCOMPARE(labels, 1);
    QCOMPARE(label, text);
    QCOMPARE(hidden, 1);
    QCOMPARE(textOutside, 0); // every letter is inside the hidden part
    QCOMPARE(readaswords::addedLength(text.toStdString()),
             html.toUcs4().size() - markup.toUcs4().size());
}

void TestReadAsWords::appliesToHtml()
{
    QVERIFY(readaswords::applies(MarkupFormat::Font));
    QVERIFY(readaswords::applies(MarkupFormat::Span));
    QVERIFY(!readaswords::applies(MarkupFormat::Bbcode));
    QVERIFY(!readaswords::applies(MarkupFormat::MiniMessage));
}

QTEST_APPLESS_MAIN(TestReadAsWords)
#include "tst_readaswords.moc"
