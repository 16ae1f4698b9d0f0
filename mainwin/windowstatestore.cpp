#include "mainwin/windowstatestore.h"

#include "settings/settingserror.h"
#include "settings/settingskey.h"
#include "settings/storedplacement.h"
#include "settings/storedtext.h"
#include "widgets/errorbox.h"
#include "widgets/framedcentring.h"
#include "widgets/framewatch.h"

#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr Qt::WindowStates notNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowStateStore::WindowStateStore(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_frameWatch(new FrameWatch(window))
{
    window->installEventFilter(this);
    // The window is forgotten as its destruction begins; the store never touches it after.
    connect(window, &QObject::destroyed, this, [this] { m_window = nullptr; });
    connect(m_frameWatch, &FrameWatch::settled, this, &WindowStateStore::frameSettled);
    connect(m_frameWatch, &FrameWatch::sizeCarriedOut, this, &WindowStateStore::applyPendingState);
}

WindowStateStore::~WindowStateStore() = default;

void WindowStateStore::setMinMaxInfo(const MinMaxInfo &info)
{
    m_minMaxInfo = info;
    applyMinimumSize();
}

void WindowStateStore::applyMinimumSize()
{
    if (!m_window || (m_minMaxInfo.minTrackWidth <= 0 && m_minMaxInfo.minTrackHeight <= 0))
        return;
    // The limit is the outer size; Qt's minimum is the client size inside the frame. The frame
    // is the normal one: a window manager may frame a maximised window otherwise and tell of
    // that before the maximised size, and a minimum grown then would resize the window, which
    // takes it out of its maximised state.
    const QMargins margins = m_normalFrame.isNull() ? frame() : m_normalFrame;
    const int width =
        m_minMaxInfo.minTrackWidth > 0
            ? std::max(0, m_minMaxInfo.minTrackWidth - margins.left() - margins.right())
            : m_window->minimumWidth();
    const int height =
        m_minMaxInfo.minTrackHeight > 0
            ? std::max(0, m_minMaxInfo.minTrackHeight - margins.top() - margins.bottom())
            : m_window->minimumHeight();
    m_window->setMinimumSize(width, height);
}

bool WindowStateStore::eventFilter(QObject *watched, QEvent *event)
{
    // Only noted: the frame and the normal frame follow the window, and the minimum size follows
    // the frame. What the user does with the window is never answered by the store.
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        noteFrame();
        noteNormalGeometry();
        break;
    default:
        break;
    }
    return false;
}

void WindowStateStore::restoreAtFirstShow()
{
    if (!m_window || m_shown)
        return;
    m_shown = true;
    if (m_active)
        runGuarded([this] { restore(); });
    centre();
    // Most window systems tell the frame only once the window is on screen: the restored outer
    // size, the centring and the restored state are settled then, once.
    m_frameWatch->start();
    noteFrame();
}

void WindowStateStore::frameSettled(bool frameKnown)
{
    if (!m_window)
        return;
    noteFrame();
    m_settled = true;
    // A window the user has maximised meanwhile keeps what the user chose.
    const bool normal = !(m_window->windowState() & notNormal);
    if (frameKnown && normal && m_pendingOuterSize.isValid())
        applyOuterSize(m_pendingOuterSize);
    // Without a frame the client size already is the outer size.
    m_pendingOuterSize = QSize();
    if (frameKnown && normal)
        centre();
    // The stored state waits until the window system has carried out the size: a window
    // manager that maximises a window still at the size asked for before the frame was known
    // gives that one back when it is restored.
    if (m_pendingShowCmd)
        m_frameWatch->awaitSize();
}

void WindowStateStore::applyPendingState()
{
    if (!m_window)
        return;
    if (const int showCmd = std::exchange(m_pendingShowCmd, 0))
        applyState(showCmd);
}

void WindowStateStore::saveAtClose()
{
    if (m_active)
        runGuarded([this] { save(); });
}

void WindowStateStore::saveAtDestruction()
{
    // Only a window that never tried to save saves here: a failed save was told once, and its
    // message says the run's choices were not kept.
    if (m_active && !m_saveTried) {
        m_destroying = true;
        runGuarded([this] { save(); });
        m_destroying = false;
    }
}

void WindowStateStore::restore()
{
    if (!m_window)
        return;
    m_saveTried = false;
    SettingsKey key(m_iniSection);
    SettingsKey::touchProgramKey();
    // A placement value of a foreign type stops the placement, but the run goes on: the
    // other values come back, and the next save writes good values over the bad one.
    try {
        restorePlacement(key);
    } catch (const SettingsError &) {
        // Named in the message below, with every other value that could not be read.
    }
    m_restored = true;
    restoreValues(key);

    // Whatever could not be read is told in one message.
    QStringList problems;
    if (!key.readProblem().isEmpty())
        problems << errorBoxText(key.readProblem());
    if (const QStringList foreign = key.foreignValues(); !foreign.isEmpty())
        problems << tr("These settings in %1 could not be read: %2. The window "
                       "starts without them, and the next save writes them anew.")
                        .arg(QDir::toNativeSeparators(key.location()),
                             foreign.join(QStringLiteral(", ")));
    if (!problems.isEmpty())
        throw SettingsError(problems.join(QStringLiteral("\n\n")).toStdString());
}

void WindowStateStore::restorePlacement(SettingsKey &key)
{
    const QRect outer = m_window->geometry().marginsAdded(frame());
    const std::optional<StoredPlacement::Edges> stored =
        StoredPlacement::readNormalRect(key, outer);
    if (m_options.testFlag(StorePosition) && stored && stored->right > stored->left) {
        // The stored corner plays no part (the window is centred); the size is held to what
        // the screen has room for.
        const QScreen *screen = m_window->screen();
        const QSize room =
            screen ? screen->availableGeometry().size()
                   : QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
        applyOuterSize(
            QSize(int(std::clamp<qint64>(stored->right - stored->left, 0, room.width())),
                  int(std::clamp<qint64>(stored->bottom - stored->top, 0, room.height()))));
    }

    const int showCmd = StoredPlacement::readShowCmd(key);
    if (!m_options.testFlag(StoreState))
        return;
    m_window->setWindowState(m_window->windowState() & ~notNormal);
    const bool minimised =
        showCmd == StoredPlacement::ShowMinimized || showCmd == StoredPlacement::ShowMinNoActive;
    m_pendingShowCmd = minimised || showCmd == StoredPlacement::ShowMaximized ? showCmd : 0;
    // Minimised or maximised once the normal rectangle is settled, so that restoring the
    // window gives it back.
    if (m_pendingShowCmd && m_settled)
        applyState(std::exchange(m_pendingShowCmd, 0));
}

void WindowStateStore::applyState(int showCmd)
{
    const Qt::WindowStates normalState = m_window->windowState() & ~notNormal;
    if (showCmd == StoredPlacement::ShowMaximized)
        m_window->setWindowState(normalState | Qt::WindowMaximized);
    else
        m_window->setWindowState(normalState | Qt::WindowMinimized);
}

void WindowStateStore::restoreValues(SettingsKey &key)
{
    for (const StoredBinding &binding : m_bindings) {
        const QString name = binding.row().name;
        // Every value stands alone: a value of a foreign type (a hand-edited file) leaves just
        // that control as it was, and the next save writes a good value over it.
        try {
            StoredColor kept = m_storedColors.value(name);
            const QString stored = key.readString(name).value_or(binding.text(kept));
            m_readTexts.insert(name, stored);
            binding.apply(trimStored(stored), kept);
            if (binding.row().type == StoredType::Color)
                m_storedColors.insert(name, kept);
        } catch (const SettingsError &) {
            // Named, with the rest that could not be read, at the end of the restore.
        }
    }
}

void WindowStateStore::save()
{
    if (!m_window || !m_restored)
        return;
    m_saveTried = true;
    SettingsKey key(m_iniSection, SettingsKey::Use::Save);
    SettingsKey::touchProgramKey();
    savePlacement(key);
    const QHash<QString, QString> written = saveValues(key);
    key.commit();
    m_readTexts.insert(written);
}

void WindowStateStore::savePlacement(SettingsKey &key)
{
    const Qt::WindowStates state = m_window->windowState();
    int showCmd = StoredPlacement::ShowNormal;
    if (state & Qt::WindowMinimized)
        showCmd = StoredPlacement::ShowMinimized;
    else if (state & Qt::WindowMaximized)
        showCmd = StoredPlacement::ShowMaximized;
    else if (m_pendingShowCmd)
        showCmd = m_pendingShowCmd;

    // The normal rectangle, also while maximised or minimised, as the outer frame (the frame
    // of a maximised window may differ from its normal one).
    const bool normal = !(state & notNormal);
    QRect inner = normal                       ? m_window->geometry()
                  : m_normalGeometry.isValid() ? m_normalGeometry
                                               : m_window->normalGeometry();
    if (!inner.isValid())
        inner = m_window->geometry();
    QRect outer = inner.marginsAdded(normal ? frame() : m_normalFrame);
    if (m_pendingOuterSize.isValid())
        outer.setSize(m_pendingOuterSize);
    // Where the window system tells no positions, Qt's are only the ones it was asked for: the
    // stored corner stays as it was, and only the size is new.
    if (!FrameWatch::positionsKnown())
        outer.moveTopLeft(StoredPlacement::readCorner(key, outer.topLeft()));
    StoredPlacement::write(key, showCmd, outer, m_destroying);
}

QHash<QString, QString> WindowStateStore::saveValues(SettingsKey &key)
{
    QHash<QString, QString> written;
    for (const StoredBinding &binding : m_bindings) {
        const QString name = binding.row().name;
        const QString text = trimStored(binding.text(m_storedColors.value(name)));
        if (changedSinceRead(key, name, text)) {
            key.writeString(name, text);
            written.insert(name, text);
        }
    }
    return written;
}

bool WindowStateStore::changedSinceRead(SettingsKey &key, const QString &name,
                                        const QString &text) const
{
    // Another window of the program may have saved since this one read the file: a value this
    // one left as it read it keeps what the file holds now.
    const auto read = m_readTexts.constFind(name);
    if (read == m_readTexts.cend() || *read != text)
        return true;
    try {
        return !key.readString(name).has_value();
    } catch (const SettingsError &) {
        return true; // a value of a foreign type is written over with a good one
    }
}

QMargins WindowStateStore::frame() const
{
    return FrameWatch::frameOf(m_window);
}

void WindowStateStore::noteFrame()
{
    if (!m_window)
        return;
    const QMargins margins = frame();
    // The normal frame is taken when the placement settles. Only where none was known then is
    // it taken later: while the window manager maximises a window, its frame may change before
    // the window learns its new state.
    const bool normal = !(m_window->windowState() & notNormal);
    if (normal && m_window->isVisible() && !margins.isNull() &&
        (!m_settled || m_normalFrame.isNull()))
        m_normalFrame = margins;
    if (margins != m_knownFrame) {
        m_knownFrame = margins;
        applyMinimumSize();
    }
}

void WindowStateStore::noteNormalGeometry()
{
    if (!m_window || !m_window->isVisible() || (m_window->windowState() & notNormal))
        return;
    // Some window managers resize a window to the whole screen before they tell it that it is
    // maximised, and move it only after that: a size that fills the room for windows in width
    // or height is no normal one.
    const QSize outer = m_window->size().grownBy(frame());
    if (const QScreen *screen = m_window->screen()) {
        const QSize room = screen->availableGeometry().size();
        if (outer.width() >= room.width() || outer.height() >= room.height())
            return;
    }
    m_normalGeometry = m_window->geometry();
}

void WindowStateStore::applyOuterSize(QSize outer)
{
    const QMargins margins = frame();
    m_window->resize(std::max(0, outer.width() - margins.left() - margins.right()),
                     std::max(0, outer.height() - margins.top() - margins.bottom()));
    m_pendingOuterSize = margins.isNull() ? outer : QSize();
}

void WindowStateStore::centre()
{
    if (m_window && !(m_window->windowState() & notNormal))
        centreFramedWindow(m_window, frame());
}
