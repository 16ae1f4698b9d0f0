#include "mainwin/lengthmeter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QResizeEvent>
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

// The room the meter asks for, in average characters: a plain length fits whole.
constexpr int reservedCharacters = 24;

// Rich text may lay the words out a pixel or two wider than the font measures them.
constexpr int layoutSlack = 2;

} // namespace

LengthMeter::LengthMeter(QWidget *parent)
    : QLabel(parent)
{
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
    // %Ln: the count as the locale writes it, and the noun in its plural form.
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
            (bytes ? tr("%1 bytes, fitted to %2 in %Ln colors", nullptr, int(fit.colors))
                   : tr("%1 characters, fitted to %2 in %Ln colors", nullptr, int(fit.colors)))
                .arg(locale.toString(length), locale.toString(limit));
    else
        m_length = bytes ? tr("%Ln bytes", nullptr, int(length))
                         : tr("%Ln characters", nullptr, int(length));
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

QSize LengthMeter::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().averageCharWidth() * reservedCharacters, fontMetrics().height()) +
           QSize(margins.left() + margins.right() + 2 * margin(),
                 margins.top() + margins.bottom() + 2 * margin());
}

QSize LengthMeter::minimumSizeHint() const
{
    return sizeHint();
}

void LengthMeter::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitted();
}

void LengthMeter::showText()
{
    m_words = m_length;
    if (!m_warning.isEmpty())
        m_words += QStringLiteral(" \u2014 ") + m_warning;
    m_link = m_leastFit > 0 ? tr("Fit to %1").arg(QLocale().toString(m_leastFit)) : QString();
    // The link is reached with Tab and followed with Enter; without one the meter takes no focus.
    setTextInteractionFlags(m_link.isEmpty()
                                ? Qt::NoTextInteraction
                                : Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    showFitted();
    setToolTip(m_words);
    // Set after the text, so that the reader hears the new words, not the old ones.
    setAccessibleDescription(m_link.isEmpty() ? m_words : m_words + QLatin1Char(' ') + m_link);
    showColor();
}

// The words end in "…" where the meter is too narrow for them; the link stays whole.
void LengthMeter::showFitted()
{
    const QFontMetrics metrics = fontMetrics();
    const QString link = m_link.isEmpty() ? QString() : QLatin1Char(' ') + m_link;
    const int room =
        contentsRect().width() - 2 * margin() - metrics.horizontalAdvance(link) - layoutSlack;
    QString shown = metrics.elidedText(m_words, Qt::ElideRight, std::max(0, room)).toHtmlEscaped();
    if (!link.isEmpty())
        shown += QStringLiteral(" <a href=\"fit\">%1</a>").arg(m_link.toHtmlEscaped());
    if (shown != text())
        setText(shown);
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
