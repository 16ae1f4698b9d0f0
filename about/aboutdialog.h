#pragma once

#include <QDialog>
#include <memory>

class FrameWatch;
namespace Ui {
class AboutDialog;
}

/// The about window: the program's name with its version, its release date, its author, a link
/// to the homepage and one for mail to the maker. A tool window of fixed size, centred on the
/// screen with its frame when shown (again once the window system tells the frame); only its Close
/// button, its accelerator (Alt+C) and the title bar's close box close it. Escape does not, and
/// none of its controls takes the keyboard focus.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *owner = nullptr);
    ~AboutDialog() override;

public slots:
    void closeWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend void showAboutDialog(QWidget *owner);
    void centreOnScreen();

    std::unique_ptr<Ui::AboutDialog> ui;
    FrameWatch *m_frameWatch = nullptr;
};

/// The about command: builds a fresh about window owned by owner, writes the version and the
/// release date into it, shows it modally and frees it when it has closed.
void showAboutDialog(QWidget *owner);
