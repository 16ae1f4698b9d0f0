#include "mainwin/markuppastebar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

MarkupPasteBar::MarkupPasteBar(QWidget *parent)
    : QFrame(parent)
    , m_message(new QLabel(this))
    , m_use(new QPushButton(tr("&Use colors"), this))
    , m_keep(new QPushButton(tr("&Keep as text"), this))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("barMarkupPaste"));
    m_message->setObjectName(QStringLiteral("lblMarkupPaste"));
    m_use->setObjectName(QStringLiteral("btnUseColors"));
    m_keep->setObjectName(QStringLiteral("btnKeepAsText"));
    m_close->setObjectName(QStringLiteral("btnCloseMarkupPaste"));
    setAccessibleName(tr("Colored code found"));
    setFrameShape(QFrame::StyledPanel);
    // The window's highlight, faint, sets the bar apart from the form as an information bar.
    setAutoFillBackground(true);
    QPalette tinted = palette();
    const QColor tint = tinted.color(QPalette::Highlight);
    const QColor base = tinted.color(QPalette::Window);
    tinted.setColor(QPalette::Window,
                    QColor::fromRgbF(base.redF() * 0.85f + tint.redF() * 0.15f,
                                     base.greenF() * 0.85f + tint.greenF() * 0.15f,
                                     base.blueF() * 0.85f + tint.blueF() * 0.15f));
    setPalette(tinted);

    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_close->setText(QStringLiteral("\u00D7"));
    m_close->setAutoRaise(true);
    m_close->setToolTip(tr("Close (Esc): paste nothing"));
    m_close->setAccessibleName(tr("Close"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_use);
    layout->addWidget(m_keep);
    layout->addWidget(m_close, 0, Qt::AlignTop);

    // Escape works wherever the focus is in the window while the bar shows.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &MarkupPasteBar::dismissed);
    connect(m_use, &QPushButton::clicked, this, &MarkupPasteBar::useClicked);
    connect(m_keep, &QPushButton::clicked, this, &MarkupPasteBar::keepClicked);
    connect(m_close, &QToolButton::clicked, this, &MarkupPasteBar::dismissed);
    hide();
}

void MarkupPasteBar::offer(const QString &message, bool use, bool keep)
{
    m_message->setText(message);
    m_use->setEnabled(use);
    m_use->setVisible(use || keep);
    m_keep->setVisible(keep);
    m_message->setAccessibleName(message);
    show();
    // A screen reader hears the offer without the focus leaving the input.
    QAccessibleEvent changed(m_message, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

QString MarkupPasteBar::message() const
{
    return m_message->text();
}
