#include "mainwin/lengthmeter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QScopedValueRollback>
#include <algorithm>
#include <string_view>

namespace {

// Text that says something is wrong, readable on the window's own background.
QColor warningColor(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() >= 128 ? QColor(0xB0, 0x00, 0x00)
                                                              : QColor(0xFF, 0x8A, 0x80);
}

} // namespace

LengthMeter::LengthMeter(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    connect(this, &QLabel::linkActivated, this, [this] {
        if (m_leastFit > 0)
            emit limitChosen(m_leastFit);
    });
}

// The meter counts as the place the code goes to counts: code points, markup included, unless
// the place counts otherwise.
void LengthMeter::showLength(const QString &code, qsizetype limit, const LineFitter::Fit &fit,
                             LengthUnit unit, qsizetype uncounted)
{
    const QLocale locale;
    const QByteArray utf8 = code.toUtf8();
    const qsizetype length = std::max<qsizetype>(
        0, qsizetype(lengthIn(unit, std::string_view(utf8.constData(), size_t(utf8.size())))) -
               uncounted);
    const bool bytes = unit == LengthUnit::Bytes;
    m_overLimit = limit > 0 && length > limit;
    // The fitter's shortest output, as fadewright-cli tells it: the fade in one colour.
    const qsizetype neededLength = fit.neededLength - uncounted;
    m_leastFit = m_overLimit && neededLength > limit ? neededLength : 0;
    if (m_leastFit > 0)
        m_length = (bytes ? tr("%1 bytes: %2 over the limit of %3; a limit of %4 fits.")
                          : tr("%1 characters: %2 over the limit of %3; a limit of %4 fits."))
                       .arg(locale.toString(length), locale.toString(length - limit),
                            locale.toString(limit), locale.toString(m_leastFit));
    else if (m_overLimit)
        m_length = (bytes ? tr("%1 bytes: %2 over the limit of %3")
                          : tr("%1 characters: %2 over the limit of %3"))
                       .arg(locale.toString(length), locale.toString(length - limit),
                            locale.toString(limit));
    else if (limit > 0 && fit.largestDifference > 0)
        m_length =
            (bytes ? tr("%1 bytes, fitted to %2 in %3 colors")
                   : tr("%1 characters, fitted to %2 in %3 colors"))
                .arg(locale.toString(length), locale.toString(limit), locale.toString(fit.colors));
    else
        m_length = (bytes ? tr("%1 bytes") : tr("%1 characters")).arg(locale.toString(length));
    showText();
}

void LengthMeter::clearLength()
{
    m_length.clear();
    m_warning.clear();
    m_leastFit = 0;
    m_overLimit = false;
    showText();
}

void LengthMeter::setWarning(const QString &warning)
{
    m_warning = warning;
    // Until there is a code to measure, the meter stays empty.
    if (!m_length.isEmpty())
        showText();
}

void LengthMeter::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_recoloring)
        showColor();
    else if (event->type() == QEvent::FontChange)
        showText();
}

void LengthMeter::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // Tab lands on the link itself, so that Enter follows it at once.
    const Qt::FocusReason reason = event->reason();
    if (m_leastFit > 0 && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        focusNextPrevChild(reason == Qt::TabFocusReason);
}

void LengthMeter::showText()
{
    QString text = m_length;
    if (!m_warning.isEmpty())
        text += QStringLiteral(" \u2014 ") + m_warning;
    QString shown = text.toHtmlEscaped();
    QString link;
    if (m_leastFit > 0) {
        link = tr("Fit to %1").arg(QLocale().toString(m_leastFit));
        shown += QStringLiteral(" <a href=\"fit\">%1</a>").arg(link.toHtmlEscaped());
    }
    // The link is reached with Tab and followed with Enter; without one the meter takes no focus.
    setTextInteractionFlags(link.isEmpty()
                                ? Qt::NoTextInteraction
                                : Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setText(shown);
    setToolTip(text);
    const QString words = link.isEmpty() ? text : text + QLatin1Char(' ') + link;
    // Set after the text, so that the reader hears the new words, not the old ones.
    setAccessibleDescription(words);
    // A narrow window scrolls rather than break a word.
    int widestWord = 0;
    for (const QString &word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, fontMetrics().horizontalAdvance(word));
    setMinimumWidth(widestWord);
    showColor();
}

// Only the text's colour is the meter's own; every other role follows the window's palette,
// and so does the warning colour when the desktop's scheme changes.
void LengthMeter::showColor()
{
    const QScopedValueRollback recoloring(m_recoloring, true);
    QPalette own;
    if (isWarning())
        own.setColor(QPalette::WindowText, warningColor(palette()));
    setPalette(own);
}
