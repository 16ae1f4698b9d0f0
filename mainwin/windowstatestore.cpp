#include "windowstatestore.h"

#include "errorbox.h"
#include "settingskey.h"
#include "storedtext.h"

#include <QCloseEvent>
#include <QMetaProperty>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <exception>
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

std::optional<BoundProperty> bind(QWidget *window, const QString &entry)
{
    const qsizetype dot = entry.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    const QString controlName = entry.left(dot);
    const QString propertyName = entry.mid(dot + 1);
    QObject *control = window->findChild<QObject *>(controlName);
    if (!control)
        return std::nullopt;

    // The historic names ("Text", "Checked") differ from Qt's only in case.
    const QMetaObject *meta = control->metaObject();
    int index = meta->indexOfProperty(propertyName.toLatin1().constData());
    for (int i = 0; index < 0 && i < meta->propertyCount(); ++i) {
        if (propertyName.compare(QLatin1String(meta->property(i).name()), Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0)
        return std::nullopt;
    const QMetaProperty property = meta->property(index);
    if (!property.isReadable() || !property.isWritable())
        return std::nullopt;
    return BoundProperty{control, property, controlName + QLatin1Char('_') + propertyName,
                         kindOf(property)};
}

QString textOf(const BoundProperty &bound)
{
    const QVariant value = bound.property.read(bound.control);
    switch (bound.kind) {
    case Kind::Integer:
        // Colours above 0x7FFFFFFF (system colours) are written negative, as a signed 32-bit.
        return QString::number(static_cast<qint32>(value.toLongLong()));
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::text:
        break;
    }
    return value.toString();
}

void apply(const BoundProperty &bound, const QString &text)
{
    switch (bound.kind) {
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

QString fourNumbers(int a, int b, int c, int d)
{
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

int wordOr(const QStringList &words, int index, int fallback)
{
    if (index >= words.size())
        return fallback;
    return parseStoredInteger(words.at(index)).value_or(fallback);
}

constexpr Qt::WindowStates notNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowStateStore::WindowStateStore(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &WindowStateStore::windowDestroyed);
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
    // The limit is the outer size; Qt's minimum is the client size inside the frame.
    const QMargins margins = frame();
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
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!m_shown) {
            m_shown = true;
            firstShow();
        }
        frameMayHaveChanged();
        break;
    case QEvent::Close:
        windowClosing(event);
        return true;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        frameMayHaveChanged();
        break;
    default:
        break;
    }
    return false;
}

void WindowStateStore::firstShow()
{
    if (m_active)
        runGuarded([this] { restore(); });
    centre();
    // Most window systems tell the frame only once the window is on screen; the restored outer
    // size and the centring are settled again then.
    m_centrePending = true;
    QTimer::singleShot(0, this, &WindowStateStore::frameMayHaveChanged);
}

void WindowStateStore::windowClosing(QEvent *event)
{
    // The window's own close handler decides first; the settings are saved only when the close
    // stays allowed.
    static_cast<QObject *>(m_window)->event(event);
    if (event->isAccepted() && m_active)
        runGuarded([this] { save(); });
}

void WindowStateStore::windowDestroyed()
{
    // A close that saved needs no second save; a failed or missing one is tried here.
    if (m_active && !m_saved) {
        m_destroying = true;
        runGuarded([this] { save(); });
        m_destroying = false;
    }
    m_window = nullptr;
}

void WindowStateStore::restore()
{
    if (!m_window)
        return;
    m_saved = false;
    SettingsKey key(m_iniSection);
    SettingsKey::touchProgramKey();
    restorePlacement(key);
    m_restored = true;
    restoreProperties(key);
}

void WindowStateStore::restorePlacement(SettingsKey &key)
{
    // Placement flags have no counterpart here: read for their type, never applied.
    key.readString(flagsName);

    const QString minMaxPos = key.readString(minMaxPosName).value_or(QString());
    const QString normPos = key.readString(normPosName).value_or(QString());

    const QRect outer = m_window->geometry().marginsAdded(frame());
    int left = outer.left();
    int top = outer.top();
    int right = outer.left() + outer.width();
    int bottom = outer.top() + outer.height();
    if (!normPos.isEmpty()) {
        const QStringList words = splitStoredWords(normPos);
        left = wordOr(words, 0, outer.left());
        top = wordOr(words, 1, outer.top());
        right = wordOr(words, 2, outer.left() + outer.width());
        bottom = wordOr(words, 3, outer.top() + outer.height());
    }
    if (m_options.testFlag(StorePosition) && (!minMaxPos.isEmpty() || !normPos.isEmpty()) &&
        right > left) {
        m_window->move(left, top);
        applyOuterSize(QSize(right - left, bottom - top));
    }

    const std::optional<QString> showCmdText = key.readString(showCmdName);
    if (!m_options.testFlag(StoreState))
        return;
    const int showCmd =
        parseStoredInteger(showCmdText.value_or(QString()), StoredIntegerSyntax::AllowZeroXHex)
            .value_or(0);
    const Qt::WindowStates normalState = m_window->windowState() & ~notNormal;
    if (showCmd == showMinimized || showCmd == showMinNoActive) {
        // Shown normal first; the whole application goes to the task bar once the event loop
        // runs.
        m_window->setWindowState(normalState);
        QWidget *window = m_window;
        QTimer::singleShot(0, window, [window] {
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
        });
    } else if (showCmd == showMaximized) {
        // Centre the normal rectangle first, so that un-maximising lands in the middle.
        centre();
        m_window->setWindowState(normalState | Qt::WindowMaximized);
    } else {
        m_window->setWindowState(normalState);
    }
}

void WindowStateStore::restoreProperties(SettingsKey &key)
{
    for (const QString &entry : std::as_const(m_storedProps)) {
        // Every entry stands alone: one bad value leaves just that property as it was.
        try {
            const std::optional<BoundProperty> bound = bind(m_window, entry);
            if (!bound)
                continue;
            const QString stored = key.readString(bound->valueName).value_or(textOf(*bound));
            apply(*bound, trimStored(stored));
        } catch (const std::exception &) {
        }
    }
}

void WindowStateStore::save()
{
    if (!m_window || !m_restored)
        return;
    SettingsKey key(m_iniSection);
    SettingsKey::touchProgramKey();
    savePlacement(key);
    key.writeString(visibleName, m_destroying ? QStringLiteral("1") : QStringLiteral("0"));
    saveProperties(key);
    key.commit();
    m_saved = true;
}

void WindowStateStore::savePlacement(SettingsKey &key)
{
    const Qt::WindowStates state = m_window->windowState();
    int showCmd = showNormal;
    if (state & Qt::WindowMinimized)
        showCmd = showMinimized;
    else if (state & Qt::WindowMaximized)
        showCmd = showMaximized;

    // The normal rectangle, also while maximised or minimised, as the outer frame.
    QRect normal = (state & notNormal) ? m_window->normalGeometry() : m_window->geometry();
    if (!normal.isValid())
        normal = m_window->geometry();
    const QRect outer = normal.marginsAdded(m_normalFrame);

    key.writeString(flagsName, QStringLiteral("0"));
    key.writeString(showCmdName, QString::number(showCmd));
    key.writeString(minMaxPosName, fourNumbers(0, 0, 0, 0));
    key.writeString(normPosName,
                    fourNumbers(outer.left(), outer.top(), outer.left() + outer.width(),
                                outer.top() + outer.height()));
}

void WindowStateStore::saveProperties(SettingsKey &key)
{
    for (const QString &entry : std::as_const(m_storedProps)) {
        if (const std::optional<BoundProperty> bound = bind(m_window, entry))
            key.writeString(bound->valueName, trimStored(textOf(*bound)));
    }
}

QMargins WindowStateStore::frame() const
{
    const QRect inner = m_window->geometry();
    const QRect outer = m_window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void WindowStateStore::frameMayHaveChanged()
{
    if (!m_window)
        return;
    const QMargins margins = frame();
    const bool normal = !(m_window->windowState() & notNormal);
    if (normal && m_window->isVisible())
        m_normalFrame = margins;
    if (margins != m_knownFrame) {
        m_knownFrame = margins;
        applyMinimumSize();
    }
    if (margins.isNull() || !normal)
        return;
    if (m_pendingOuterSize.isValid())
        applyOuterSize(std::exchange(m_pendingOuterSize, QSize()));
    if (std::exchange(m_centrePending, false))
        centre();
}

void WindowStateStore::applyOuterSize(QSize outer)
{
    const QMargins margins = frame();
    m_window->resize(outer.width() - margins.left() - margins.right(),
                     outer.height() - margins.top() - margins.bottom());
    m_pendingOuterSize = margins.isNull() ? outer : QSize();
}

void WindowStateStore::centre()
{
    if (!m_window || (m_window->windowState() & notNormal))
        return;
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = m_window->frameGeometry().size();
    m_window->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                   area.top() + std::max(0, (area.height() - outer.height()) / 2));
}
