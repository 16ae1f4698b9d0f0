#pragma once

#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class fmMain;
}
class TFormStorage;
class THintWatcher;

/// The main window: the text to fade, the fade's colours, font and options, the generated HTML
/// and a preview of the fade.
class TfmMain : public QWidget
{
    Q_OBJECT

public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Set-up.
    void createFormStorage();
    void FormCreate();
    void wireHandlers();

    // Handlers; each runs guarded, so an error ends in the error box and the window goes on.
    void btnGenerateClick();
    void btnGoColorizeChange();
    void btnBackColorChange();
    void btbCopyClick();
    void btbHelpClick();
    void pnlInputResize();
    void DisplayHint();

    void setPreviewBackground(const QColor &color);
    std::vector<QObject *> watchedControls() const;

    std::unique_ptr<Ui::fmMain> ui;
    TFormStorage *FormStorage1 = nullptr;
    THintWatcher *m_hints = nullptr;
    bool m_shown = false;
};
