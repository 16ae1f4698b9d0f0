#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

/// Lets a line edit skip the optional shaping of its text (kerning, ligatures) while it holds a
/// text longer than a given length. A line edit shapes and lays out its whole text on every
/// key, which for a long text costs more than a frame; scripts that cannot be read unshaped are
/// still shaped. While the text is long the edit also draws only what shows of it
/// (VisibleTextPainter). The edit must have no font of its own: it follows its window's.
class QuickShapingInput : public QObject
{
    Q_OBJECT

public:
    /// Watches edit and belongs to it.
    QuickShapingInput(QLineEdit *edit, qsizetype longestShapedText);

    /// Whether the edit shapes only what must be shaped now.
    bool isQuick() const { return m_quick; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<QLineEdit> m_edit;
    qsizetype m_longestShapedText;
    bool m_quick = false;
};
