#pragma once

#include <QObject>
#include <memory>

class QTextDocument;
class QTextEdit;

/// Keeps the whole text of a preview in view: the lines wrap at the preview's width, and the
/// text is drawn at the largest size, at most the preview's own font size, at which all of it
/// fits in the preview's height. Below the smallest size the text is kept at that size and
/// scrolls. The size is found again whenever the text or the preview's size changes.
///
/// A new text comes best through show(): it is fitted before the preview lays it out, so that
/// a long text is laid out once, and a screen reader hears only what changed.
class PreviewFit : public QObject
{
    Q_OBJECT

public:
    /// The smallest pixel size the text shrinks to.
    static constexpr int smallestPixelSize = 12;

    /// Fits the text of preview, which it sets up to wrap and to scroll only up and down.
    explicit PreviewFit(QTextEdit *preview);

    /// The pixel size the text is drawn at now.
    int pixelSize() const;

    /// Finds the size again; the preview calls it on its own for new text or a new size.
    void refit();

    /// An empty text for show(), with the preview's font and text settings and no undo.
    std::unique_ptr<QTextDocument> blankDocument() const;
    /// Shows text in place of the preview's own. The preview's description ends with the
    /// length, by which a screen reader is told a change too long to be read out.
    void show(std::unique_ptr<QTextDocument> text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit(QTextDocument *document);
    bool fitsAt(const QTextDocument *document, int pixelSize, qsizetype characters,
                std::unique_ptr<QTextDocument> &probe) const;
    void tellReader(const QString &previous);

    QTextEdit *m_preview;
    QWidget *m_viewport = nullptr;
    bool m_fitting = false;
};
