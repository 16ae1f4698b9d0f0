#include "mainwin/windowstatestore.h"

#include "settings/settingserror.h"
#include "settings/settingskey.h"
#include "settings/storedtext.h"
#include "widgets/colorconvert.h"
#include "widgets/errorbox.h"
#include "widgets/framedcentring.h"
#include "widgets/framewatch.h"

#include <QDir>
#include <QEvent>
#include <QMetaProperty>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace {

const QString flagsName = QStringLiteral("Flags");
const QString showCmdName = QStringLiteral("ShowCmd");
const QString minMaxPosName = QStringLiteral("MinMaxPos");
const QString normPosName = QStringLiteral("NormPos");
const QString visibleName = QStringLiteral("Visible");

// Show commands as the settings have always held them.
constexpr int showNormal = 1;
constexpr int showMinimized = 2;
constexpr int showMaximized = 3;
constexpr int showMinNoActive = 6;

enum class Kind
{
    Integer,
    Boolean,
    Color,
    text
};

/// One "<control>.<property>" entry bound to the living control.
struct BoundProperty
{
    QObject *control = nullptr;
    QMetaProperty property;
    QString valueName;
    Kind kind = Kind::text;
};

Kind kindOf(const QMetaProperty &property)
{
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::QColor:
        return Kind::Color;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Kind::Integer;
    default:
        return Kind::text;
    }
}

/// Binds entry to its control's property; on failure says why in reason.
std::optional<BoundProperty> bind(QWidget *window, const QString &entry, QString &reason)
{
    const qsizetype dot = entry.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == entry.size() - 1) {
        reason = QStringLiteral("it is not of the form <control>.<property>");
        return std::nullopt;
    }
    const QString controlName = entry.left(dot);
    const QString propertyName = entry.mid(dot + 1);
    QObject *control = window->findChild<QObject *>(controlName);
    if (!control) {
        reason = QStringLiteral("the window has no control named \"%1\"").arg(controlName);
        return std::nullopt;
    }

    // The historic names ("Text", "Checked") differ from Qt's only in case.
    const QMetaObject *meta = control->metaObject();
    int index = meta->indexOfProperty(propertyName.toLatin1().constData());
    for (int i = 0; index < 0 && i < meta->propertyCount(); ++i) {
        if (propertyName.compare(QLatin1String(meta->property(i).name()), Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0) {
        reason = QStringLiteral("%1 (%2) has no property \"%3\"")
                     .arg(controlName, QLatin1String(meta->className()), propertyName);
        return std::nullopt;
    }
    const QMetaProperty property = meta->property(index);
    if (!property.isReadable() || !property.isWritable()) {
        reason = QStringLiteral("the property \"%1\" of %2 cannot be both read and written")
                     .arg(QLatin1String(property.name()), controlName);
        return std::nullopt;
    }
    return BoundProperty{control, property, controlName + QLatin1Char('_') + propertyName,
                         kindOf(property)};
}

// System colours are the control's.
QPalette paletteOf(const QObject *control)
{
    const auto *widget = qobject_cast<const QWidget *>(control);
    return widget ? widget->palette() : QPalette();
}

// A colour goes as the stored colour kept for it while it still shows as that.
QString textOf(const BoundProperty &bound, StoredColor kept = StoredColor())
{
    const QVariant value = bound.property.read(bound.control);
    switch (bound.kind) {
    case Kind::Integer:
        return QString::number(static_cast<qint32>(value.toLongLong()));
    case Kind::Color: {
        const StoredColor color =
            toStoredColor(value.value<QColor>(), paletteOf(bound.control), kept);
        // Values above 0x7FFFFFFF (system colours) are written negative, as a signed 32-bit.
        return QString::number(static_cast<qint32>(color.value()));
    }
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::text:
        break;
    }
    return value.toString();
}

// A colour read is kept in keptColor.
void apply(const BoundProperty &bound, const QString &text, StoredColor &keptColor)
{
    switch (bound.kind) {
    case Kind::Color:
        keptColor = StoredColor(quint32(parseStoredInteger(text).value_or(0)));
        bound.property.write(bound.control, toQColor(keptColor, paletteOf(bound.control)));
        return;
    case Kind::Integer: {
        const qint32 number = parseStoredInteger(text).value_or(0);
        const int type = bound.property.metaType().id();
        const bool isUnsigned = type == QMetaType::UInt || type == QMetaType::ULong ||
                                type == QMetaType::ULongLong || type == QMetaType::UShort;
        QVariant value = isUnsigned ? QVariant::fromValue(static_cast<quint32>(number))
                                    : QVariant::fromValue(number);
        value.convert(bound.property.metaType());
        bound.property.write(bound.control, value);
        return;
    }
    case Kind::Boolean:
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            bound.property.write(bound.control, true);
        else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            bound.property.write(bound.control, false);
        return;
    case Kind::text:
        bound.property.write(bound.control, text);
        return;
    }
}

QString fourNumbers(qint64 a, qint64 b, qint64 c, qint64 d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

qint64 wordOr(const QStringList &words, int index, qint64 fallback)
{
    if (index >= words.size())
        return fallback;
    const std::optional<qint32> number = parseStoredInteger(words.at(index));
    return number ? *number : fallback;
}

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
    // properties come back, and the next save writes good values over the bad one.
    try {
        restorePlacement(key);
    } catch (const SettingsError &) {
        // Named in the message below, with every other value that could not be read.
    }
    m_restored = true;
    restoreProperties(key);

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
    // Placement flags have no counterpart here: read for their type, never applied.
    key.readString(flagsName);

    const QString minMaxPos = key.readString(minMaxPosName).value_or(QString());
    const QString normPos = key.readString(normPosName).value_or(QString());

    // Edges are 64-bit: any two stored 32-bit numbers can be subtracted.
    const QRect outer = m_window->geometry().marginsAdded(frame());
    qint64 left = outer.left();
    qint64 top = outer.top();
    qint64 right = left + outer.width();
    qint64 bottom = top + outer.height();
    if (!normPos.isEmpty()) {
        const QStringList words = splitStoredWords(normPos);
        left = wordOr(words, 0, left);
        top = wordOr(words, 1, top);
        right = wordOr(words, 2, outer.left() + qint64(outer.width()));
        bottom = wordOr(words, 3, outer.top() + qint64(outer.height()));
    }
    if (m_options.testFlag(StorePosition) && (!minMaxPos.isEmpty() || !normPos.isEmpty()) &&
        right > left) {
        // The stored corner plays no part (the window is centred); the size is held to what
        // the screen has room for.
        const QScreen *screen = m_window->screen();
        const QSize room =
            screen ? screen->availableGeometry().size()
                   : QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
        applyOuterSize(QSize(int(std::clamp<qint64>(right - left, 0, room.width())),
                             int(std::clamp<qint64>(bottom - top, 0, room.height()))));
    }

    const std::optional<QString> showCmdText = key.readString(showCmdName);
    if (!m_options.testFlag(StoreState))
        return;
    const int showCmd =
        parseStoredInteger(showCmdText.value_or(QString()), StoredIntegerSyntax::AllowZeroXHex)
            .value_or(0);
    m_window->setWindowState(m_window->windowState() & ~notNormal);
    const bool minimised = showCmd == showMinimized || showCmd == showMinNoActive;
    m_pendingShowCmd = minimised || showCmd == showMaximized ? showCmd : 0;
    // Minimised or maximised once the normal rectangle is settled, so that restoring the
    // window gives it back.
    if (m_pendingShowCmd && m_settled)
        applyState(std::exchange(m_pendingShowCmd, 0));
}

void WindowStateStore::applyState(int showCmd)
{
    const Qt::WindowStates normalState = m_window->windowState() & ~notNormal;
    if (showCmd == showMaximized)
        m_window->setWindowState(normalState | Qt::WindowMaximized);
    else
        m_window->setWindowState(normalState | Qt::WindowMinimized);
}

void WindowStateStore::restoreProperties(SettingsKey &key)
{
    for (const QString &entry : std::as_const(m_storedProps)) {
        QString reason;
        const std::optional<BoundProperty> bound = bind(m_window, entry, reason);
        if (!bound) {
            reportUnbound(entry, reason);
            continue;
        }
        // Every entry stands alone: a value of a foreign type (a hand-edited file) leaves just
        // that property as it was, and the next save writes a good value over it.
        try {
            StoredColor kept = m_storedColors.value(bound->valueName);
            const QString stored = key.readString(bound->valueName).value_or(textOf(*bound, kept));
            m_readTexts.insert(bound->valueName, stored);
            apply(*bound, trimStored(stored), kept);
            if (bound->kind == Kind::Color)
                m_storedColors.insert(bound->valueName, kept);
        } catch (const SettingsError &) {
            // Named, with the rest that could not be read, at the end of the restore.
        }
    }
}

void WindowStateStore::reportUnbound(const QString &entry, const QString &reason)
{
    if (m_reportedUnbound.contains(entry))
        return;
    m_reportedUnbound.insert(entry);
    qWarning("Stored property %s is neither restored nor saved: %s", qUtf8Printable(entry),
             qUtf8Printable(reason));
}

void WindowStateStore::save()
{
    if (!m_window || !m_restored)
        return;
    m_saveTried = true;
    SettingsKey key(m_iniSection);
    SettingsKey::touchProgramKey();
    savePlacement(key);
    key.writeString(visibleName, m_destroying ? QStringLiteral("1") : QStringLiteral("0"));
    const QHash<QString, QString> written = saveProperties(key);
    key.commit();
    m_readTexts.insert(written);
}

QString WindowStateStore::storedNormPos(SettingsKey &key) const
{
    // A value of a foreign type is written over with good values, as at any save.
    try {
        return key.readString(normPosName).value_or(QString());
    } catch (const SettingsError &) {
        return {};
    }
}

void WindowStateStore::savePlacement(SettingsKey &key)
{
    const Qt::WindowStates state = m_window->windowState();
    int showCmd = showNormal;
    if (state & Qt::WindowMinimized)
        showCmd = showMinimized;
    else if (state & Qt::WindowMaximized)
        showCmd = showMaximized;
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
    if (!FrameWatch::positionsKnown()) {
        const QStringList stored = splitStoredWords(storedNormPos(key));
        outer.moveTopLeft(
            QPoint(int(wordOr(stored, 0, outer.left())), int(wordOr(stored, 1, outer.top()))));
    }

    key.writeString(flagsName, QStringLiteral("0"));
    key.writeString(showCmdName, QString::number(showCmd));
    key.writeString(minMaxPosName, fourNumbers(0, 0, 0, 0));
    key.writeString(normPosName,
                    fourNumbers(outer.left(), outer.top(), outer.left() + qint64(outer.width()),
                                outer.top() + qint64(outer.height())));
}

QHash<QString, QString> WindowStateStore::saveProperties(SettingsKey &key)
{
    QHash<QString, QString> written;
    for (const QString &entry : std::as_const(m_storedProps)) {
        QString reason;
        const std::optional<BoundProperty> bound = bind(m_window, entry, reason);
        if (!bound) {
            reportUnbound(entry, reason);
            continue;
        }
        const QString text = trimStored(textOf(*bound, m_storedColors.value(bound->valueName)));
        if (changedSinceRead(key, bound->valueName, text)) {
            key.writeString(bound->valueName, text);
            written.insert(bound->valueName, text);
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
