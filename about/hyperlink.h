#pragma once

#include "tcolor.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QMenu;

/// A label that behaves as a link: its text is underlined and drawn in the link colour, its
/// cursor is the hand-point cursor, and a left click hands its target to the desktop's "open"
/// action (see shellOpen). The target is the prefix of the link kind followed directly by the
/// Caption; an Alias, when set, is shown instead but never opened or copied. Once the desktop
/// has accepted the target, the label counts as visited and draws in the visited colour.
///
/// A label built inside a FormLoading scope finishes loading when the scope ends: only then does
/// it get its right-button menu with "Copy Url to clipboard" and keep its hint as the saved hint
/// it shows while its text fits. A label made in code and never loaded has an empty menu that
/// never opens, and always shows its target as its hint.
class THyperLink : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Alias READ Alias WRITE setAlias)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(TLinkType LinkType READ LinkType WRITE setLinkType)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(uint LinkColor READ LinkColor WRITE setLinkColor)
    Q_PROPERTY(uint VisitedColor READ VisitedColor WRITE setVisitedColor)
    Q_PROPERTY(bool Visited READ Visited WRITE setVisited)
    Q_PROPERTY(QString CustomPrefix READ CustomPrefix WRITE setCustomPrefix)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)

public:
    /// The link kinds, each with its prefix (see prefixOf).
    enum TLinkType : std::uint8_t
    {
        ltEmail,  ///< "mailto:"
        ltFile,   ///< "file://"
        ltGopher, ///< "gopher://"
        ltHttp,   ///< "http://"
        ltNews,   ///< "news:"
        ltWais,   ///< "wais:"
        ltTelnet, ///< "telnet:"
        ltCustom  ///< the custom prefix shared by every label
    };
    Q_ENUM(TLinkType)

    /// Which edges the owner docks the label to. Auto-size leaves the docked dimensions alone:
    /// alTop and alBottom keep the width, alLeft and alRight the height, alClient both.
    enum TAlign
    {
        alNone,
        alTop,
        alBottom,
        alLeft,
        alRight,
        alClient
    };
    Q_ENUM(TAlign)

    /// Called before an execution; clearing ExecuteIt cancels it without any further effect.
    using TBeforeExecuteEvent = std::function<void(THyperLink *Sender, bool &ExecuteIt)>;
    /// Called before the desktop is asked; clearing ExecuteIt takes the execution over: the
    /// desktop is not asked, the label becomes visited and reports 33.
    using TExecuteEvent = std::function<void(THyperLink *Sender, bool &ExecuteIt)>;
    /// Called with the result of an execution: above 32 when the target was accepted.
    using TAfterExecuteEvent = std::function<void(THyperLink *Sender, int Reslt)>;

    /// The longest custom prefix; longer texts are cut to it.
    static constexpr int maxCustomPrefixLength = 20;
    /// The result of an execution that was taken over, or that was not run.
    static constexpr int takenOverResult = 33;

    /// While a FormLoading object lives, labels constructed are loading: their setters store
    /// values without repainting or resizing, and they neither paint nor execute. When the
    /// object goes, every label built under it that still exists finishes loading.
    class FormLoading
    {
    public:
        FormLoading();
        ~FormLoading();
        FormLoading(const FormLoading &) = delete;
        FormLoading &operator=(const FormLoading &) = delete;

    private:
        friend class THyperLink;
        FormLoading *m_outer;
        std::vector<QPointer<THyperLink>> m_labels;
    };

    /// A label at (20, 20), 100 x 13, of kind ltEmail, transparent and auto-sized. Empties the
    /// custom prefix that every label shares.
    explicit THyperLink(QWidget *parent = nullptr);

    /// The prefix of kind; for ltCustom the shared custom prefix.
    static QString prefixOf(TLinkType kind);

    /// What a click opens and the copy command copies: the prefix followed by the Caption.
    QString target() const;

    QString Alias() const { return m_alias; }
    void setAlias(const QString &alias);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    TLinkType LinkType() const { return m_linkType; }
    /// Also makes the label unvisited.
    void setLinkType(TLinkType linkType);
    bool Transparent() const { return m_transparent; }
    /// An opaque label fills its rectangle with its palette's window colour.
    void setTransparent(bool transparent);
    TColor LinkColor() const { return m_linkColor; }
    void setLinkColor(TColor color);
    TColor VisitedColor() const { return m_visitedColor; }
    void setVisitedColor(TColor color);
    bool Visited() const { return m_visited; }
    void setVisited(bool visited);
    /// The custom prefix shared by every label of kind ltCustom.
    static QString CustomPrefix();
    /// Stores the first maxCustomPrefixLength characters for every label; repaints only this
    /// label, and only when it is of kind ltCustom.
    void setCustomPrefix(const QString &prefix);
    QString Caption() const { return m_caption; }
    /// Always takes the text and makes the label unvisited.
    void setCaption(const QString &caption);
    TAlign Align() const { return m_align; }
    void setAlign(TAlign align);
    /// The hint is the label's tool tip. Painting replaces it (see paintEvent).
    QString Hint() const { return toolTip(); }
    void setHint(const QString &hint) { setToolTip(hint); }
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool showHint) { m_showHint = showHint; }

    TBeforeExecuteEvent OnBeforeExecuted() const { return m_onBeforeExecuted; }
    void setOnBeforeExecuted(TBeforeExecuteEvent handler);
    TExecuteEvent OnExecute() const { return m_onExecute; }
    void setOnExecute(TExecuteEvent handler);
    TAfterExecuteEvent OnAfterExecuted() const { return m_onAfterExecuted; }
    void setOnAfterExecuted(TAfterExecuteEvent handler);

    /// The label's own right-button menu; empty until the label has loaded.
    QMenu *popupMenu() const { return m_popupMenu; }

    /// True while the label is being built in a FormLoading scope.
    bool isLoading() const { return m_loading; }

protected:
    /// Runs the link: asks OnBeforeExecuted and OnExecute, hands the target to the desktop
    /// unless taken over, marks the label visited on success and reports to OnAfterExecuted.
    virtual void Click();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Loaded();
    void copyTarget();
    void repaintLabel();
    QSize textExtent() const;
    QSize autoSizedTo(QSize extent) const;
    void applyAutoSize();

    QMenu *m_popupMenu = nullptr;
    bool m_visited = false;
    bool m_transparent = false;
    bool m_autoSize = true;
    TLinkType m_linkType = ltEmail;
    TColor m_linkColor = clBlue;
    TColor m_visitedColor = clPurple;
    TBeforeExecuteEvent m_onBeforeExecuted;
    TAfterExecuteEvent m_onAfterExecuted;
    TExecuteEvent m_onExecute;
    QString m_savedHint;
    QString m_alias;
    QString m_caption;
    TAlign m_align = alNone;
    bool m_showHint = true;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_leftPressed = false;
};
