#pragma once

class QLineEdit;

/// Paints a line edit as the edit paints itself, but draws only the characters that show. A line
/// edit draws every glyph of its text on each paint, and measures the whole text once more, so a
/// key in a text of 100,000 characters spends most of its time on glyphs scrolled out of sight.
///
/// Paints the plain case only: shown text of one direction, no selection, input mask, typed
/// composition or style sheet. Otherwise it paints nothing and says so, and the edit paints itself.
class VisibleTextPainter
{
public:
    /// Paints edit, from within its paint event; false if edit must paint itself.
    static bool paint(QLineEdit *edit);
};
