#include "mainwin/mainwindow.h"

#include "about/aboutdialog.h"
#include "colorbutton/colorpopup.h"
#include "colorbutton/customcolors.h"
#include "fade/contrastratio.h"
#include "fade/fade.h"
#include "fade/linefitter.h"
#include "fade/presets.h"
#include "fade/readaswords.h"
#include "mainwin/animatecontrol.h"
#include "mainwin/buddyfocusfilter.h"
#include "mainwin/controlnames.h"
#include "mainwin/controlshistory.h"
#include "mainwin/decorationcontrols.h"
#include "mainwin/destinationlist.h"
#include "mainwin/fieldcount.h"
#include "mainwin/gradientchoices.h"
#include "mainwin/livecolorize.h"
#include "mainwin/mainwinaccessibility.h"
#include "mainwin/markuppaste.h"
#include "mainwin/markuppastebar.h"
#include "mainwin/quickshapinginput.h"
#include "mainwin/savedgradientcontrols.h"
#include "mainwin/savedgradientlist.h"
#include "mainwin/severallines.h"
#include "mainwin/singlelinevalidator.h"
#include "mainwin/statustiptracker.h"
#include "mainwin/steadycaret.h"
#include "mainwin/templatedialog.h"
#include "mainwin/titlerowlayout.h"
#include "mainwin/typedvalue.h"
#include "mainwin/windowchoices.h"
#include "mainwin/windowmodel.h"
#include "mainwin/windowstatestore.h"
#include "ui_mainwindow.h"
#include "widgets/chatlook.h"
#include "widgets/chatpreview.h"
#include "widgets/colorconvert.h"
#include "widgets/elidedstatusmessage.h"
#include "widgets/errorbox.h"
#include "widgets/formfont.h"
#include "widgets/gradientstrip.h"
#include "widgets/messagebox.h"
#include "widgets/previewfit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <utility>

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

// The input box kerns and shapes texts up to this length; longer ones are only shaped where
// their script needs it, which keeps a key in a text of 100,000 characters within a frame.
constexpr qsizetype longestShapedInput = 1000;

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

// "Legacy &hex codes" as rich text, "Legacy <u>h</u>ex codes": the underline shows whatever the
// style does with accelerator letters.
QString underlinedAccelerator(const QString &text)
{
    const qsizetype mark = text.indexOf(QLatin1Char('&'));
    if (mark < 0 || mark + 1 >= text.size())
        return text.toHtmlEscaped();
    return text.first(mark).toHtmlEscaped() + QStringLiteral("<u>") +
           text.sliced(mark + 1, 1).toHtmlEscaped() + QStringLiteral("</u>") +
           text.sliced(mark + 2).toHtmlEscaped();
}

// The form was made for its 11-pixel font.
constexpr int formPixelSize = 11;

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
    , m_savedGradients(new SavedGradientList(this))
    , m_readAsWords(new QCheckBox(tr("Read as &words")))
    , m_animate(new AnimateControl)
{
    m_readAsWords->setObjectName(QStringLiteral("ckbReadAsWords"));
    m_readAsWords->setStatusTip(
        tr("Screen readers read the HTML's text as words, not letter by letter."));
    // Before any control exists: a screen reader may ask for a control as soon as it is made.
    MainWinAccessibility::install();
    ui->setupUi(this);
    m_forList = new DestinationList(this);
    m_forLabel = new QLabel(tr("For"), this);
    m_forLabel->setObjectName(QStringLiteral("lblFor"));
    m_forLabel->setBuddy(m_forList);
    m_templatePattern = storedValueRow(StoredValue::TemplatePattern).defaultText;
    m_decorations = new DecorationControls(ui->edInput, this);
    m_severalLines = new SeveralLines(ui->edInput, ui->layInput, ui->pnlInput);
    m_severalLines->setLabel(ui->lblInput);
    setTabOrder(ui->edInput, m_severalLines->editor());
    createStateStore();
    setFont(fontOf(formFontFamilies(), formPixelSize));
    ui->rePreview->setFont(fontOf(previewFamilies, 40));
    resize(610, 472);

    // The HTML box holds long lines of plain ASCII markup: simple glyph placement is all it
    // needs, and full text shaping would dominate the time a long fade takes.
    QFont markupFont = font();
    markupFont.setStyleStrategy(QFont::PreferNoShaping);
    markupFont.setKerning(false);
    ui->memHTML->setFont(markupFont);
    // The preview is only ever replaced as a whole; it keeps no undo history.
    ui->rePreview->setUndoRedoEnabled(false);
    // The whole line, wrapped and made smaller until it fits; game code also as a client draws it.
    m_previewFit = new PreviewFit(ui->rePreview);
    m_finishedMessage = new ElidedStatusMessage(ui->stbMain);
    m_chatPreview = new ChatPreview(ui->rePreview);
    m_chatPreview->setObjectName(QStringLiteral("chpPreview"));
    m_chatPreview->hide();
    // The input takes texts of any length, not only the line edit's usual 32767 characters.
    ui->edInput->setMaxLength(std::numeric_limits<int>::max());
    ui->edInput->setValidator(new SingleLineValidator(ui->edInput));
    new SteadyCaret(ui->edInput, longestBlinkingInput);
    new QuickShapingInput(ui->edInput, longestShapedInput);
    for (const FormatDescriptor *format : windowFormats())
        ui->cbxFormat->addChoice(tr(format->displayName), QString::fromLatin1(format->name));
    for (const BlendDescriptor *blend : windowBlends())
        ui->cbxBlend->addChoice(tr(blend->displayName),
                                QString::fromLatin1(blendName(blend->blend)));
    // The Gradient list's entries come with the saved gradients, and change with them.
    auto *savedGradients = new SavedGradientControls(ui->cbxGradient, m_savedGradients,
                                                     [this] { return currentGradient(); });
    // On the strip's row, at its right end: the Gradient list keeps the column's width.
    const int stripAt = ui->layPreview->indexOf(ui->gstFade);
    auto *stripRow = new QHBoxLayout;
    stripRow->setSpacing(4);
    ui->layPreview->removeWidget(ui->gstFade);
    stripRow->addWidget(ui->gstFade, 1);
    stripRow->addWidget(savedGradients);
    savedGradients->setFixedHeight(ui->gstFade->sizeHint().height());
    ui->layPreview->insertLayout(stripAt, stripRow);
    connect(savedGradients, &SavedGradientControls::choiceNamed, this,
            [this] { m_history->noteChanges(); });
    setTabOrder(ui->gstFade, savedGradients);
    setTabOrder(savedGradients, ui->fcbFonts);
    // The fade's own colours, not the window's: they go into the markup, so a desktop scheme
    // must not change them. The preview shows the page the markup will land on.
    ui->btnStart->setColor(Qt::red);
    ui->btnEnd->setColor(Qt::black);
    ui->btnBack->setColor(Qt::white);
    setPreviewBackground(Qt::white);

    const auto glyph = [](const char *name) {
        return QIcon(QStringLiteral(":/mainwin/%1.svg").arg(QLatin1String(name)));
    };
    ui->btnGenerate->setGlyph(glyph("generate"), QSize(13, 16));
    ui->btbCopy->setGlyph(glyph("copy"), QSize(16, 16));
    ui->btbHelp->setGlyph(glyph("help"), QSize(16, 16), glyph("help-disabled"),
                          glyph("help-pressed"));
    // "Font Si&ze" owns Alt+Z; the button only shows its underlined z.
    ui->btnGenerate->setShortcut(QKeySequence());

    layOutTitleRows();
    keepClassicHeights();
    // The code box's title is rich text, which holds no accelerator: this label holds it. It lies
    // in the code box, under the box's text area, wherever the box goes.
    ui->lblHTMLcode->setParent(ui->memHTML);
    ui->lblHTMLcode->move(ui->memHTML->viewport()->pos());
    ui->lblHTMLcode->lower();
    ui->lblHTMLcode->show();
    // A label's accelerator moves the focus and clicks nothing, not even a colour button.
    for (QLabel *label : findChildren<QLabel *>())
        BuddyFocusFilter::install(label);
    describeControls();

    wireHandlers();
    addHistoryAndMarkupPaste();
    finishSetUp();
}

MainWindow::~MainWindow()
{
    // Nothing runs while the controls are torn down (losing the focus there is no user's act).
    for (QObject *watched : watchedControls())
        watched->removeEventFilter(this);
    // Without a save at close (a refused close, or none) the inputs are saved here.
    m_stateStore->saveAtDestruction();
}

std::vector<QObject *> MainWindow::watchedControls() const
{
    return {ui->edInput,
            ui->edSize,
            ui->fcbFonts,
            ui->ckbIncName,
            ui->ckbIncSize,
            ui->ckbIncludeQuote,
            ui->ckbAutoColorize,
            ui->ckbMerge,
            ui->ckbPlainSpace,
            ui->cbxFormat,
            ui->cbxBlend,
            ui->grbOptions,
            m_severalLines->editor()};
}

void MainWindow::wireHandlers()
{
    const auto guarded = [this](void (MainWindow::*handler)()) {
        return [this, handler] { runGuarded([&] { (this->*handler)(); }); };
    };
    connect(ui->btnGenerate, &QPushButton::clicked, this, guarded(&MainWindow::colorize));
    connect(ui->btnStart, &ColorButton::colorPicked, this, guarded(&MainWindow::colorsEdited));
    connect(ui->btnEnd, &ColorButton::colorPicked, this, guarded(&MainWindow::colorsEdited));
    connect(ui->gstFade, &GradientStrip::stopsEdited, this, guarded(&MainWindow::colorsEdited));
    connect(ui->gstFade, &GradientStrip::stopActivated, this,
            [this](int index) { runGuarded([&] { pickStopColor(index); }); });
    connect(ui->cbxGradient, &QComboBox::currentIndexChanged, this,
            guarded(&MainWindow::gradientChosen));
    connect(ui->ckbFitTo, &QCheckBox::toggled, ui->spnFitTo, &QWidget::setEnabled);
    connect(ui->ckbFitTo, &QCheckBox::toggled, this, guarded(&MainWindow::newChoiceMade));
    connect(m_animate, &AnimateControl::frameReady, this, [this](const Fade &frame) {
        showPreview(frame, WindowModel::options(controls()));
        // The game-chat look reads code: the frame's own.
        if (m_chatPreview->isHidden())
            m_chatCodeStale = true;
        else
            m_chatPreview->showCode(frame.markup, m_codeFormat);
    });
    // The box has no keyboard tracking: a typed limit counts once it is finished.
    connect(ui->spnFitTo, &QSpinBox::valueChanged, this, guarded(&MainWindow::newChoiceMade));
    connect(ui->fcbFonts, &FontComboBox::fontChanged, this, guarded(&MainWindow::autoColorize));
    connect(ui->edInput, &QLineEdit::textChanged, this, guarded(&MainWindow::showStripLength));
    m_live = new LiveColorize(this);
    const auto typed = [this] {
        if (ui->ckbAutoColorize->isChecked())
            m_live->textEdited(ui->edInput->text().size());
    };
    connect(ui->edInput, &QLineEdit::textEdited, this, typed);
    connect(m_severalLines, &SeveralLines::textEdited, this, typed);
    connect(m_live, &LiveColorize::colorizeDue, this, guarded(&MainWindow::colorizeAsTyped));
    connect(ui->lblLength, &LengthMeter::limitChosen, this,
            [this](qsizetype limit) { runGuarded([&] { fitTo(limit); }); });
    for (QCheckBox *option :
         {ui->ckbIncName, ui->ckbIncSize, ui->ckbIncludeQuote, ui->ckbAutoColorize})
        connect(option, &QCheckBox::toggled, this, guarded(&MainWindow::autoColorize));
    for (QCheckBox *option : {ui->ckbMerge, ui->ckbPlainSpace, m_readAsWords})
        connect(option, &QCheckBox::toggled, this, guarded(&MainWindow::newChoiceMade));
    connect(m_severalLines, &SeveralLines::choiceChanged, this,
            guarded(&MainWindow::newChoiceMade));
    connect(ui->cbxFormat, &QComboBox::currentIndexChanged, this,
            guarded(&MainWindow::formatChosen));
    connect(ui->cbxBlend, &QComboBox::currentIndexChanged, this, guarded(&MainWindow::blendChosen));
    connect(m_forList, &DestinationList::destinationChosen, this,
            [this](const DestinationDescriptor *place) {
                runGuarded([&] { destinationChosen(place); });
            });
    connect(ui->cbxFormat, &QComboBox::activated, this, guarded(&MainWindow::askTemplatePattern));
    connect(ui->btnBack, &ColorButton::colorPicked, this,
            guarded(&MainWindow::updatePreviewBackground));
    connect(ui->ckbGameChat, &QCheckBox::toggled, this, guarded(&MainWindow::showPreviewLook));
    connect(ui->ckbGameChat, &QCheckBox::toggled, this, guarded(&MainWindow::showContrastWarning));
    connect(ui->btbCopy, &QPushButton::clicked, this, guarded(&MainWindow::copyMarkup));
    connect(ui->btbHelp, &QPushButton::clicked, this, guarded(&MainWindow::showAbout));
    connect(m_decorations, &DecorationControls::decorationsChanged, this,
            guarded(&MainWindow::newChoiceMade));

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
    m_stateStore->setBindings(storedBindings());
#ifndef QT_NO_SESSIONMANAGER
    // Before a logout the session manager asks every program to keep its data: the inputs are
    // saved as a close saves them. The window stays open, for the session to end or to go on.
    connect(
        qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { m_stateStore->saveAtClose(); },
        Qt::DirectConnection);
#endif
}

// Every stored value and the control that shows it; the store reaches the controls only
// through these.
std::vector<StoredBinding> MainWindow::storedBindings() const
{
    using V = StoredValue;
    using B = StoredBinding;
    const auto customColors = [] {
        const ColorGrid &grid = CustomColors::shared().grid();
        QList<StoredColor> colors;
        for (int col = 1; col <= grid.columns(); ++col)
            for (int row = 1; row <= grid.rows(); ++row)
                colors << grid.cell(col, row);
        return colors;
    };
    const auto setCustomColors = [](const QList<StoredColor> &colors) {
        ColorGrid grid(CustomColors::shared().grid().columns(),
                       CustomColors::shared().grid().rows());
        qsizetype i = 0;
        for (int col = 1; col <= grid.columns(); ++col)
            for (int row = 1; row <= grid.rows(); ++row, ++i)
                grid.setCell(col, row, colors.value(i, StoredColor(0xFFFFFF)));
        CustomColors::shared().setGrid(grid);
    };
    return {
        // Before the text, so that its line breaks stay.
        B::boolean(V::SeveralLines, m_severalLines->option(), &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::text(V::InputText, ui->edInput, &QLineEdit::text, &QLineEdit::setText),
        B::color(V::StartColor, ui->btnStart, &ColorButton::color, &ColorButton::setColor),
        B::color(V::EndColor, ui->btnEnd, &ColorButton::color, &ColorButton::setColor),
        B::color(V::BackColor, ui->btnBack, &ColorButton::color, &ColorButton::setColor),
        B::text(V::FontName, ui->fcbFonts, &FontComboBox::fontName, &FontComboBox::setFontName),
        B::text(V::FontSize, ui->edSize, &QLineEdit::text, &QLineEdit::setText),
        B::boolean(V::IncludeFontName, ui->ckbIncName, &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::boolean(V::IncludeFontSize, ui->ckbIncSize, &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::boolean(V::AutoColorize, ui->ckbAutoColorize, &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::boolean(V::QuoteColors, ui->ckbIncludeQuote, &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::text(V::Format, ui->cbxFormat, &ChoiceComboBox::choice, &ChoiceComboBox::setChoice),
        B::text(V::Blend, ui->cbxBlend, &ChoiceComboBox::choice, &ChoiceComboBox::setChoice),
        B::boolean(V::MergeEqualColors, ui->ckbMerge, &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::boolean(V::PlainSpaces, ui->ckbPlainSpace, &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::text(V::FadeStops, ui->gstFade, &GradientStrip::stopsText, &GradientStrip::setStopsText),
        // Read before the choice that may name one of them.
        B::text(
            V::SavedGradients, static_cast<QWidget *>(nullptr),
            [this](QWidget *) { return m_savedGradients->text(); },
            [this](QWidget *, const QString &text) { m_savedGradients->setText(text); }),
        B::text(V::Gradient, ui->cbxGradient, &ChoiceComboBox::choice, &ChoiceComboBox::setChoice),
        B::boolean(V::FitToLength, ui->ckbFitTo, &QCheckBox::isChecked, &QCheckBox::setChecked),
        // A limit still being typed is kept too.
        B::integer(V::LengthLimit, ui->spnFitTo, &typedValue, &QSpinBox::setValue),
        B::text(V::Destination, m_forList, &ChoiceComboBox::choice, &ChoiceComboBox::setChoice),
        B::text(
            V::TemplatePattern, ui->cbxFormat, [this](QWidget *) { return m_templatePattern; },
            [this](QWidget *, const QString &pattern) { m_templatePattern = pattern; }),
        // Shared by every colour button and the strip, so shown by none of them alone.
        B::colorList(V::CustomColors, nullptr, customColors, setCustomColors),
        B::boolean(V::ReadAsWords, m_readAsWords, &QCheckBox::isChecked, &QCheckBox::setChecked),
        B::text(V::Decorations, m_decorations, &DecorationControls::storedText,
                &DecorationControls::setStoredText),
        B::boolean(V::LinesAsOneFade, m_severalLines->oneFadeOption(), &QCheckBox::isChecked,
                   &QCheckBox::setChecked),
        B::boolean(V::GameChatLook, ui->ckbGameChat, &QCheckBox::isChecked, &QCheckBox::setChecked),
    };
}

// What a screen reader announces: every control by its label, the hints as descriptions (and
// tool tips), the preview and the framed groups by name.
void MainWindow::describeControls()
{
    ControlNames::nameByLabels(this);
    ControlNames::showHintsAsTips(this);
    ui->rePreview->setAccessibleName(ui->pnlPreviewLabel->text());
    ui->pnlInput->setAccessibleName(tr("Input"));
    ui->pnlHTML->setAccessibleName(tr("Code"));
    ui->pnlPreview->setAccessibleName(tr("Preview"));
    ui->pnlFade->setAccessibleName(tr("Fade settings"));
    ui->gstFade->setAccessibleName(tr("Color stops"));
    ui->lblLength->setAccessibleName(tr("Code length"));
    ui->spnFitTo->setAccessibleName(tr("Length limit"));
}

void MainWindow::finishSetUp()
{
    m_hints = new StatusTipTracker(this);
    connect(m_hints, &StatusTipTracker::statusTipChanged, this,
            [this] { runGuarded([this] { showStatusTip(); }); });
    ui->fcbFonts->setCurrentIndex(0);
    showCodeFormat(chosenFormat());
    showFormatHints(chosenFormat());
    showStripColors();
    showPreviewLook();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (isEnterKey(event)) {
        // The colorize button is the window's default button: Enter clicks it from every control
        // that has no use for the key (push buttons and the HTML box keep it).
        ui->btnGenerate->click();
        return true;
    } else if (watched == ui->grbOptions && event->type() == QEvent::Shortcut) {
        // Alt+O always starts at the top of the options, not at the one that last had the focus.
        focusFirstOption();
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
    // Before the window is on screen: its size, state and inputs come back, and it is centred.
    // The classic options and the font colorize once the rest is back, as they always did when
    // they came back changed; the newer choices come back silently.
    {
        const QScopedValueRollback restoring(m_restoring, true);
        // The box takes 0 while the settings come back, so that a stored limit that is no
        // number, or below 1, is told apart from a real one instead of clamped into one.
        const int leastLimit = ui->spnFitTo->minimum();
        const int firstLimit = ui->spnFitTo->value();
        ui->spnFitTo->setMinimum(0);
        m_stateStore->restoreAtFirstShow();
        settleRestoredGradient(leastLimit, firstLimit);
    }
    m_history->start();
    if (std::exchange(m_colorizeAfterRestore, false))
        runGuarded([this] { colorize(); });
    runGuarded([this] { m_severalLines->focusAllSelected(); });
}

// The stored colours, stops and limit are kept as they came; only what cannot stand is let go.
void MainWindow::settleRestoredGradient(int leastLimit, int firstLimit)
{
    if (ui->spnFitTo->value() < leastLimit) {
        ui->ckbFitTo->setChecked(false);
        ui->spnFitTo->setValue(firstLimit);
    }
    ui->spnFitTo->setMinimum(leastLimit);

    {
        const QSignalBlocker quiet(ui->cbxGradient);
        ui->cbxGradient->setChoice(WindowModel::restoredGradient(controls()));
    }
    // Stored stops appear as new ones do: under Steps, which no file from before could keep with
    // stops, they turn the blend linear as they always did.
    chooseBlendForNewStops();
    showStripColors();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window always lets itself be closed, and keeps its size, state and inputs for the
    // next start.
    m_stateStore->saveAtClose();
    event->accept();
}

// The controls keep the heights the form gave them for its font; a larger font makes each
// taller by as much as a line of its text grows, so no text is cut.
void MainWindow::keepClassicHeights()
{
    const int growth =
        std::max(0, fontMetrics().height() -
                        QFontMetrics(fontOf(formFontFamilies(), formPixelSize)).height());
    const std::pair<QWidget *, int> classic[] = {
        {ui->ckbMerge, 17},        {ui->ckbPlainSpace, 17}, {ui->edInput, 21},
        {ui->pnlHTMLLabel, 19},    {ui->cbxFormat, 20},     {ui->cbxBlend, 20},
        {ui->pnlPreviewLabel, 19}, {ui->fcbFonts, 20},      {ui->edSize, 21},
        {ui->btnGenerate, 25},     {ui->btbCopy, 25},       {ui->btbHelp, 25},
        {ui->ckbIncName, 17},      {ui->ckbIncSize, 17},    {ui->ckbIncludeQuote, 17},
        {ui->ckbAutoColorize, 17}, {m_readAsWords, 17},     {m_animate, 19},
        {ui->ckbGameChat, 17},
    };
    for (const auto &[control, height] : classic)
        control->setFixedHeight(height + growth);
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && ui)
        keepClassicHeights();
}

// The title rows above the input and the code box keep their controls at the right end and
// wrap them onto a further line where the window is too narrow, so none is cut or hidden.
void MainWindow::layOutTitleRows()
{
    constexpr int gap = 12;
    auto *inputRow = new TitleRowLayout;
    inputRow->setSpacing(gap);
    inputRow->addWidget(ui->lblInput);
    inputRow->addWidget(m_decorations);
    m_decorations->followInTabOrder(ui->edInput);
    inputRow->addWidget(ui->ckbMerge);
    inputRow->addWidget(ui->ckbPlainSpace);
    ui->layInput->insertLayout(0, inputRow);

    // Before the game-chat toggle at the title's right end; the title takes what is left.
    ui->layPreviewTitle->insertWidget(1, m_animate, 0, Qt::AlignTop);
    ui->layPreviewTitle->setStretch(0, 1);
    ui->layPreviewTitle->setStretch(1, 0);

    auto *codeRow = new TitleRowLayout;
    codeRow->setSpacing(gap);
    codeRow->addWidget(ui->pnlHTMLLabel);
    // The title stands on the code box; the lists hang a little above it.
    codeRow->setAlignment(ui->pnlHTMLLabel, Qt::AlignBottom);
    for (const auto &[label, list] :
         {std::pair<QLabel *, QComboBox *>{ui->lblFormat, ui->cbxFormat},
          {ui->lblBlend, ui->cbxBlend}}) {
        auto *pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->setContentsMargins(0, 0, 0, 3);
        pair->addWidget(label, 0, Qt::AlignVCenter);
        pair->addWidget(list, 0, Qt::AlignTop);
        codeRow->addItem(pair);
    }
    ui->layHTML->insertLayout(0, codeRow);
    // The place goes beside the limit it sets.
    ui->layFitTo->insertWidget(2, m_forLabel);
    ui->layFitTo->insertWidget(3, m_forList);
    m_forList->setMaximumHeight(ui->spnFitTo->sizeHint().height());
    // The options of how the code is written follow the code's length under the code box, and
    // wrap where the row is narrow, so the input's title row keeps its classic places.
    auto *lengthRow = new TitleRowLayout;
    lengthRow->setSpacing(gap);
    ui->layLength->removeWidget(ui->lblLength);
    lengthRow->addWidget(ui->lblLength);
    lengthRow->addWidget(m_severalLines->option());
    lengthRow->addWidget(m_severalLines->oneFadeOption());
    lengthRow->addWidget(m_readAsWords);
    ui->layLength->addLayout(lengthRow);
    // The new controls in reading order, each after the control before it; the game-chat
    // toggle, and then the colours, follow the last.
    setTabOrder(ui->spnFitTo, m_forList);
    setTabOrder(m_forList, m_severalLines->option());
    setTabOrder(m_severalLines->option(), m_severalLines->oneFadeOption());
    setTabOrder(m_severalLines->oneFadeOption(), m_readAsWords);
    setTabOrder(m_readAsWords, m_animate->firstControl());
    setTabOrder(m_animate->firstControl(), m_animate->lastControl());
}

MarkupFormat MainWindow::chosenFormat() const
{
    return markupFormatFromName(ui->cbxFormat->choice()).value_or(MarkupFormat::Font);
}

WindowControls MainWindow::controls() const
{
    WindowControls controls;
    controls.startColor = toRgbColor(ui->btnStart->color());
    controls.endColor = toRgbColor(ui->btnEnd->color());
    controls.stops = ui->gstFade->stops();
    controls.format = ui->cbxFormat->choice();
    controls.blend = ui->cbxBlend->choice();
    controls.gradient = ui->cbxGradient->choice();
    controls.incName = ui->ckbIncName->isChecked();
    controls.faceName = ui->fcbFonts->fontName();
    controls.incSize = ui->ckbIncSize->isChecked();
    controls.sizeText = ui->edSize->text();
    controls.includeQuote = ui->ckbIncludeQuote->isChecked();
    controls.merge = ui->ckbMerge->isChecked();
    controls.plainSpace = ui->ckbPlainSpace->isChecked();
    controls.decorations = m_decorations->decorations().whole();
    controls.characterDecorations = m_decorations->decorations().perCharacter(ui->edInput->text());
    return controls;
}

// The controls of a snapshot, set at once; the window follows as after a format change.
void MainWindow::setControls(const WindowControls &controls)
{
    static_assert(fieldcount::of<WindowControls>() == 15,
                  "a control added to WindowControls is set here too, for undo");
    {
        const QSignalBlocker blockers[] = {
            QSignalBlocker(ui->btnStart),        QSignalBlocker(ui->btnEnd),
            QSignalBlocker(ui->gstFade),         QSignalBlocker(ui->cbxFormat),
            QSignalBlocker(ui->cbxBlend),        QSignalBlocker(ui->cbxGradient),
            QSignalBlocker(ui->ckbIncName),      QSignalBlocker(ui->fcbFonts),
            QSignalBlocker(ui->ckbIncSize),      QSignalBlocker(ui->edSize),
            QSignalBlocker(ui->ckbIncludeQuote), QSignalBlocker(ui->ckbMerge),
            QSignalBlocker(ui->ckbPlainSpace),
        };
        ui->btnStart->setColor(toQColor(controls.startColor));
        ui->btnEnd->setColor(toQColor(controls.endColor));
        ui->gstFade->setStops(controls.stops);
        ui->cbxFormat->setChoice(controls.format);
        ui->cbxBlend->setChoice(controls.blend);
        ui->cbxGradient->setChoice(controls.gradient);
        ui->ckbIncName->setChecked(controls.incName);
        ui->fcbFonts->setFontName(controls.faceName);
        ui->ckbIncSize->setChecked(controls.incSize);
        ui->edSize->setText(controls.sizeText);
        ui->ckbIncludeQuote->setChecked(controls.includeQuote);
        ui->ckbMerge->setChecked(controls.merge);
        ui->ckbPlainSpace->setChecked(controls.plainSpace);
        m_decorations->setDecorations(controls.decorations, controls.characterDecorations);
    }
    // The model remembers whether there were stops; the snapshot's blend stands as it is.
    m_model.blendAfterColorsChanged(this->controls());
    formatChosen();
}

// Undo and redo of the fade's controls, and coloured code pasted into the input.
void MainWindow::addHistoryAndMarkupPaste()
{
    m_history = new ControlsHistory(
        this, ui->edInput, [this] { return controls(); },
        [this](const WindowControls &snapshot) { runGuarded([&] { setControls(snapshot); }); });
    ui->stbMain->addPermanentWidget(m_history->createButtons(ui->stbMain));
    m_markupPaste = new MarkupPaste(
        ui->edInput, [this] { return controls(); }, this);
    ui->layInput->insertWidget(ui->layInput->indexOf(ui->edInput), m_markupPaste->bar());
    connect(m_markupPaste, &MarkupPaste::accepted, m_history,
            &ControlsHistory::changeTextAndControls);
}

void MainWindow::formatChosen()
{
    // Face, size and quotes show only where the chosen format writes them.
    const MarkupFormat format = chosenFormat();
    const EnabledControls enabled = WindowModel::enabledControls(format);
    ui->ckbIncName->setEnabled(enabled.face);
    ui->ckbIncSize->setEnabled(enabled.size);
    ui->ckbIncludeQuote->setEnabled(enabled.quotes);
    ui->cbxBlend->setEnabled(enabled.blend);
    ui->ckbMerge->setEnabled(enabled.merge);
    ui->ckbPlainSpace->setEnabled(enabled.plainSpace);
    m_readAsWords->setEnabled(readaswords::applies(format));
    showPreviewLook();
    showStripColors();
    showFormatHints(format);
    // Until something is generated, the code box's title names the chosen format.
    if (ui->memHTML->toPlainText().isEmpty())
        showCodeFormat(format);
    newChoiceMade();
}

void MainWindow::showCodeFormat(MarkupFormat format)
{
    m_codeFormat = format;
    const CodeTexts &texts = codeTextsOf(format);
    const QString title = tr(texts.title);
    ui->pnlHTMLLabel->setText(underlinedAccelerator(title));
    ui->lblHTMLcode->setText(title);
    ui->lblHTMLcode->adjustSize();
    QString plainTitle = title;
    plainTitle.remove(QLatin1Char('&'));
    ui->memHTML->setAccessibleName(plainTitle);
    ControlNames::setHint(ui->memHTML, tr(texts.boxHint));
    ControlNames::setHint(ui->btbCopy, tr(texts.copyHint));
    refreshStatusTip();
}

// The controls that make the code name the chosen format, whatever the box holds now.
void MainWindow::showFormatHints(MarkupFormat format)
{
    const CodeTexts &texts = codeTextsOf(format);
    m_decorations->showFormat(format);
    ControlNames::setHint(ui->btnGenerate, tr(texts.generateHint));
    ControlNames::setHint(ui->ckbAutoColorize, tr(texts.autoColorizeHint));
    ControlNames::setHint(ui->ckbIncName, tr(texts.incNameHint));
    ControlNames::setHint(ui->ckbIncSize, tr(texts.incSizeHint));
    refreshStatusTip();
}

void MainWindow::refreshStatusTip()
{
    // The mouse may rest on a control whose hint just changed.
    if (m_hints)
        m_hints->refresh();
}

void MainWindow::focusFirstOption()
{
    for (QCheckBox *option :
         {ui->ckbIncName, ui->ckbIncSize, ui->ckbIncludeQuote, ui->ckbAutoColorize}) {
        if (option->isEnabled()) {
            option->setFocus(Qt::ShortcutFocusReason);
            setAttribute(Qt::WA_KeyboardFocusChange);
            return;
        }
    }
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
    {
        // A limit still being typed counts too, as when the button takes the focus from it.
        const QSignalBlocker quiet(ui->spnFitTo);
        ui->spnFitTo->interpretText();
    }
    if (!m_typing) {
        m_live->cancel();
        if (!canColorize())
            return;
        ui->memHTML->clear();
        ui->rePreview->hide();
        ui->stbMain->showMessage(tr("Generating fontfade..."));
        ui->stbMain->repaint();
    }

    const FadeRuling ruling = WindowModel::ruling(controls());
    FadeOptions options = ruling.options;
    options.templatePattern = m_templatePattern;
    m_forList->applyTo(options);
    const qsizetype limit = ui->ckbFitTo->isChecked() ? ui->spnFitTo->value() : 0;
    LineFitter::Fit fit;
    const qsizetype fittingLimit = m_forList->fittingLimitFor(options, limit);
    const Fade fade = m_severalLines->isOn()
                          ? makeLinesFade(ui->edInput->text(), options, m_severalLines->lines(),
                                          fittingLimit, &fit)
                      : m_readAsWords->isChecked()
                          ? readaswords::makeFade(ui->edInput->text(), options, fittingLimit, &fit)
                          : makeFade(ui->edInput->text(), options, fittingLimit, &fit,
                                     m_forList->unitFor(options));
    if (!m_typing && fade.text != ui->edInput->text())
        ui->edInput->setText(fade.text);

    setPreviewBackground(ui->btnBack->color());
    showPreview(fade, options);
    m_animate->setFade(fade, options);
    ui->memHTML->setPlainText(fade.markup);
    showCodeFormat(options.format);
    m_chatCodeStale = true;
    showPreviewLook();
    m_fadeColors = fade.charColors;
    ui->lblLength->showLength(m_severalLines->measuredCode(fade.markup), limit, fit,
                              m_forList->unitFor(options),
                              m_forList->fittingLimitFor(options, 1) - 1);
    // Typing colorizes at every key: the bar says so only for a colorize the user asked for.
    if (!m_typing)
        m_finishedMessage->show(tr("Finish! \"%1\"-fade Generated"), fade.text);
    showContrastWarning();
    // The code leaves out a face or size that would make live markup or another line.
    for (const FadeFinding &note : ruling.notes) {
        if (note.rule != FadeRule::WrapperValueUnsafe)
            continue;
        ui->stbMain->showMessage(
            qstrcmp(note.subject, "face") == 0
                ? tr("The font name holds quotation marks, angle brackets or line breaks, which "
                     "the code cannot carry: it was left out.")
                : tr("The font size holds quotation marks, angle brackets or line breaks, which "
                     "the code cannot carry: it was left out."));
        break;
    }
    ui->rePreview->show();
}

bool MainWindow::canColorize()
{
    if (ui->edInput->text().isEmpty()) {
        MessageBox::show(tr("You have to enter some text in the Input-Field!"));
        m_severalLines->shownInput()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A text too long to show is kept whole in the input box, and saved so; only the window
    // does not colorize it.
    if (const QString tooLong = tooLongForTheWindow(); !tooLong.isEmpty()) {
        MessageBox::show(tooLong);
        m_severalLines->shownInput()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Characters are counted as the fade counts them; a text of no more UTF-16 units than the limit
// cannot have more characters.
QString MainWindow::tooLongForTheWindow() const
{
    const QString &text = ui->edInput->text();
    const qsizetype length = text.size() > longestColorizedText ? characterCount(text) : 0;
    if (length <= longestColorizedText)
        return QString();
    const QLocale locale;
    return tr("The text is %1 characters long; the window colorizes texts of up to "
              "%2 characters. Use fadewright-cli for longer texts.")
        .arg(locale.toString(length), locale.toString(longestColorizedText));
}

// While the user types nothing asks, takes the focus or changes the text being typed: a text
// that cannot be colorized leaves the code, the preview and the meter empty.
void MainWindow::colorizeAsTyped()
{
    if (!ui->ckbAutoColorize->isChecked())
        return;
    // What the bar said of the text before this key no longer holds: it shows the hint again,
    // or what is wrong with the text as it stands.
    showStatusTip();
    const QString tooLong = tooLongForTheWindow();
    if (ui->edInput->text().isEmpty() || !tooLong.isEmpty()) {
        ui->memHTML->clear();
        ui->rePreview->clear();
        ui->lblLength->clearLength();
        m_fadeColors.clear();
        if (!tooLong.isEmpty())
            ui->stbMain->showMessage(tooLong);
        return;
    }
    const QScopedValueRollback typing(m_typing, true);
    colorize();
}

// The least limit the code fits in, chosen in the length meter: the code is made anew for it.
void MainWindow::fitTo(qsizetype limit)
{
    {
        const QSignalBlocker quiet(ui->spnFitTo);
        ui->spnFitTo->setValue(int(limit));
    }
    colorize();
}

void MainWindow::showPreview(const Fade &fade, const FadeOptions &options)
{
    const QString &faceName = options.faceName;
    // The preview gets the whole text at once, each character already in its colour and the
    // chosen face; the size stays the preview's own.
    std::unique_ptr<QTextDocument> preview = m_previewFit->blankDocument();
    QTextCursor cursor(preview.get());
    cursor.beginEditBlock();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat format;
    if (!faceName.isEmpty())
        format.setFontFamilies(QStringList{faceName});
    const CharacterBounds &characters = fade.charBounds;
    // Characters of one colour go in together: a long fade has far fewer colours than
    // characters.
    for (qsizetype k = 0; k < characters.count();) {
        const RgbColor color = fade.charColors[size_t(k)];
        const Decorations decorations = options.decorationsOf(k);
        qsizetype end = k + 1;
        while (end < characters.count() && fade.charColors[size_t(end)] == color &&
               options.decorationsOf(end) == decorations)
            ++end;
        format.setForeground(toQColor(color));
        DecorationControls::decorate(format, decorations);
        cursor.insertText(
            fade.text.sliced(characters.start(k), characters.start(end) - characters.start(k)),
            format);
        k = end;
    }
    cursor.endEditBlock();
    m_previewFit->show(std::move(preview));
}

void MainWindow::autoColorize()
{
    // Every change of the fade's controls comes through here.
    m_history->noteChanges();
    if (!ui->ckbAutoColorize->isChecked())
        return;
    if (m_restoring)
        m_colorizeAfterRestore = true;
    else
        colorize();
}

void MainWindow::newChoiceMade()
{
    if (!m_restoring)
        autoColorize();
}

// The game-chat look where it is chosen and the code is a game's; the toggle is greyed for the
// other formats.
void MainWindow::showPreviewLook()
{
    ui->ckbGameChat->setEnabled(ChatLook::appliesTo(chosenFormat()));
    m_chatPreview->setBackdrop(ui->rePreview->palette().color(QPalette::Base));
    const bool shown = ui->ckbGameChat->isChecked() && ChatLook::appliesTo(m_codeFormat);
    // Read back only for the look shown: for a long code, reading and laying it out again cost
    // as much as the colorize itself.
    if (shown && std::exchange(m_chatCodeStale, false))
        m_chatPreview->showCode(ui->memHTML->toPlainText(), m_codeFormat);
    m_chatPreview->setVisible(shown);
}

void MainWindow::updatePreviewBackground()
{
    if (!ui->ckbAutoColorize->isChecked())
        return;
    setPreviewBackground(ui->btnBack->color());
    showPreviewLook();
    showContrastWarning();
}

void MainWindow::colorsEdited()
{
    {
        // The colours are the user's own now, whatever named gradient they came from.
        const QSignalBlocker quiet(ui->cbxGradient);
        ui->cbxGradient->setChoice(QString::fromLatin1(WindowModel::customGradient));
    }
    chooseBlendForNewStops();
    showStripColors();
    autoColorize();
}

void MainWindow::gradientChosen()
{
    // A stored choice comes back beside the stored colours, which it never overrides.
    const std::optional<GradientChoices::Chosen> chosen =
        GradientChoices::chosen(ui->cbxGradient->choice(), m_savedGradients->gradients());
    if (m_restoring || !chosen)
        return;
    ui->btnStart->setColor(toQColor(chosen->gradient.startColor));
    ui->btnEnd->setColor(toQColor(chosen->gradient.endColor));
    ui->gstFade->setStops(chosen->gradient.stops);
    chooseBlendForNewStops();
    if (chosen->ownBlend) {
        const QSignalBlocker quiet(ui->cbxBlend);
        ui->cbxBlend->setChoice(QString::fromLatin1(blendName(chosen->gradient.blend)));
    }
    showStripColors();
    newChoiceMade();
}

// The gradient as it stands, for "Save as…".
SavedGradient MainWindow::currentGradient() const
{
    SavedGradient gradient;
    gradient.startColor = toRgbColor(ui->btnStart->color());
    gradient.endColor = toRgbColor(ui->btnEnd->color());
    gradient.stops = ui->gstFade->stops();
    gradient.blend = blendFromName(ui->cbxBlend->choice()).value_or(Blend::Linear);
    return gradient;
}

void MainWindow::chooseBlendForNewStops()
{
    const QString blend = m_model.blendAfterColorsChanged(controls());
    const QSignalBlocker quiet(ui->cbxBlend);
    ui->cbxBlend->setChoice(blend);
}

void MainWindow::blendChosen()
{
    showStripColors();
    newChoiceMade();
}

void MainWindow::showStripColors()
{
    const StripLook look = WindowModel::stripLook(controls());
    ui->gstFade->setEnds(look.startColor, look.endColor);
    ui->gstFade->setBlend(look.blend, look.hue);
    ui->gstFade->setEvenlySpaced(look.evenlySpaced);
    showStripLength();
}

// The strip shows the fade over the text's characters, as the code gets it; a text too long for
// the window to colorize has no code, and the strip shows the fade over its own width.
void MainWindow::showStripLength()
{
    const QString &text = ui->edInput->text();
    qsizetype count = text.size() > longestColorizedText ? 0 : characterCount(text);
    // A single character gets a space appended.
    if (count == 1)
        count = 2;
    ui->gstFade->setCharacterCount(count);
}

// A stop's colour comes from the same palette as the colour buttons', opened below the strip.
void MainWindow::pickStopColor(int index)
{
    if (index < 0 || index >= int(ui->gstFade->stops().size()))
        return;
    auto *palette = new ColorPopup(ui->gstFade);
    palette->setPaletteColors(ui->btnStart->paletteColors());
    connect(palette, &ColorPopup::colorPicked, this, [this, index](const QColor &color) {
        runGuarded([&] {
            ui->gstFade->setStopColor(index, toRgbColor(color));
            colorsEdited();
        });
    });
    palette->popUp(ui->gstFade->handleRect(index),
                   toQColor(ui->gstFade->stops()[size_t(index)].color));
}

// Colours too close to the background's luminance are hard to read for many people.
void MainWindow::showContrastWarning()
{
    // Measured against what the preview shows behind the text: the chat's backdrop in its look.
    const QColor page = ui->rePreview->palette().color(QPalette::Base);
    const std::optional<Contrast::Stretch> stretch = Contrast::hardToRead(
        m_fadeColors, toRgbColor(m_chatPreview->isHidden() ? page : ChatLook::seenBackdrop(page)));
    QString warning;
    if (stretch) {
        const QLocale locale;
        warning = tr("Hard to read on this background: characters %1 to %2")
                      .arg(locale.toString(stretch->first + 1), locale.toString(stretch->last + 1));
        ui->stbMain->showMessage(warning);
    }
    ui->lblLength->setWarning(warning);
}

void MainWindow::copyMarkup()
{
    if (ui->memHTML->toPlainText().isEmpty()) {
        MessageBox::show(tr("Nothing to Copy!"));
        return;
    }
    // The code as plain text, for a text field or a source file; an HTML format also as HTML, so
    // that a rich editor pastes the coloured text itself.
    const QString code = ui->memHTML->toPlainText();
    auto *data = new QMimeData;
    data->setText(code);
    if (formatDescriptor(m_codeFormat).html)
        data->setHtml(code);
    QGuiApplication::clipboard()->setMimeData(data);
    ui->memHTML->setCursorPosition(0);
    ui->stbMain->showMessage(tr(codeTextsOf(m_codeFormat).copied));
}

void MainWindow::showAbout()
{
    showAboutDialog(this);
}

void MainWindow::destinationChosen(const DestinationDescriptor *destination)
{
    // A place sets the format and its limit; "Any place" leaves both as they are.
    if (!destination)
        return;
    ui->cbxFormat->setChoice(QString::fromLatin1(markupFormatName(destination->format)));
    if (destination->maxLength > 0)
        ui->spnFitTo->setValue(int(destination->maxLength));
    ui->ckbFitTo->setChecked(destination->maxLength > 0);
    newChoiceMade();
}

void MainWindow::askTemplatePattern()
{
    // A format of the user's own choice leaves the place behind.
    if (const DestinationDescriptor *place = m_forList->destination();
        place && place->format != chosenFormat())
        m_forList->setChoice(QString());
    if (chosenFormat() != MarkupFormat::Template)
        return;
    if (const std::optional<QString> pattern = TemplateDialog::ask(this, m_templatePattern)) {
        m_templatePattern = *pattern;
        newChoiceMade();
    }
}
