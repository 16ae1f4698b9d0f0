#include "mainwin/fontcombobox.h"
#include "tests/support/contrast.h"

#include <QFontInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

class TestFontComboBox : public QObject
{
    Q_OBJECT

private slots:
    void listsInstalledFamiliesCleanAndSorted();
    void foundryAndDuplicatesAreDropped();
    void listsOnlyTypefaces();
    void assigningFontName_data();
    void assigningFontName();
    void selectingByIndexRaisesNothing();
    void userSelectionRaisesOnChange();
    void rebuildKeepsSelectionByName_data();
    void rebuildKeepsSelectionByName();
    void outlineMarkFollowsThePalette();

private:
    static QStringList entries(const FontComboBox &box);
};

QStringList TestFontComboBox::entries(const FontComboBox &box)
{
    QStringList names;
    for (int i = 0; i < box.count(); ++i)
        names << box.itemText(i);
    return names;
}

void TestFontComboBox::listsInstalledFamiliesCleanAndSorted()
{
    FontComboBox box;
    const QStringList names = entries(box);
    QVERIFY2(!names.isEmpty(), "no font family installed");
    QVERIFY(!box.isEditable());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QVERIFY2(!names[i].contains(QLatin1Char('[')), qPrintable(names[i]));
        if (i > 0)
            QVERIFY2(names[i - 1].compare(names[i], Qt::CaseInsensitive) <= 0,
                     qPrintable(names[i - 1] + " / " + names[i]));
    }
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.fontName(), QString());
}

void TestFontComboBox::foundryAndDuplicatesAreDropped()
{
    FontComboBox box;
    box.setFamilies({"beta", "Alpha [UKWN]", "alpha", "Gamma [Foundry X]", "Alpha [Other]"});
    QCOMPARE(entries(box), (QStringList{"Alpha", "alpha", "beta", "Gamma"}));
}

void TestFontComboBox::listsOnlyTypefaces()
{
    FontComboBox box;
    const QStringList names = entries(box);
    for (const char *generic : {"Monospace", "Sans Serif", "Serif"})
        QVERIFY2(!names.contains(QLatin1String(generic), Qt::CaseInsensitive), generic);
    // Each entry is a face of its own: asked for, it is what the font system gives.
    for (const QString &name : names)
        QCOMPARE(FontComboBox::withoutFoundry(QFontInfo(QFont(name)).family()), name);
    QVERIFY(names.contains(QStringLiteral("DejaVu Sans")));
}

void TestFontComboBox::assigningFontName_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");

    QTest::newRow("another entry") << "Beta"
                                   << "Gamma"
                                   << "Gamma" << 1;
    QTest::newRow("first match ignoring case") << "Beta"
                                               << "ALPHA"
                                               << "alpha" << 1;
    QTest::newRow("same name again") << "Beta"
                                     << "Beta"
                                     << "Beta" << 0;
    QTest::newRow("same name in other case") << "Beta"
                                             << "beta"
                                             << "Beta" << 1;
    QTest::newRow("unknown name selects nothing") << "Beta"
                                                  << "No Such Font"
                                                  << "" << 1;
    QTest::newRow("unknown name with nothing selected") << ""
                                                        << "No Such Font"
                                                        << "" << 1;
    QTest::newRow("empty name with nothing selected") << ""
                                                      << ""
                                                      << "" << 0;
    QTest::newRow("empty name clears the selection") << "Beta"
                                                     << ""
                                                     << "" << 1;
}

void TestFontComboBox::assigningFontName()
{
    QFETCH(QString, before);
    QFETCH(QString, assigned);
    QFETCH(QString, after);
    QFETCH(int, changes);

    FontComboBox box;
    box.setFamilies({"Gamma", "alpha", "Alpha", "Beta"});
    box.setCurrentIndex(int(entries(box).indexOf(before)));
    QCOMPARE(box.fontName(), before);

    QSignalSpy spy(&box, &FontComboBox::fontChanged);
    box.setProperty("fontName", assigned);
    QCOMPARE(box.fontName(), after);
    QCOMPARE(box.property("fontName").toString(), after);
    QCOMPARE(spy.count(), changes);
}

void TestFontComboBox::selectingByIndexRaisesNothing()
{
    FontComboBox box;
    box.setFamilies({"Alpha", "Beta"});
    QSignalSpy spy(&box, &FontComboBox::fontChanged);
    box.setCurrentIndex(1);
    box.setCurrentIndex(0);
    QCOMPARE(box.fontName(), QStringLiteral("Alpha"));
    QCOMPARE(spy.count(), 0);
}

void TestFontComboBox::userSelectionRaisesOnChange()
{
    FontComboBox box;
    box.setFamilies({"Alpha", "Beta", "Gamma"});
    box.setCurrentIndex(0);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QSignalSpy spy(&box, &FontComboBox::fontChanged);

    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.fontName(), QStringLiteral("Beta"));
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.fontName(), QStringLiteral("Gamma"));
    QCOMPARE(spy.count(), 2);
}

void TestFontComboBox::rebuildKeepsSelectionByName_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");

    QTest::newRow("still installed") << QStringList{"Delta", "Beta"} << "Beta" << 0;
    QTest::newRow("only another case left") << QStringList{"Delta", "BETA"} << "BETA" << 1;
    QTest::newRow("removed") << QStringList{"Alpha", "Gamma"} << "" << 1;
}

void TestFontComboBox::rebuildKeepsSelectionByName()
{
    QFETCH(QStringList, families);
    QFETCH(QString, after);
    QFETCH(int, changes);

    FontComboBox box;
    box.setFamilies({"Alpha", "Beta", "Gamma"});
    box.setCurrentIndex(1);
    QSignalSpy spy(&box, &FontComboBox::fontChanged);
    box.setFamilies(families);
    QCOMPARE(box.fontName(), after);
    QCOMPARE(spy.count(), changes);
}

void TestFontComboBox::outlineMarkFollowsThePalette()
{
    FontComboBox fonts;
    int marked = -1;
    for (int i = 0; i < fonts.count() && marked < 0; ++i) {
        if (!fonts.itemIcon(i).isNull())
            marked = i;
    }
    if (marked < 0)
        QSKIP("No outline font installed");
    // Dark, light and dark again: the mark is redrawn each time, on the list's own background.
    for (const QPalette &palette :
         {TestSupport::darkPalette(), QPalette(Qt::white), TestSupport::darkPalette()}) {
        fonts.setPalette(palette);
        QImage mark(12, 12, QImage::Format_RGB32);
        mark.fill(palette.color(QPalette::Base));
        QPainter(&mark).drawPixmap(0, 0, fonts.itemIcon(marked).pixmap(12, 12));
        QVERIFY2(TestSupport::textContrast(mark, mark.rect()) >= 4.5,
                 qPrintable(palette.color(QPalette::Base).name()));
    }
}

QTEST_MAIN(TestFontComboBox)
#include "tst_fontcombobox.moc"
