#include "fade/destinations.h"
#include "fade/lengthunit.h"
#include "fade/seamguard.h"
#include "mainwin/choicecombobox.h"
#include "mainwin/destinationlist.h"
#include "mainwin/lengthmeter.h"
#include "mainwin/mainwindow.h"
#include "mainwin/templatedialog.h"
#include "tests/support/findchild.h"
#include "tests/support/firstrun.h"
#include "widgets/markupview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <optional>

// The window's For list and Custom… format, as a user picks them.
class TestDestinationList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placeSetsFormatLimitAndWrapper_data();
    void placeSetsFormatLimitAndWrapper();
    void meterCountsThePlacesWay_data();
    void meterCountsThePlacesWay();
    void choicesSurviveARestart();
    void customFormatAsksForItsPattern();

private:
    // Picks the entry named name in a list with the keyboard, as a user does.
    static void pick(ChoiceComboBox *list, const QString &name);
    QString colorize(const QString &text);

    std::optional<TestSupport::FirstRun> m_run;
    std::unique_ptr<MainWindow> m_window;
};

void TestDestinationList::init()
{
    m_run.emplace();
    QVERIFY(m_run->isValid());
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestDestinationList::cleanup()
{
    m_window.reset();
    const QStringList errors = m_run->errors;
    m_run.reset();
    QCOMPARE(errors, QStringList());
}

void TestDestinationList::pick(ChoiceComboBox *list, const QString &name)
{
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->choice() != name; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

QString TestDestinationList::colorize(const QString &text)
{
    auto *input = m_window->findChild<QLineEdit *>(QStringLiteral("edInput"));
    auto *generate = m_window->findChild<QPushButton *>(QStringLiteral("btnGenerate"));
    auto *code = m_window->findChild<MarkupView *>(QStringLiteral("memHTML"));
    if (!input || !generate || !code)
        return {};
    input->setText(text);
    QTest::mouseClick(generate, Qt::LeftButton);
    return code->toPlainText();
}

void TestDestinationList::placeSetsFormatLimitAndWrapper_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("fitting");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("code");
    QTest::newRow("discord") << "discord"
                             << "discord-ansi" << true << 2000
                             << "^```ansi\n(\x1b\\[3[0-7]m.)+\n```$";
    QTest::newRow("nickname") << "nickname"
                              << "legacy-hex" << true << 16 << "^/nick &#[0-9A-F]{6}";
    QTest::newRow("forum: no limit") << "forum"
                                     << "bbcode" << false << -1 << "\\[color=#FF0000\\]H";
}

void TestDestinationList::placeSetsFormatLimitAndWrapper()
{
    QFETCH(QString, place);
    QFETCH(QString, format);
    QFETCH(bool, fitting);
    QFETCH(int, limit);
    QFETCH(QString, code);
    FWR_FIND_CHILD(DestinationList, list, m_window.get(), "cbxFor");
    FWR_FIND_CHILD(ChoiceComboBox, formats, m_window.get(), "cbxFormat");
    FWR_FIND_CHILD(QCheckBox, fit, m_window.get(), "ckbFitTo");
    FWR_FIND_CHILD(QSpinBox, limitBox, m_window.get(), "spnFitTo");
    pick(list, place);
    QCOMPARE(list->choice(), place);
    QCOMPARE(formats->choice(), format);
    QCOMPARE(fit->isChecked(), fitting);
    if (limit > 0)
        QCOMPARE(limitBox->value(), limit);
    const QString written = colorize(QStringLiteral("Hi"));
    QVERIFY2(QRegularExpression(code).match(written).hasMatch(), qPrintable(written));
    // A format of the user's own leaves the place, and its wrapping, behind.
    pick(formats, QStringLiteral("span"));
    QCOMPARE(list->choice(), QString());
    QVERIFY(colorize(QStringLiteral("Hi")).startsWith(QStringLiteral("<span")));
}

void TestDestinationList::meterCountsThePlacesWay_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("word");
    // IRC counts bytes: "Grüße" is 7 bytes of 5 characters. The nickname plugin leaves out the
    // "/nick " in front and counts each colour in its long form.
    QTest::newRow("irc, bytes") << "irc"
                                << "bytes";
    QTest::newRow("nickname, expanded, its command left out") << "nickname"
                                                              << "characters";
    QTest::newRow("sign, code points") << "sign"
                                       << "characters";
}

void TestDestinationList::meterCountsThePlacesWay()
{
    QFETCH(QString, place);
    QFETCH(QString, word);
    FWR_FIND_CHILD(DestinationList, list, m_window.get(), "cbxFor");
    FWR_FIND_CHILD(LengthMeter, meter, m_window.get(), "lblLength");
    pick(list, place);
    const DestinationDescriptor *destination = destinationByName(place);
    QVERIFY(destination);
    const QByteArray code = colorize(QStringLiteral("Grüße")).toUtf8();
    const QByteArray around = QByteArray(destination->linePrefix) + destination->lineSuffix;
    long long length = lengthIn(destination->unit, {code.constData(), size_t(code.size())});
    if (!destination->wrapperCounted)
        length -= lengthIn(destination->unit, {around.constData(), size_t(around.size())});
    const QString expected = QStringLiteral("%1 %2").arg(QLocale().toString(length), word);
    QVERIFY2(meter->accessibleDescription().startsWith(expected),
             qPrintable(meter->accessibleDescription() + QStringLiteral(" / ") + expected));
}

void TestDestinationList::choicesSurviveARestart()
{
    FWR_FIND_CHILD(DestinationList, list, m_window.get(), "cbxFor");
    pick(list, QStringLiteral("irc"));
    m_window.reset();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    FWR_FIND_CHILD(DestinationList, again, m_window.get(), "cbxFor");
    QCOMPARE(again->choice(), QStringLiteral("irc"));
}

void TestDestinationList::customFormatAsksForItsPattern()
{
    FWR_FIND_CHILD(ChoiceComboBox, formats, m_window.get(), "cbxFormat");
    QStringList asked;
    std::optional<QString> answer = QStringLiteral("[c/%hex%:%c%]");
    const SeamGuard<std::optional<QString>(QWidget *, const QString &)> dialog(
        TemplateDialog::asker(), [&](QWidget *, const QString &pattern) {
            asked << pattern;
            return answer;
        });
    // The dialog opens when the user picks the entry, offering the pattern kept so far.
    pick(formats, QStringLiteral("template"));
    QCOMPARE(asked, QStringList{QStringLiteral("{#%hex%}%c%")});
    QCOMPARE(colorize(QStringLiteral("ab")), QStringLiteral("[c/ff0000:a][c/000000:b]"));
    // Cancelled, the pattern stays; and it is there after a restart.
    answer.reset();
    pick(formats, QStringLiteral("font"));
    pick(formats, QStringLiteral("template"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.back(), QStringLiteral("[c/%hex%:%c%]"));
    m_window.reset();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(colorize(QStringLiteral("ab")), QStringLiteral("[c/ff0000:a][c/000000:b]"));
}

QTEST_MAIN(TestDestinationList)
#include "tst_destinationlist.moc"
