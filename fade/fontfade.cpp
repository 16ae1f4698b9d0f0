#include "fontfade.h"

#include <QTextBoundaryFinder>

namespace {

// Start offsets of the grapheme clusters of text, plus text.size() at the end.
std::vector<qsizetype> clusterBounds(const QString &text)
{
    std::vector<qsizetype> bounds;
    bounds.reserve(text.size() + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype pos = 0; pos >= 0 && pos < text.size(); pos = finder.toNextBoundary())
        bounds.push_back(pos);
    bounds.push_back(text.size());
    return bounds;
}

int channelStep(int start, int end, int steps)
{
    return start > end ? -((start - end) / steps) : (end - start) / steps;
}

void appendHexByte(QString &out, int value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out.append(QLatin1Char(digits[value >> 4]));
    out.append(QLatin1Char(digits[value & 0xF]));
}

} // namespace

TFontFade GenerateFontFade(const QString &Text, TColor StartColor, TColor EndColor, bool IncName,
                           const QString &FaceName, bool IncSize, const QString &SizeText,
                           bool IncludeQuote)
{
    TFontFade fade;
    std::vector<qsizetype> bounds = clusterBounds(Text);
    fade.Text = Text;
    if (bounds.size() == 2) {
        fade.Text.append(QLatin1Char(' '));
        bounds.push_back(fade.Text.size());
    }
    const int n = int(bounds.size()) - 1;

    const int rs = redOf(StartColor), gs = greenOf(StartColor), bs = blueOf(StartColor);
    const int stepR = channelStep(rs, redOf(EndColor), n - 1);
    const int stepG = channelStep(gs, greenOf(EndColor), n - 1);
    const int stepB = channelStep(bs, blueOf(EndColor), n - 1);

    const QLatin1StringView quote = IncludeQuote ? QLatin1StringView("\"") : QLatin1StringView();
    QString &out = fade.Markup;
    out.reserve(qsizetype(n) * 30 + fade.Text.size() + FaceName.size() + SizeText.size() + 40);
    if (IncName)
        out += QLatin1StringView("<FONT FACE=\"") + FaceName + QLatin1StringView("\">");
    if (IncSize)
        out += QLatin1StringView("<FONT SIZE=\"") + SizeText + QLatin1StringView("\">");

    fade.CharColors.reserve(n);
    for (int k = 0; k < n; ++k) {
        const int r = rs + k * stepR, g = gs + k * stepG, b = bs + k * stepB;
        fade.CharColors.push_back(paletteRelativeFlag | rgbColor(r, g, b));
        out += QLatin1StringView("<FONT COLOR=");
        out += quote;
        out += QLatin1Char('#');
        appendHexByte(out, r);
        appendHexByte(out, g);
        appendHexByte(out, b);
        out += quote;
        out += QLatin1Char('>');
        out += QStringView(fade.Text).mid(bounds[k], bounds[k + 1] - bounds[k]);
        out += QLatin1StringView("</FONT>");
    }

    if (IncSize)
        out += QLatin1StringView("</FONT>");
    if (IncName)
        out += QLatin1StringView("</FONT>");
    return fade;
}
