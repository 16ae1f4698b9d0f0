#include "about/aboutdialog.h"

#include "ui_aboutdialog.h"
#include "version.h"
#include "widgets/formfont.h"
#include "widgets/framedcentring.h"
#include "widgets/framewatch.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPointer>

namespace {

// "December 10, 1997", its month and order as the window's language has them.
QString releaseDateText()
{
    static constexpr const char *monthNames[] = {
        QT_TRANSLATE_NOOP("AboutDialog", "January"),   QT_TRANSLATE_NOOP("AboutDialog", "February"),
        QT_TRANSLATE_NOOP("AboutDialog", "March"),     QT_TRANSLATE_NOOP("AboutDialog", "April"),
        QT_TRANSLATE_NOOP("AboutDialog", "May"),       QT_TRANSLATE_NOOP("AboutDialog", "June"),
        QT_TRANSLATE_NOOP("AboutDialog", "July"),      QT_TRANSLATE_NOOP("AboutDialog", "August"),
        QT_TRANSLATE_NOOP("AboutDialog", "September"), QT_TRANSLATE_NOOP("AboutDialog", "October"),
        QT_TRANSLATE_NOOP("AboutDialog", "November"),  QT_TRANSLATE_NOOP("AboutDialog", "December"),
    };
    const QDate date = QDate::fromString(QStringLiteral(FADEWRIGHT_RELEASE_DATE), Qt::ISODate);
    return AboutDialog::tr("%1 %2, %3", "month, day, year")
        .arg(AboutDialog::tr(monthNames[date.month() - 1]), QString::number(date.day()),
             QString::number(date.year()));
}

} // namespace

AboutDialog::AboutDialog(QWidget *owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    QFont formFont = font();
    formFont.setFamilies(formFontFamilies());
    setFont(formFont);
    connect(ui->spClose, &QToolButton::clicked, this, &AboutDialog::closeWindow);
    m_frameWatch = new FrameWatch(this);
    connect(m_frameWatch, &FrameWatch::settled, this, [this](bool frameKnown) {
        if (frameKnown)
            centreOnScreen();
    });
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::closeWindow()
{
    reject();
}

void AboutDialog::showEvent(QShowEvent *event)
{
    // The icon in as many pixels as the screen has for its 32 x 32.
    ui->Image1->setPixmap(QApplication::windowIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    // Centred on the screen every time, wherever the window was before; the frame is often
    // known only once the window is on screen.
    centreOnScreen();
    m_frameWatch->start();
    QDialog::showEvent(event);
}

void AboutDialog::centreOnScreen()
{
    centreFramedWindow(this, FrameWatch::frameOf(this));
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // Only the Close button and the close box end this window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void showAboutDialog(QWidget *owner)
{
    const QPointer<AboutDialog> frmAbout = new AboutDialog(owner);
    frmAbout->ui->lblProgramName->setText(QStringLiteral("Fadewright " FADEWRIGHT_VERSION));
    frmAbout->ui->lblReleaseDate->setText(releaseDateText());
    frmAbout->exec();
    delete frmAbout;
}
