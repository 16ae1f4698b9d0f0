#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QWidget>

class FrameWatch;
class SettingsKey;

/// Keeps chosen control properties and the placement of a top-level window from one run to the
/// next, and keeps the window from being sized below a minimum.
///
/// Created as a child of the window, it takes over the window's first show (restore, before the
/// window is visible, then centring), its close requests (save, when the window's own handler
/// leaves the close allowed) and its destruction (save once more when no save succeeded). The
/// window's own code never calls it.
///
/// Values live in the key IniSection ("\Software\<organisation>\<application>"), all as text:
/// "Flags", "ShowCmd", "MinMaxPos", "NormPos", "Visible", then one value per stored property,
/// named "<control>_<property>". Integers (colours) are written as signed decimals, booleans as
/// "True"/"False", everything else as trimmed text. Nothing is ever deleted from the key.
///
/// "NormPos" is the window's normal outer (framed) rectangle, left, top, right, bottom, both when
/// written and when read. A restored rectangle is held to the screen's available size, and the
/// window is centred on its screen with its frame, keeping it within the available area. Many
/// window systems tell the frame only once the window is on screen: the restored size, the
/// centring and a stored minimised or maximised state are then settled once, as soon as the
/// frame is known, and never later in answer to the user's moves. Qt knows
/// no placement flags and no minimised or maximised positions: "Flags" is written as 0 and
/// "MinMaxPos" as four zeros, and both are read only for their type (and "MinMaxPos" for
/// whether it is empty). The window's own close handler runs inside the store's, so that a
/// refused close saves nothing.
class WindowStateStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString iniSection READ iniSection WRITE setIniSection)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive)
    Q_PROPERTY(QStringList storedProperties READ storedProperties WRITE setStoredProperties)

public:
    enum Option
    {
        StoreState = 0x1,    ///< the window state (normal, minimised, maximised)
        StorePosition = 0x2, ///< the window's normal rectangle
    };
    Q_DECLARE_FLAGS(Options, Option)

    /// Limits of the window's outer (framed) size in pixels; 0 leaves the window system's own.
    struct MinMaxInfo
    {
        int minTrackWidth = 0;
        int minTrackHeight = 0;
    };

    /// Attaches to window at once: from here on the minimum size holds and the window's show,
    /// close and destroy are taken over.
    explicit WindowStateStore(QWidget *window);
    ~WindowStateStore() override;

    QString iniSection() const { return m_iniSection; }
    void setIniSection(const QString &section) { m_iniSection = section; }

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    Options options() const { return m_options; }
    void setOptions(Options options) { m_options = options; }

    MinMaxInfo minMaxInfo() const { return m_minMaxInfo; }
    /// Takes effect at once.
    void setMinMaxInfo(const MinMaxInfo &info);

    /// Entries "<control object name>.<property name>"; the property name is matched without
    /// regard to case against the control's Qt properties ("edInput.Text" -> text).
    QStringList storedProperties() const { return m_storedProps; }
    void setStoredProperties(const QStringList &props) { m_storedProps = props; }

    /// Reads the stored values and applies them to the window. Throws SettingsError when a
    /// placement value holds foreign data (the placement stops there, the stored properties are
    /// still restored, and the next save writes good values over the bad one) or when the
    /// settings file is no regular file; stored properties that fail are skipped.
    void restore();
    /// Writes the placement and the stored properties; throws SettingsError on failure.
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void firstShow();
    void windowClosing(QEvent *event);
    void windowDestroyed();
    void applyMinimumSize();
    void restorePlacement(SettingsKey &key);
    void applyState(int showCmd);
    void frameSettled(bool frameKnown);
    void restoreProperties(SettingsKey &key);
    void savePlacement(SettingsKey &key);
    void saveProperties(SettingsKey &key);
    QMargins frame() const;
    void noteFrame();
    void centre();
    void applyOuterSize(QSize outer);

    QWidget *m_window = nullptr; ///< cleared when the window is destroyed
    QString m_iniSection;
    bool m_active = true;
    Options m_options = Options(StoreState) | StorePosition;
    MinMaxInfo m_minMaxInfo;
    QStringList m_storedProps;

    bool m_shown = false;
    bool m_restored = false;
    bool m_saved = false;
    bool m_destroying = false;
    bool m_settled = false; ///< the first show's placement is done
    FrameWatch *m_frameWatch = nullptr;
    int m_pendingShowCmd = 0; ///< a restored minimised or maximised state waiting for the frame
    QMargins m_knownFrame;    ///< the frame the window system last reported
    QMargins m_normalFrame;   ///< the frame while the window was last in its normal state
    QSize m_pendingOuterSize; ///< a restored outer size still waiting for the real frame
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WindowStateStore::Options)
