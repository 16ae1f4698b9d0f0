#pragma once

#include "fade/markupformat.h"
#include "fade/markupreading.h"
#include "fade/refit.h"
#include "mainwin/windowmodel.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class MarkupPasteBar;
template<typename T> class QFutureWatcher;

/// Coloured code pasted into the input, or read from it with "Read colors from code": the
/// paste is held back and a bar offers the code's text, colours, stops, blend and format. Plain
/// text pastes as ever. The fade is found again on a worker thread, so typing goes on while a
/// long text is read; markup longer than pastedmarkup::longestReadMarkup pastes as text.
class MarkupPaste : public QObject
{
    Q_OBJECT

public:
    /// controls gives the window's controls, which the code's colours replace.
    MarkupPaste(QLineEdit *input, std::function<WindowControls()> controls, QWidget *window);

    MarkupPasteBar *bar() const { return m_bar; }
    /// "Read colors from code": reads the input's own text as code.
    QAction *readAction() const { return m_read; }

    /// Offers the clipboard's text; false when it holds no coloured code (paste it as text).
    bool offerClipboard();
    /// Reads the input's text as code and offers what it finds.
    void readInput();

signals:
    /// The user agreed: the input takes text, the controls take controls, as one step.
    void accepted(const QString &text, const WindowControls &controls, const QString &stepName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Origin
    {
        Paste, ///< held back from a paste: "Keep as text" pastes it
        Input, ///< the input's own text: it stays either way
    };
    bool offer(const QString &markup, Origin origin);
    void showOffer();
    void fitFound();
    void use();
    void keep();
    void dismiss();
    void showContextMenu(const QPoint &globalPos);

    QLineEdit *m_input;
    std::function<WindowControls()> m_controls;
    MarkupPasteBar *m_bar;
    QAction *m_read;
    QFutureWatcher<std::optional<FadeFit>> *m_watcher;

    struct Pending
    {
        Origin origin = Origin::Paste;
        QString markup;
        QString text;
        ReadForm form = ReadForm::Plain;
        std::optional<MarkupFormat> format;
        qsizetype characters = 0;
        /// Where the paste goes: the input's selection, or its cursor, when it was made.
        int selectionStart = 0;
        int selectionLength = 0;
        QString notes;
        /// Each character's decorations as read.
        std::vector<Decorations> decorations;
        bool fitting = false;
        std::optional<FadeFit> fit;
    };
    std::optional<Pending> m_pending;
};
