#include "mainwindow.h"

#include "aboutdialog.h"
#include "buddyfocusfilter.h"
#include "colorconvert.h"
#include "errorbox.h"
#include "fade.h"
#include "formfont.h"
#include "messagebox.h"
#include "statustiptracker.h"
#include "steadycaret.h"
#include "ui_mainwindow.h"
#include "windowstatestore.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <limits>

namespace {

// The longest text the colorize command shows. Its markup, about 30 characters for each one of
// the text, fills the HTML box with some 3 million characters, and the preview line stays far
// inside the widest line the text layout can measure (about 33 million pixels, some 800,000
// characters of the preview's 40-pixel font): longer texts slowed the window to seconds per
// colorize and, from a few million characters on, crashed it inside the text layout.
constexpr qsizetype longestColorizedText = 100000;

// The input box blinks its caret for texts up to this length. Every paint lays out and draws the
// whole text, so a blinking caret costs some 0.3 ms per 1,000 characters at every blink.
constexpr qsizetype longestBlinkingInput = 1000;

// The preview's font, with stand-ins where the first choice is missing.
const QStringList previewFamilies{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                                  QStringLiteral("DejaVu Sans")};

QFont fontOf(const QStringList &families, int pixelHeight)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    return font;
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    createStateStore();
    setFont(fontOf(formFontFamilies(), 11));
    ui->rePreview->setFont(fontOf(previewFamilies, 40));
    resize(610, 424);

    // The HTML box holds long lines of plain ASCII markup: simple glyph placement is all it
    // needs, and full text shaping would dominate the time a long fade takes.
    QFont markupFont = font();
    markupFont.setStyleStrategy(QFont::PreferNoShaping);
    markupFont.setKerning(false);
    ui->memHTML->setFont(markupFont);
    // The preview is only ever replaced as a whole; it keeps no undo history.
    ui->rePreview->setUndoRedoEnabled(false);
    // One line, centred while it fits and scrolled sideways when it does not.
    ui->rePreview->setWordWrapMode(QTextOption::NoWrap);
    // The input takes texts of any length, not only the line edit's usual 32767 characters.
    ui->edInput->setMaxLength(std::numeric_limits<int>::max());
    new SteadyCaret(ui->edInput, longestBlinkingInput);
    ui->btnStart->setColor(clRed);
    ui->btnEnd->setColor(clBlack);
    ui->btnBack->setColor(clWhite);
    setPreviewBackground(toQColor(clWhite, ui->rePreview->palette()));

    ui->btnGenerate->setGlyph(QPixmap(QStringLiteral(":/mainwin/generate.png")));
    ui->btbCopy->setGlyph(QPixmap(QStringLiteral(":/mainwin/copy.png")));
    ui->btbHelp->setGlyph(QPixmap(QStringLiteral(":/mainwin/help.png")), 3);
    // "Font Si&ze" owns Alt+Z; the button only shows its underlined z.
    ui->btnGenerate->setShortcut(QKeySequence());

    // Labels size themselves to their captions, from the places they were given.
    for (QLabel *label : {ui->lblStartfade, ui->lblFadeEnd, ui->lblBackground, ui->lblFontName,
                          ui->lblFontSize, ui->lblInput, ui->lblHTMLcode})
        label->adjustSize();
    // The HTML label is only there for its Alt+H; the box covers it.
    ui->lblHTMLcode->lower();
    // A label's accelerator moves the focus and clicks nothing, not even a colour button.
    for (QLabel *label : findChildren<QLabel *>())
        BuddyFocusFilter::install(label);

    wireHandlers();
    finishSetUp();
}

MainWindow::~MainWindow()
{
    // Nothing runs while the controls are torn down (losing the focus there is no user's act).
    for (QObject *watched : watchedControls())
        watched->removeEventFilter(this);
}

std::vector<QObject *> MainWindow::watchedControls() const
{
    return {ui->pnlInput,   ui->edInput,    ui->edSize,          ui->fcbFonts,
            ui->ckbIncName, ui->ckbIncSize, ui->ckbIncludeQuote, ui->ckbAutoColorize};
}

void MainWindow::wireHandlers()
{
    const auto guarded = [this](void (MainWindow::*handler)()) {
        return [this, handler] { runGuarded([&] { (this->*handler)(); }); };
    };
    connect(ui->btnGenerate, &QPushButton::clicked, this, guarded(&MainWindow::colorize));
    connect(ui->btnStart, &ColorButton::colorPicked, this, guarded(&MainWindow::autoColorize));
    connect(ui->btnEnd, &ColorButton::colorPicked, this, guarded(&MainWindow::autoColorize));
    connect(ui->fcbFonts, &FontComboBox::fontChanged, this, guarded(&MainWindow::autoColorize));
    for (QCheckBox *option :
         {ui->ckbIncName, ui->ckbIncSize, ui->ckbIncludeQuote, ui->ckbAutoColorize})
        connect(option, &QCheckBox::toggled, this, guarded(&MainWindow::autoColorize));
    connect(ui->btnBack, &ColorButton::colorPicked, this,
            guarded(&MainWindow::updatePreviewBackground));
    connect(ui->btbCopy, &QPushButton::clicked, this, guarded(&MainWindow::copyMarkup));
    connect(ui->btbHelp, &QPushButton::clicked, this, guarded(&MainWindow::showAbout));

    for (QObject *watched : watchedControls())
        watched->installEventFilter(this);
}

// The settings store restores the window and its inputs at the first show and saves them when
// the window closes; it holds the minimum size from here on.
void MainWindow::createStateStore()
{
    m_stateStore = new WindowStateStore(this);
    m_stateStore->setObjectName(QStringLiteral("FormStorage1"));
    m_stateStore->setIniSection(QStringLiteral("\\Software\\Brisklane\\Fadewright"));
    m_stateStore->setOptions(WindowStateStore::StoreState | WindowStateStore::StorePosition);
    m_stateStore->setMinMaxInfo({281, 316});
    m_stateStore->setStoredProperties({
        QStringLiteral("edInput.Text"),
        QStringLiteral("btnStart.Color"),
        QStringLiteral("btnEnd.Color"),
        QStringLiteral("btnBack.Color"),
        QStringLiteral("fcbFonts.FontName"),
        QStringLiteral("edSize.Text"),
        QStringLiteral("ckbIncName.Checked"),
        QStringLiteral("ckbIncSize.Checked"),
        QStringLiteral("ckbAutoColorize.Checked"),
        QStringLiteral("ckbIncludeQuote.Checked"),
    });
}

void MainWindow::finishSetUp()
{
    m_hints = new StatusTipTracker(this);
    connect(m_hints, &StatusTipTracker::statusTipChanged, this,
            [this] { runGuarded([this] { showStatusTip(); }); });
    ui->fcbFonts->setCurrentIndex(0);
    fitInputToPanel();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pnlInput && event->type() == QEvent::Resize) {
        runGuarded([this] { fitInputToPanel(); });
    } else if (watched != ui->pnlInput && isEnterKey(event)) {
        // The colorize button is the window's default button: Enter clicks it from every control
        // that has no use for the key (push buttons and the HTML box keep it).
        ui->btnGenerate->click();
        return true;
    } else if (watched == ui->edSize && event->type() == QEvent::FocusOut) {
        // Leaving the size box for another control of this window, not the window losing
        // activation to a message box or another program.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            runGuarded([this] { autoColorize(); });
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The settings store has restored the size and centred the window by now.
    runGuarded([this] {
        ui->edInput->setFocus(Qt::OtherFocusReason);
        ui->edInput->selectAll();
    });
}

void MainWindow::fitInputToPanel()
{
    ui->edInput->resize(ui->pnlInput->width() - 18, ui->edInput->height());
}

void MainWindow::showStatusTip()
{
    ui->stbMain->showMessage(m_hints->hint());
}

void MainWindow::setPreviewBackground(const QColor &color)
{
    QPalette palette = ui->rePreview->palette();
    if (palette.color(QPalette::Base) == color)
        return;
    palette.setColor(QPalette::Base, color);
    ui->rePreview->setPalette(palette);
}

void MainWindow::colorize()
{
    if (ui->edInput->text().isEmpty()) {
        MessageBox::show(QStringLiteral("You have to enter some text in the Input-Field!"));
        ui->edInput->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A text too long to show is kept whole in the input box, and saved so; only the window
    // does not colorize it.
    if (const qsizetype length = ui->edInput->text().size(); length > longestColorizedText) {
        MessageBox::show(QStringLiteral("The text is %1 characters long; the window colorizes "
                                        "texts of up to %2 characters. Use fadewright-cli for "
                                        "longer texts.")
                             .arg(length)
                             .arg(longestColorizedText));
        ui->edInput->setFocus(Qt::OtherFocusReason);
        return;
    }

    ui->memHTML->clear();
    ui->rePreview->hide();
    ui->stbMain->showMessage(QStringLiteral("Generating fontfade..."));
    ui->stbMain->repaint();

    const QString faceName = ui->fcbFonts->fontName();
    const Fade fade = makeFade(ui->edInput->text(), ui->btnStart->color(), ui->btnEnd->color(),
                               ui->ckbIncName->isChecked(), faceName, ui->ckbIncSize->isChecked(),
                               ui->edSize->text(), ui->ckbIncludeQuote->isChecked());
    if (fade.text != ui->edInput->text())
        ui->edInput->setText(fade.text);

    setPreviewBackground(toQColor(ui->btnBack->color(), ui->rePreview->palette()));

    // The preview gets the whole text at once, each character already in its colour and the
    // chosen face; the size stays the preview's own.
    QTextDocument *preview = ui->rePreview->document();
    preview->clear();
    QTextCursor cursor(preview);
    cursor.beginEditBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat format;
    if (!faceName.isEmpty())
        format.setFontFamilies(QStringList{faceName});
    const CharacterBounds &characters = fade.charBounds;
    const QPalette &palette = ui->rePreview->palette();
    for (qsizetype k = 0; k < characters.count(); ++k) {
        format.setForeground(toQColor(fade.charColors[size_t(k)], palette));
        cursor.insertText(fade.text.sliced(characters.start(k), characters.length(k)), format);
    }
    cursor.endEditBlock();
    ui->rePreview->setTextCursor(QTextCursor(preview));

    ui->memHTML->document()->setPlainText(fade.markup);
    ui->stbMain->showMessage(QStringLiteral("Finish! \"") + fade.text +
                             QStringLiteral("\"-fade Generated"));
    ui->rePreview->show();
}

void MainWindow::autoColorize()
{
    if (ui->ckbAutoColorize->isChecked())
        colorize();
}

void MainWindow::updatePreviewBackground()
{
    if (ui->ckbAutoColorize->isChecked())
        setPreviewBackground(toQColor(ui->btnBack->color(), ui->rePreview->palette()));
}

void MainWindow::copyMarkup()
{
    if (ui->memHTML->toPlainText().isEmpty()) {
        MessageBox::show(QStringLiteral("Nothing to Copy!"));
        return;
    }
    ui->memHTML->selectAll();
    ui->memHTML->copy();
    QTextCursor start = ui->memHTML->textCursor();
    start.setPosition(0);
    ui->memHTML->setTextCursor(start);
    ui->memHTML->ensureCursorVisible();
    ui->stbMain->showMessage(QStringLiteral("HTML copied to Clipboard!"));
}

void MainWindow::showAbout()
{
    showAboutDialog(this);
}
