#include "mainwin/controlshistory.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>
#include <utility>

namespace {

// Each kind merges only with itself; a step that sets the text never merges.
enum class ChangeKind
{
    Colors,
    Gradient,
    Format,
    Blend,
    Options,
};

ChangeKind kindOf(const WindowControls &before, const WindowControls &after)
{
    // A named gradient sets colours too; colours changed by hand turn the list to "custom".
    if (after.gradient != before.gradient &&
        after.gradient != QLatin1String(WindowModel::customGradient))
        return ChangeKind::Gradient;
    if (after.startColor != before.startColor || after.endColor != before.endColor ||
        after.stops != before.stops)
        return ChangeKind::Colors;
    if (after.format != before.format)
        return ChangeKind::Format;
    // New stops may turn the blend as well; that counts as the colour change above.
    if (after.blend != before.blend)
        return ChangeKind::Blend;
    return ChangeKind::Options;
}

QString nameOf(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Colors:
        return ControlsHistory::tr("color change");
    case ChangeKind::Gradient:
        return ControlsHistory::tr("gradient choice");
    case ChangeKind::Format:
        return ControlsHistory::tr("format change");
    case ChangeKind::Blend:
        return ControlsHistory::tr("blend change");
    case ChangeKind::Options:
        break;
    }
    return ControlsHistory::tr("option change");
}

class ControlsChange : public QUndoCommand
{
public:
    ControlsChange(ControlsHistory *history, ControlsHistory::State before,
                   ControlsHistory::State after, int mergeId, quint64 gesture, bool done,
                   const QString &name)
        : QUndoCommand(name)
        , m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
        , m_mergeId(mergeId)
        , m_gesture(gesture)
        , m_skipRedo(done)
    {}

    void undo() override { m_history->applyState(m_before); }
    void redo() override
    {
        // A change the window already shows is only recorded.
        if (!std::exchange(m_skipRedo, false))
            m_history->applyState(m_after);
    }
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const ControlsChange *>(other);
        if (next->m_gesture != m_gesture)
            return false;
        m_after = next->m_after;
        // A stop dragged back to where it was leaves no step.
        setObsolete(m_after.controls == m_before.controls && m_after.text == m_before.text);
        return true;
    }

private:
    ControlsHistory *m_history;
    ControlsHistory::State m_before;
    ControlsHistory::State m_after;
    int m_mergeId;
    quint64 m_gesture;
    bool m_skipRedo;
};

// Without an icon theme, an arrow glyph in the window's text colour; the disabled look comes
// from QIcon.
QIcon themeIconOr(const char *name, QChar glyph, const QWidget *window)
{
    QIcon icon = QIcon::fromTheme(QLatin1String(name));
    if (!icon.isNull())
        return icon;
    const int side = 16;
    const qreal ratio = window->devicePixelRatio();
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = window->font();
    font.setPixelSize(side);
    painter.setFont(font);
    painter.setPen(window->palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString(glyph));
    painter.end();
    return QIcon(pixmap);
}

// Redo is Ctrl+Shift+Z everywhere; the platform may add its own (Ctrl+Y).
QList<QKeySequence> redoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence shiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    if (!keys.contains(shiftZ))
        keys.prepend(shiftZ);
    return keys;
}

} // namespace

ControlsHistory::ControlsHistory(QWidget *window, QLineEdit *input, Reader read, Applier apply)
    : QObject(window)
    , m_input(input)
    , m_read(std::move(read))
    , m_apply(std::move(apply))
    , m_stack(new QUndoStack(this))
    , m_undo(new QAction(window))
    , m_redo(new QAction(window))
{
    m_undo->setObjectName(QStringLiteral("actUndo"));
    m_redo->setObjectName(QStringLiteral("actRedo"));
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo->setShortcuts(redoKeys());
    m_undo->setIcon(themeIconOr("edit-undo", QChar(0x21B6), window));
    m_redo->setIcon(themeIconOr("edit-redo", QChar(0x21B7), window));
    window->addAction(m_undo);
    window->addAction(m_redo);
    connect(m_undo, &QAction::triggered, m_stack, &QUndoStack::undo);
    connect(m_redo, &QAction::triggered, m_stack, &QUndoStack::redo);
    connect(m_stack, &QUndoStack::indexChanged, this, &ControlsHistory::updateActions);
    connect(m_stack, &QUndoStack::cleanChanged, this, &ControlsHistory::updateActions);
    updateActions();
    qApp->installEventFilter(this);
}

ControlsHistory::~ControlsHistory()
{
    qApp->removeEventFilter(this);
}

void ControlsHistory::start()
{
    m_current = m_read();
    m_stack->clear();
}

void ControlsHistory::noteChanges()
{
    if (m_applying || !m_current)
        return;
    WindowControls now = m_read();
    if (now == *m_current)
        return;
    const ChangeKind kind = kindOf(*m_current, now);
    State before{std::exchange(*m_current, now), std::nullopt};
    m_stack->push(new ControlsChange(this, std::move(before), State{std::move(now), std::nullopt},
                                     int(kind), m_gesture, true, nameOf(kind)));
}

void ControlsHistory::changeTextAndControls(const QString &text, const WindowControls &controls,
                                            const QString &name)
{
    // Whatever changed unrecorded before is a step of its own.
    noteChanges();
    if (!m_current)
        m_current = m_read();
    State before{*m_current, m_input->text()};
    m_stack->push(
        new ControlsChange(this, std::move(before), State{controls, text}, -1, 0, false, name));
}

void ControlsHistory::applyState(const State &state)
{
    {
        const QScopedValueRollback applying(m_applying, true);
        if (state.text)
            m_input->setText(*state.text);
        m_apply(state.controls);
    }
    // The window may settle a value its own way; the next step starts from what it shows.
    m_current = m_read();
}

QWidget *ControlsHistory::createButtons(QWidget *parent) const
{
    auto *buttons = new QWidget(parent);
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [action, name] : {std::pair{m_undo, "btnUndo"}, std::pair{m_redo, "btnRedo"}}) {
        auto *button = new QToolButton(buttons);
        button->setObjectName(QLatin1String(name));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        // The keys reach the actions from anywhere; a click leaves the focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    return buttons;
}

void ControlsHistory::updateActions()
{
    const bool canUndo = m_stack->canUndo();
    const bool canRedo = m_stack->canRedo();
    m_undo->setEnabled(canUndo);
    m_redo->setEnabled(canRedo);
    m_undo->setText(canUndo ? tr("Undo %1").arg(m_stack->undoText()) : tr("Undo"));
    m_redo->setText(canRedo ? tr("Redo %1").arg(m_stack->redoText()) : tr("Redo"));
    for (QAction *action : {m_undo, m_redo}) {
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
            action->text(), action->shortcut().toString(QKeySequence::NativeText)));
        action->setStatusTip(action->text());
    }
}

bool ControlsHistory::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        ++m_gesture;
        break;
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++m_gesture;
        break;
    case QEvent::ShortcutOverride:
        if (watched == m_input) {
            // The input undoes its typing first; with none left, the keys undo the fade.
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool undo = key->matches(QKeySequence::Undo) && !m_input->isUndoAvailable() &&
                              m_stack->canUndo();
            const bool redo = (key->matches(QKeySequence::Redo) ||
                               redoKeys().contains(QKeySequence(key->keyCombination()))) &&
                              !m_input->isRedoAvailable() && m_stack->canRedo();
            if (undo || redo) {
                event->ignore();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
