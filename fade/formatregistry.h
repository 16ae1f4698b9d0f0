#pragma once

#include "fade/blend.h"
#include "fade/markupformat.h"

#include <QStringView>
#include <span>

/// What the code box holds, told in its title, in the status text after a copy and in the hints
/// of the controls that make or take the code. Untranslated sources in the window's translation
/// context ("MainWindow"); the HTML texts are the classic ones.
struct CodeTexts
{
    const char *title; ///< its & marks the code box's accelerator
    const char *copied;
    const char *boxHint;
    const char *copyHint;
    const char *generateHint;
    const char *autoColorizeHint;
    const char *incNameHint;
    const char *incSizeHint;
};

/// How a format escapes the text between its codes.
enum class TextEscaping
{
    None,        ///< nothing; a character that could start markup ends a merged run instead
    Html,        ///< & < > " as character references
    MiniMessage, ///< \< and \\ for < and \ .
    Json,        ///< a JSON string's escapes
    Terminal,    ///< control characters shown as symbols, escape sequences kept whole
};

/// How a format wraps the line in a face and a size.
enum class FaceWrapper
{
    None,
    FontTags, ///< FONT FACE and FONT SIZE tags, as given
    CssSpan,  ///< one span with font-family and a CSS font-size
    Bbcode,   ///< [font=...] and [size=...], without brackets
};

/// How a format writes the decorations: around the line, or with every colour code.
enum class DecorationForm
{
    HtmlTags,        ///< <b>...</b> around the line
    BbcodeTags,      ///< [b]...[/b] around the line
    MiniMessageTags, ///< <bold> before the line
    AmpersandCodes,  ///< &l after each colour code
    SectionCodes,    ///< §l after each colour code
    JsonFields,      ///< "bold":true in each component
    SgrParameters,   ///< 1; in each escape sequence
};

/// Everything the program knows of one output format, in one place: the writer, the window's
/// lists, titles, hints and greyed-out options, the command line's checks, its help, the
/// manual page and the completion all read it.
struct FormatDescriptor
{
    MarkupFormat format;
    const char *name;        ///< on the command line and in the stored settings
    const char *displayName; ///< in the window's list; translatable source, context MainWindow
    const CodeTexts *texts;  ///< the code box's title and hints
    const char *summary;     ///< one line for --help: what a character becomes
    bool inWindow;           ///< offered in the window's list
    bool terminal;           ///< a terminal's escape codes rather than markup
    bool html;               ///< HTML that a rich editor can paste as formatted text
    FaceWrapper wrapper;     ///< face and size
    bool quotes;             ///< quotation marks around colours can be left out
    Decorations decorations; ///< the decorations it can write
    DecorationForm decorationForm;
    bool ownColors;     ///< false: the colours are left to the reader (merge, plain spaces,
                        ///< the blend and stop positions have no say)
    bool phase;         ///< writes a phase of its own
    bool stopPositions; ///< keeps the stops' positions
    TextEscaping escaping;
};

/// Every format, in the order of the enum.
std::span<const FormatDescriptor> formatDescriptors();
/// The descriptor of a format.
const FormatDescriptor &formatDescriptor(MarkupFormat format);
/// The descriptor a command-line name stands for, or none.
const FormatDescriptor *formatDescriptorByName(QStringView name);

/// A blend as the lists show it (its name is blendName's): its caption (translatable source,
/// context MainWindow), the summary --help gives, and whether the window offers it.
struct BlendDescriptor
{
    Blend blend;
    const char *displayName;
    const char *summary;
    bool inWindow;
};

/// Every blend, in the order of the enum.
std::span<const BlendDescriptor> blendDescriptors();
