#include "mainwin/quickshapinginput.h"

#include <QFont>
#include <QLineEdit>

QuickShapingInput::QuickShapingInput(QLineEdit *edit, qsizetype longestShapedText)
    : QObject(edit)
    , m_edit(edit)
    , m_longestShapedText(longestShapedText)
{
    connect(edit, &QLineEdit::textChanged, this, &QuickShapingInput::update);
    update();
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
