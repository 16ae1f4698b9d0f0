#pragma once

#include <QLabel>
#include <QString>
#include <cstdint>

class QMenu;

/// A label that behaves as a link: its text is underlined and drawn in the palette's link
/// colour, its cursor is the hand-point cursor, and a left click hands its target to the
/// desktop's "open" action (see shellOpen). The target is the prefix of the link type followed
/// directly by the caption. The label's text, when set, is shown instead of the target but never
/// opened or copied. Once the desktop has taken the target, the label counts as visited and
/// draws in the palette's visited-link colour. The right button offers "Copy Url to clipboard".
///
/// The tool tip shows while the shown text fits the label; a label too narrow for its text, or
/// one without a tool tip, shows its whole target instead.
class LinkLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(LinkType linkType READ linkType WRITE setLinkType)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool visited READ isVisited WRITE setVisited)

public:
    /// The link types, each with its prefix (see prefixOf).
    enum class LinkType : std::uint8_t
    {
        Email,  ///< "mailto:"
        File,   ///< "file://"
        Gopher, ///< "gopher://"
        Http,   ///< "http://"
        News,   ///< "news:"
        Wais,   ///< "wais:"
        Telnet  ///< "telnet:"
    };
    Q_ENUM(LinkType)

    /// A mail link without caption or text.
    explicit LinkLabel(QWidget *parent = nullptr);

    static QString prefixOf(LinkType type);

    /// What a click opens and the copy command copies: the prefix followed by the caption.
    QString target() const;

    LinkType linkType() const { return m_linkType; }
    /// Also makes the label unvisited.
    void setLinkType(LinkType linkType);
    QString caption() const { return m_caption; }
    /// Always makes the label unvisited, even for the same caption.
    void setCaption(const QString &caption);
    bool isVisited() const { return m_visited; }
    void setVisited(bool visited);

    /// The label's right-button menu.
    QMenu *popupMenu() const { return m_popupMenu; }

    /// The shown text's extent, with room around it.
    QSize sizeHint() const override;
    /// None: a layout may narrow the label, which then cuts its text.
    QSize minimumSizeHint() const override;

public slots:
    /// Hands the target to the desktop and makes the label visited when the desktop took it;
    /// a refusal leaves the visited state alone. Emits openFinished with the result.
    bool open();
    /// Puts the target on the clipboard; says so in a message box when that fails.
    void copyTarget();

signals:
    /// A left click on the label, with its target; the desktop is asked right after.
    void leftClickedUrl(const QString &url);
    /// The desktop was asked to open the target; opened tells whether it took it.
    void openFinished(bool opened);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString shownHint() const;
    void changed();

    QMenu *m_popupMenu = nullptr;
    QString m_caption;
    LinkType m_linkType = LinkType::Email;
    bool m_visited = false;
    bool m_leftPressed = false;
};
