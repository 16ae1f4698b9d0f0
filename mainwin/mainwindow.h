#pragma once

#include "fade/markupformat.h"
#include "fade/rgbcolor.h"
#include "mainwin/storedbinding.h"
#include "mainwin/windowmodel.h"

#include <QWidget>

class AnimateControl;
class QCheckBox;
#include <memory>
#include <vector>

namespace Ui {
class MainWindow;
}
struct Fade;
struct FadeOptions;
class WindowStateStore;
class StatusTipTracker;
class ControlsHistory;
class MarkupPaste;
class LiveColorize;
class DecorationControls;
class SavedGradientList;
class SeveralLines;
struct SavedGradient;
class ChatPreview;
class ElidedStatusMessage;
class PreviewFit;

/// The main window: the text to fade, the fade's colours, font and options, the generated HTML
/// and a preview of the fade.
class DestinationList;
struct DestinationDescriptor;
class QLabel;

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Set-up.
    void createStateStore();
    std::vector<StoredBinding> storedBindings() const;
    void layOutTitleRows();
    void keepClassicHeights();
    void describeControls();
    void finishSetUp();
    void wireHandlers();
    void settleRestoredGradient(int leastLimit, int firstLimit);

    // Handlers; each runs guarded, so an error ends in the error box and the window goes on.
    void colorize();
    bool canColorize();
    QString tooLongForTheWindow() const;
    void colorizeAsTyped();
    void fitTo(qsizetype limit);
    WindowControls controls() const;
    void setControls(const WindowControls &controls);
    void addHistoryAndMarkupPaste();
    void chooseBlendForNewStops();
    void showPreview(const Fade &fade, const FadeOptions &options);
    void autoColorize();
    void newChoiceMade();
    void updatePreviewBackground();
    void showPreviewLook();
    void colorsEdited();
    void gradientChosen();
    SavedGradient currentGradient() const;
    void blendChosen();
    void showStripColors();
    void showStripLength();
    void pickStopColor(int index);
    void showContrastWarning();
    void copyMarkup();
    void showAbout();
    void formatChosen();
    void showCodeFormat(MarkupFormat format);
    void showFormatHints(MarkupFormat format);
    void refreshStatusTip();
    void focusFirstOption();
    MarkupFormat chosenFormat() const;
    void showStatusTip();
    void destinationChosen(const DestinationDescriptor *destination);
    void askTemplatePattern();

    void setPreviewBackground(const QColor &color);
    std::vector<QObject *> watchedControls() const;

    std::unique_ptr<Ui::MainWindow> ui;
    SavedGradientList *m_savedGradients;
    SeveralLines *m_severalLines = nullptr;
    WindowStateStore *m_stateStore = nullptr;
    StatusTipTracker *m_hints = nullptr;
    LiveColorize *m_live = nullptr;
    /// While a colorize follows the user's typing.
    bool m_typing = false;
    DecorationControls *m_decorations = nullptr;
    ChatPreview *m_chatPreview = nullptr;
    PreviewFit *m_previewFit = nullptr;
    ElidedStatusMessage *m_finishedMessage = nullptr;
    /// The code changed since the game-chat look last read it.
    bool m_chatCodeStale = false;
    bool m_shown = false;
    /// While the stored inputs come back at the first show.
    bool m_restoring = false;
    /// Whether a classic control came back changed with AutoColorize on.
    bool m_colorizeAfterRestore = false;
    /// The format of the code in the code box, or of the chosen one while the box is empty.
    MarkupFormat m_codeFormat = MarkupFormat::Font;
    /// The colours of the characters last colorized, for the contrast warning.
    std::vector<RgbColor> m_fadeColors;
    /// The window's fade without its widgets.
    WindowModel m_model;
    ControlsHistory *m_history = nullptr;
    MarkupPaste *m_markupPaste = nullptr;
    /// The "For" list, and its label.
    DestinationList *m_forList = nullptr;
    QLabel *m_forLabel = nullptr;
    /// The Custom… format's pattern; set through the stored bindings, listed by a const member.
    mutable QString m_templatePattern;
    /// HTML read as words, and the preview's animation: made in code, beside the titles.
    QCheckBox *m_readAsWords;
    AnimateControl *m_animate;
};
