#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QMenu;

/// A label that behaves as a link: its text is underlined and drawn in the link colour (the
/// palette's link colours unless set), its
/// cursor is the hand-point cursor, and a left click hands its target to the desktop's "open"
/// action (see shellOpen). The target is the prefix of the link kind followed directly by the
/// Caption; an Alias, when set, is shown instead but never opened or copied. Once the desktop
/// has accepted the target, the label counts as visited and draws in the visited colour.
///
/// A label built inside a FormLoading scope finishes loading when the scope ends: only then does
/// it get its right-button menu with "Copy Url to clipboard" and keep its hint as the saved hint
/// it shows while its text fits. A label made in code and never loaded has an empty menu that
/// never opens, and always shows its target as its hint.
class LinkLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString alias READ alias WRITE setAlias)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(LinkType linkType READ linkType WRITE setLinkType)
    Q_PROPERTY(bool isTransparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor)
    Q_PROPERTY(QColor visitedColor READ visitedColor WRITE setVisitedColor)
    Q_PROPERTY(bool isVisited READ isVisited WRITE setVisited)
    Q_PROPERTY(QString customPrefix READ customPrefix WRITE setCustomPrefix)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Align align READ align WRITE setAlign)
    Q_PROPERTY(bool showHint READ showHint WRITE setShowHint)

public:
    /// The link kinds, each with its prefix (see prefixOf).
    enum LinkType : std::uint8_t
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
    Q_ENUM(LinkType)

    /// Which edges the owner docks the label to. Auto-size leaves the docked dimensions alone:
    /// alTop and alBottom keep the width, alLeft and alRight the height, alClient both.
    enum Align
    {
        alNone,
        alTop,
        alBottom,
        alLeft,
        alRight,
        alClient
    };
    Q_ENUM(Align)

    /// Called before an execution; clearing ExecuteIt cancels it without any further effect.
    using BeforeExecuteHandler = std::function<void(LinkLabel *sender, bool &executeIt)>;
    /// Called before the desktop is asked; clearing ExecuteIt takes the execution over: the
    /// desktop is not asked, the label becomes visited and reports 33.
    using ExecuteHandler = std::function<void(LinkLabel *sender, bool &executeIt)>;
    /// Called with the result of an execution: above 32 when the target was accepted.
    using AfterExecuteHandler = std::function<void(LinkLabel *sender, int result)>;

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
        friend class LinkLabel;
        FormLoading *m_outer;
        std::vector<QPointer<LinkLabel>> m_labels;
    };

    /// A label at (20, 20), 100 x 13, of kind ltEmail, transparent and auto-sized. Empties the
    /// custom prefix that every label shares.
    explicit LinkLabel(QWidget *parent = nullptr);

    /// The prefix of kind; for ltCustom the shared custom prefix.
    static QString prefixOf(LinkType kind);

    /// What a click opens and the copy command copies: the prefix followed by the Caption.
    QString target() const;

    QString alias() const { return m_alias; }
    void setAlias(const QString &alias);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    LinkType linkType() const { return m_linkType; }
    /// Also makes the label unvisited.
    void setLinkType(LinkType linkType);
    bool isTransparent() const { return m_transparent; }
    /// An opaque label fills its rectangle with its palette's window colour.
    void setTransparent(bool transparent);
    /// The palette's link colour until one is set.
    QColor linkColor() const;
    void setLinkColor(const QColor &color);
    /// The palette's visited-link colour until one is set.
    QColor visitedColor() const;
    void setVisitedColor(const QColor &color);
    bool isVisited() const { return m_visited; }
    void setVisited(bool visited);
    /// The custom prefix shared by every label of kind ltCustom.
    static QString customPrefix();
    /// Stores the first maxCustomPrefixLength characters for every label; repaints only this
    /// label, and only when it is of kind ltCustom.
    void setCustomPrefix(const QString &prefix);
    QString caption() const { return m_caption; }
    /// Always takes the text and makes the label unvisited.
    void setCaption(const QString &caption);
    Align align() const { return m_align; }
    void setAlign(Align align);
    /// The hint is the label's tool tip. Painting replaces it (see paintEvent).
    QString hint() const { return toolTip(); }
    void setHint(const QString &hint) { setToolTip(hint); }
    bool showHint() const { return m_showHint; }
    void setShowHint(bool showHint) { m_showHint = showHint; }

    BeforeExecuteHandler beforeExecuteHandler() const { return m_onBeforeExecuted; }
    void setBeforeExecuteHandler(BeforeExecuteHandler handler);
    ExecuteHandler executeHandler() const { return m_onExecute; }
    void setExecuteHandler(ExecuteHandler handler);
    AfterExecuteHandler afterExecuteHandler() const { return m_onAfterExecuted; }
    void setAfterExecuteHandler(AfterExecuteHandler handler);

    /// The label's own right-button menu; empty until the label has loaded.
    QMenu *popupMenu() const { return m_popupMenu; }

    /// Its text's extent while auto-sized, so a layout gives it the room auto-size would.
    QSize sizeHint() const override;

    /// True while the label is being built in a FormLoading scope.
    bool isLoading() const { return m_loading; }

protected:
    /// Runs the link: asks beforeExecuteHandler and executeHandler, hands the target to the desktop
    /// unless taken over, marks the label visited on success and reports to afterExecuteHandler.
    virtual void activate();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void finishLoading();
    void copyTarget();
    void repaintLabel();
    QSize textExtent() const;
    QSize autoSizedTo(QSize extent) const;
    void applyAutoSize();

    QMenu *m_popupMenu = nullptr;
    bool m_visited = false;
    bool m_transparent = false;
    bool m_autoSize = true;
    LinkType m_linkType = ltEmail;
    std::optional<QColor> m_linkColor;
    std::optional<QColor> m_visitedColor;
    BeforeExecuteHandler m_onBeforeExecuted;
    AfterExecuteHandler m_onAfterExecuted;
    ExecuteHandler m_onExecute;
    QString m_savedHint;
    QString m_alias;
    QString m_caption;
    Align m_align = alNone;
    bool m_showHint = true;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_leftPressed = false;
};
