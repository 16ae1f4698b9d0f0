#pragma once

#include "mainwin/storedbinding.h"
#include "settings/storedcolor.h"

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QWidget>
#include <vector>

class FrameWatch;
class SettingsKey;

/// Keeps a top-level window's stored values (StoredValue) and its placement from one run to the
/// next, and keeps the window from being sized below a minimum.
///
/// The window calls it itself, as Qt's application example reads and writes its settings:
/// restoreAtFirstShow() from its first showEvent(), before it is on screen; saveAtClose() from
/// its closeEvent() when it lets the close happen (a refused close saves nothing); and
/// saveAtDestruction() from its destructor, which saves only when no save was tried. Of its
/// own accord the store only watches: the window's frame and state changes (to know the normal
/// frame and to hold the minimum size), never the window's show, close or destruction.
///
/// Values live in the key IniSection ("\Software\<organisation>\<application>"), all as text:
/// the placement (StoredPlacement), then the values the window binds (setBindings()), each in
/// its row's name and type (StoredValue). A save writes the placement, and of the values only
/// those that differ from what the window read (or last saved), or that the file lacks: two
/// windows open at once each keep what they changed. Nothing is ever deleted from the key.
///
/// A restored normal rectangle is held to the screen's available size, and the
/// window is centred on its screen with its frame, keeping it within the available area. Many
/// window systems tell the frame only once the window is on screen: the restored size, the
/// centring and a stored minimised or maximised state are then settled once, as soon as the
/// frame is known, and never later in answer to the user's moves. Where the window system tells no
/// window positions (Wayland), a save keeps the stored corner of "NormPos" and writes only the new
/// size.
class WindowStateStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString iniSection READ iniSection WRITE setIniSection)
    Q_PROPERTY(bool isActive READ isActive WRITE setActive)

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

    /// Attaches to window at once: from here on the minimum size holds.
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

    /// The values kept, each bound to its control; restored in this order.
    const std::vector<StoredBinding> &bindings() const { return m_bindings; }
    void setBindings(std::vector<StoredBinding> bindings) { m_bindings = std::move(bindings); }

    /// Reads the stored values and applies them to the window, then throws one SettingsError
    /// that tells everything that could not be read: a settings file that is no regular file or
    /// could not be read whole (with where its copy was kept), and the names of the values that
    /// hold foreign data. A foreign placement value stops the placement; any other foreign
    /// value leaves just its control; the next save writes good values over them.
    void restore();
    /// Writes the placement and the stored values; throws SettingsError on failure.
    void save();

    /// For the window's first showEvent(), before it is on screen: restores (when active), then
    /// centres the window and settles the placement once the frame is known. Errors are shown
    /// in the error box. Later calls do nothing.
    void restoreAtFirstShow();
    /// For the window's closeEvent() when the close goes ahead: saves (when active). Errors are
    /// shown in the error box, once: a failed save is not tried again by saveAtDestruction().
    void saveAtClose();
    /// For the window's destructor, while its controls still live: saves (when active) unless a
    /// save since the restore was tried. Errors are shown in the error box.
    void saveAtDestruction();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyMinimumSize();
    void restorePlacement(SettingsKey &key);
    void applyState(int showCmd);
    void frameSettled(bool frameKnown);
    void applyPendingState();
    void restoreValues(SettingsKey &key);
    void savePlacement(SettingsKey &key);
    QHash<QString, QString> saveValues(SettingsKey &key);
    bool changedSinceRead(SettingsKey &key, const QString &name, const QString &text) const;
    QMargins frame() const;
    void noteFrame();
    void noteNormalGeometry();
    void centre();
    void applyOuterSize(QSize outer);

    QWidget *m_window = nullptr; ///< cleared when the window is destroyed
    QString m_iniSection;
    bool m_active = true;
    Options m_options = Options(StoreState) | StorePosition;
    MinMaxInfo m_minMaxInfo;
    std::vector<StoredBinding> m_bindings;
    /// Colours as read, by value name: one still shown goes back as it came (a system colour
    /// stays one).
    QHash<QString, StoredColor> m_storedColors;
    /// Values as this window read them (the control's own where none was stored), or
    /// last saved them, by value name.
    QHash<QString, QString> m_readTexts;

    bool m_shown = false;
    bool m_restored = false;
    bool m_saveTried = false; ///< a save since the restore, whether it succeeded or not
    bool m_destroying = false;
    bool m_settled = false; ///< the first show's placement is done
    FrameWatch *m_frameWatch = nullptr;
    int m_pendingShowCmd = 0; ///< a restored minimised or maximised state waiting for the frame
    QMargins m_knownFrame;    ///< the frame the window system last reported
    QMargins m_normalFrame;   ///< the frame while the window was last in its normal state
    QRect m_normalGeometry;   ///< the client rectangle while the window was last surely normal
    QSize m_pendingOuterSize; ///< a restored outer size still waiting for the real frame
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WindowStateStore::Options)
