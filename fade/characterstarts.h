#pragma once

#include <QStringView>
#include <vector>

/// Where the characters of text begin as a fade counts them, followed by text.size(): grapheme
/// clusters, CR and LF apart, never a cut inside a surrogate pair. An empty text gives {0}.
std::vector<qsizetype> characterStarts(QStringView text);
