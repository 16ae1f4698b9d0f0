#include "fade/savedgradient.h"

#include <QTest>

namespace {

SavedGradient gradient(const QString &name, std::vector<ColorStop> stops = {},
                       Blend blend = Blend::Linear)
{
    SavedGradient saved;
    saved.name = name;
    saved.startColor = RgbColor::fromRgb(0xD00000);
    saved.endColor = RgbColor::fromRgb(0x2E4FE0);
    saved.stops = std::move(stops);
    saved.blend = blend;
    return saved;
}

} // namespace

class TestSavedGradient : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhatItWrites_data();
    void readsBackWhatItWrites();
    void brokenEntriesAreSkipped_data();
    void brokenEntriesAreSkipped();
};

void TestSavedGradient::readsBackWhatItWrites_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("plain") << "Sea"
                           << "Sea:#D00000 #00FF00@0.25 #2E4FE0:oklab";
    // A name may hold the separators; they are escaped, not lost.
    QTest::newRow("separators") << "a:b;c\\"
                                << "a\\:b\\;c\\\\:#D00000 #00FF00@0.25 #2E4FE0:oklab";
    QTest::newRow("not latin") << "Süß 🌅"
                               << "Süß 🌅:#D00000 #00FF00@0.25 #2E4FE0:oklab";
}

void TestSavedGradient::readsBackWhatItWrites()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedText);

    const std::vector<SavedGradient> saved{
        gradient(name, {ColorStop(RgbColor::fromRgb(0x00FF00), 0.25)}, Blend::Oklab),
        gradient(QStringLiteral("Second"))};
    const QString text = SavedGradients::text(saved);
    QCOMPARE(text, expectedText + QStringLiteral(";Second:#D00000 #2E4FE0:linear"));
    const std::vector<SavedGradient> read = SavedGradients::read(text);
    QCOMPARE(read.size(), size_t(2));
    QCOMPARE(read[0].name, name);
    QCOMPARE(read[0].stops.size(), size_t(1));
    QCOMPARE(read[0].stops[0].color.rgb(), 0x00FF00u);
    QCOMPARE(read[0].stops[0].position, std::optional<double>(0.25));
    QCOMPARE(read[0].blend, Blend::Oklab);
    QCOMPARE(read[1].name, QStringLiteral("Second"));
    QVERIFY(read[1].stops.empty());
    QCOMPARE(SavedGradients::text(read), text);
}

void TestSavedGradient::brokenEntriesAreSkipped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    const QString good = QStringLiteral("Good:#000000 #FFFFFF:linear");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("no name") << ":#000000 #FFFFFF:linear;" + good << QStringList{"Good"};
    QTest::newRow("one colour") << "One:#000000:linear;" + good << QStringList{"Good"};
    QTest::newRow("bad colour") << "Bad:#00000G #FFFFFF:linear;" + good << QStringList{"Good"};
    QTest::newRow("no blend") << "Bare:#000000 #FFFFFF;" + good << QStringList{"Good"};
    QTest::newRow("unknown blend") << "Odd:#000000 #FFFFFF:wobbly;" + good << QStringList{"Good"};
    QTest::newRow("stops out of order")
        << "Back:#000000 #FF0000@0.6 #00FF00@0.4 #FFFFFF:linear;" + good << QStringList{"Good"};
    QTest::newRow("position outside")
        << "Far:#000000 #FF0000@1.5 #FFFFFF:linear;" + good << QStringList{"Good"};
    QTest::newRow("position no number")
        << "Word:#000000 #FF0000@half #FFFFFF:linear;" + good << QStringList{"Good"};
    QTest::newRow("stop without position")
        << "Even:#000000 #FF0000 #FFFFFF:steps;" + good << QStringList{"Even", "Good"};
    QTest::newRow("twice the same name")
        << good + ";Good:#FF0000 #00FF00:linear" << QStringList{"Good"};
    QTest::newRow("control character in name")
        << "Tab\there:#000000 #FFFFFF:linear;" + good << QStringList{"Good"};
    QTest::newRow("spaces around")
        << " Spaced : #000000  #FFFFFF : linear ;" + good << QStringList{"Spaced", "Good"};
    QTest::newRow("empty entries") << ";;" + good + ";" << QStringList{"Good"};
}

void TestSavedGradient::brokenEntriesAreSkipped()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);

    QStringList read;
    for (const SavedGradient &saved : SavedGradients::read(text))
        read << saved.name;
    QCOMPARE(read, names);
}

QTEST_APPLESS_MAIN(TestSavedGradient)
#include "tst_savedgradient.moc"
