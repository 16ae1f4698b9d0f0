#include "fade/seam.h"
#include "fade/seamguard.h"

#include <QString>
#include <QTest>

namespace {

QString standardAnswer(const QString &question)
{
    return QStringLiteral("standard ") + question;
}

QString outerAnswer(const QString &question)
{
    return QStringLiteral("outer ") + question;
}

QString innerAnswer(const QString &question)
{
    return QStringLiteral("inner ") + question;
}

} // namespace

class TestSeam : public QObject
{
    Q_OBJECT

private slots:
    void guardsNestAndPutBackWhatWasThere();
};

void TestSeam::guardsNestAndPutBackWhatWasThere()
{
    Seam<QString(const QString &)> seam(standardAnswer);
    QCOMPARE(seam("a"), "standard a");
    {
        const SeamGuard outer(seam, outerAnswer);
        QCOMPARE(seam("b"), "outer b");
        {
            // An empty replacement is the standard function, for its scope only.
            const SeamGuard standard(seam, {});
            QCOMPARE(seam("c"), "standard c");
            const SeamGuard inner(seam, innerAnswer);
            QCOMPARE(seam("d"), "inner d");
        }
        QCOMPARE(seam("e"), "outer e");
    }
    QCOMPARE(seam("f"), "standard f");
}

QTEST_APPLESS_MAIN(TestSeam)

#include "tst_seam.moc"
