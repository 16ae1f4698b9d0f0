#include "mainwin/quickshapinginput.h"

#include "mainwin/visibletextpainter.h"

#include <QEvent>
#include <QFont>
#include <QLineEdit>

QuickShapingInput::QuickShapingInput(QLineEdit *edit, qsizetype longestShapedText)
    : QObject(edit)
    , m_edit(edit)
    , m_longestShapedText(longestShapedText)
{
    connect(edit, &QLineEdit::textChanged, this, &QuickShapingInput::update);
    edit->installEventFilter(this);
    update();
}

bool QuickShapingInput::eventFilter(QObject *watched, QEvent *event)
{
    if (m_quick && event->type() == QEvent::Paint && watched == m_edit)
        return VisibleTextPainter::paint(m_edit);
    return QObject::eventFilter(watched, event);
}

void QuickShapingInput::update()
{
    if (!m_edit)
        return;
    const bool quick = m_edit->text().size() > m_longestShapedText;
    if (quick == m_quick)
        return;
    m_quick = quick;
    // Only the strategy and kerning are the edit's own: family and size keep following the
    // window's font, and the edit follows it whole again when the text is short.
    QFont font;
    if (quick) {
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setKerning(false);
    }
    m_edit->setFont(font);
}
