#pragma once

#include "fade/markupformat.h"
#include "fade/rgbcolor.h"

#include <QAbstractScrollArea>
#include <QString>
#include <QTextLayout>
#include <QTimer>
#include <memory>
#include <vector>

/// The preview of game-chat code as a game client draws it (see ChatLook): the code read back,
/// wrapped at the preview's width in the client's units, each character over its shadow, on the
/// chat's dark background, at the client's scale; where that does not fit, at a unit a pixel,
/// and scrolled where even that does not fit. Bold is drawn as the client draws it, and an
/// obfuscated character as another of its width, a new one every shuffleInterval.
class ChatPreview : public QAbstractScrollArea
{
    Q_OBJECT

public:
    /// How often obfuscated characters change, as the client changes them at every frame.
    static constexpr int shuffleInterval = 100; // ms

    /// A preview lying over the whole of parent, whatever its size.
    explicit ChatPreview(QWidget *parent = nullptr);
    ~ChatPreview() override;

    /// Shows the code of format; a format no client reads shows nothing. Code of the same text
    /// in other colours (an animation's next frame) only recolours it: the lines and the scroll
    /// stay.
    void showCode(const QString &code, MarkupFormat format);
    /// What lies behind the translucent chat; repaints when it changed.
    void setBackdrop(const QColor &color);

    /// The text shown, without the code.
    const QString &text() const { return m_text; }
    /// Each character's colour as shown, and its start in text (one more: the end).
    const std::vector<RgbColor> &colors() const { return m_colors; }
    const std::vector<int> &starts() const { return m_starts; }
    /// Screen pixels per unit of the client: its scale, or 1 where that does not fit.
    int scale() const { return m_scale; }
    /// The lines the text takes at the current width.
    int lineCount() const;
    /// Where a character is drawn in the viewport, without its shadow; empty for none.
    QRect characterRect(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();
    bool layOutAt(int scale);
    void drawUnits(QPainter &painter, int firstLine, int lastLine, bool shadow) const;
    int characterAt(int position) const;

    QString m_text;
    std::vector<int> m_starts;
    std::vector<RgbColor> m_colors;
    // Each character's bold and obfuscation, which the drawing does rather than the font.
    std::vector<Decorations> m_drawn;
    // Obfuscated characters change every round.
    QTimer m_shuffle;
    quint32 m_shuffleRound = 0;
    QList<QTextLayout::FormatRange> m_decorations;
    std::unique_ptr<QTextLayout> m_layout;
    QColor m_backdrop = Qt::white;
    int m_scale = 1;
};
