#pragma once

#include "fade/markupformat.h"
#include "fade/rgbcolor.h"
#include "mainwin/storedbinding.h"
#include "mainwin/windowmodel.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class MainWindow;
}
struct Fade;
struct FadeOptions;
struct Preset;
class WindowStateStore;
class StatusTipTracker;
class ChatPreview;

/// The main window: the text to fade, the fade's colours, font and options, the generated HTML
/// and a preview of the fade.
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
    WindowControls controls() const;
    void chooseBlendForNewStops();
    void showPreview(const Fade &fade, const QString &faceName);
    void autoColorize();
    void newChoiceMade();
    void updatePreviewBackground();
    void showPreviewLook();
    void colorsEdited();
    void gradientChosen();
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

    void setPreviewBackground(const QColor &color);
    std::vector<QObject *> watchedControls() const;

    std::unique_ptr<Ui::MainWindow> ui;
    WindowStateStore *m_stateStore = nullptr;
    StatusTipTracker *m_hints = nullptr;
    ChatPreview *m_chatPreview = nullptr;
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
};
