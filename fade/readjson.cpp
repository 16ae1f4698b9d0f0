/*
 * Reads a JSON chat component into StyledText: a string, a literal, an array or an object.
 * JsonReader walks the markup once with the cursor m_i, and component dispatches on the next
 * character, handing objects to object, which reads style keys and then comes back to its extra
 * array. Each component's style is passed down to its children, and an array's first element
 * passes its style on to the elements after it. Any syntax error throws Failure, which read turns
 * into false. readJson reads into a scratch StyledText, so the caller's text changes only when the
 * whole markup reads.
 */
#include "fade/markupforms.h"
#include "fade/namedcolors.h"
#include "fade/utf8append.h"

#include <cctype>
#include <string>

namespace markupforms {

namespace {

// Deeper components than this are left out, with a note, so no markup can exhaust the stack.
constexpr int maxDepth = 64;

// Thrown from any depth of the reader to abandon the whole read at once; read is the one place
// that catches it.
struct Failure
{};

class JsonReader
{
public:
    JsonReader(std::string_view s, StyledText &text)
        : m_s(s)
        , m_text(text)
    {}

    // Any Failure, and any non-space text left after the top component, makes the read false.
    bool read()
    {
        try {
            skipSpace();
            component({}, 0);
            skipSpace();
            return m_i == m_s.size();
        } catch (const Failure &) {
            return false;
        }
    }

private:
    // Returns '\0' past the end, which matches no token the callers look for, so truncated markup
    // ends in a Failure.
    char peek() const { return m_i < m_s.size() ? m_s[m_i] : '\0'; }
    void expect(char c)
    {
        if (peek() != c)
            throw Failure();
        ++m_i;
    }
    void skipSpace()
    {
        while (m_i < m_s.size() &&
               (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
            ++m_i;
    }

    // Reads exactly four hex digits at the cursor and moves past them; "00e9" gives 0xE9. Too few
    // characters left, or any non-digit, throws.
    unsigned hex4()
    {
        if (m_i + 4 > m_s.size())
            throw Failure();
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const int d = namedcolors::hexValue(m_s[m_i++]);
            if (d < 0)
                throw Failure();
            v = v << 4 | unsigned(d);
        }
        return v;
    }

    // A string's characters, each escape read; a lone surrogate stands as U+FFFD.
    std::string string()
    {
        expect('"');
        std::string out;
        for (;;) {
            if (m_i >= m_s.size())
                throw Failure();
            const char c = m_s[m_i++];
            if (c == '"')
                break;
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = m_i < m_s.size() ? m_s[m_i++] : '\0';
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t code = hex4();
                if (code >= 0xD800 && code < 0xDC00 && m_s.substr(m_i, 2) == "\\u") {
                    // If the second escape is no low surrogate, the cursor goes back so that
                    // escape is read again as a character of its own.
                    const size_t back = m_i;
                    m_i += 2;
                    const unsigned low = hex4();
                    if (low >= 0xDC00 && low < 0xE000)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        m_i = back;
                }
                appendUtf8(out, code);
                break;
            }
            // Any other escape letter, or a backslash at the very end, fails the read.
            default:
                throw Failure();
            }
        }
        return out;
    }

    // A number, true, false or null, as its literal text.
    std::string_view literal()
    {
        const size_t from = m_i;
        // Takes the longest run of letters, digits, signs and points without checking its form, so
        // -1.5e3 comes through as its text.
        while (m_i < m_s.size() && (std::isalnum(static_cast<unsigned char>(m_s[m_i])) ||
                                    m_s[m_i] == '-' || m_s[m_i] == '+' || m_s[m_i] == '.'))
            ++m_i;
        // An empty run means the next character starts no value, such as '\0' at the end or a
        // stray ']'.
        if (m_i == from)
            throw Failure();
        return m_s.substr(from, m_i - from);
    }

    // Goes past a value without reading it, however deep, without recursion.
    void skipValue()
    {
        skipSpace();
        // depth counts open brackets: a scalar at depth 0 ends the loop at once, while after a
        // bracket the loop runs until its match, passing over commas and colons inside.
        int depth = 0;
        do {
            skipSpace();
            const char c = peek();
            if (c == '"') {
                string();
            } else if (c == '[' || c == '{') {
                ++depth;
                ++m_i;
                // In a do-while, continue jumps to the condition, which holds here because depth
                // was just raised.
                continue;
            } else if (c == ']' || c == '}') {
                if (depth == 0)
                    throw Failure();
                --depth;
                ++m_i;
            } else if (c == ',' || c == ':') {
                ++m_i;
                continue;
            } else {
                literal();
            }
        } while (depth > 0);
    }

    // Reads one component under a parent's style; returns its own style, which components
    // after it in an array inherit.
    TextStyle component(const TextStyle &parent, int depth)
    {
        skipSpace();
        // depth starts at 0, so levels 0 to 64 are read and anything deeper is skipped, with a
        // note at its position.
        if (depth > maxDepth) {
            m_text.note(m_i, "components nested too deep are left out");
            skipValue();
            return parent;
        }
        const char c = peek();
        if (c == '"') {
            // Taken before string() moves the cursor, so the text is located at its opening quote.
            const size_t at = m_i;
            m_text.append(string(), parent, at);
            return parent;
        }
        if (c == '[') {
            ++m_i;
            skipSpace();
            if (peek() == ']') {
                ++m_i;
                return parent;
            }
            // Only the first element's style is handed on: in [{"text":"a","bold":true},"b"] the
            // "b" is bold, and the array returns that style.
            const TextStyle first = component(parent, depth + 1);
            for (;;) {
                skipSpace();
                if (peek() == ']') {
                    ++m_i;
                    return first;
                }
                expect(',');
                component(first, depth + 1);
            }
        }
        if (c == '{')
            return object(parent, depth);
        const std::string_view value = literal();
        // null adds nothing; true, false and numbers are appended as their text, located where the
        // literal began.
        if (value != "null")
            m_text.append(value, parent, m_i - value.size());
        return parent;
    }

    TextStyle object(const TextStyle &parent, int depth)
    {
        const size_t at = m_i;
        expect('{');
        TextStyle style = parent;
        std::string text;
        // npos means no extra key was seen; otherwise it holds where the extra value starts.
        size_t extra = std::string_view::npos;
        skipSpace();
        // An empty object appends nothing at all.
        if (peek() == '}') {
            ++m_i;
            return style;
        }
        for (;;) {
            skipSpace();
            const size_t keyAt = m_i;
            const std::string key = string();
            skipSpace();
            expect(':');
            skipSpace();
            if (key == "text") {
                // A non-string text value, such as a number, is kept as its literal text.
                text = peek() == '"' ? string() : std::string(literal());
            } else if (key == "extra") {
                // extra is only skipped here and read after the whole object, so its children get
                // the style set by every key, including keys that come after extra.
                extra = m_i;
                skipValue();
            } else if (key == "color") {
                // The colour value must be a string; any other kind fails the read.
                const std::string name = string();
                const auto c = name.starts_with('#') ? namedcolors::hexColor(name)
                                                     : namedcolors::gameColorNamed(name);
                // A known colour replaces the colour, reset only clears the colored flag, and any
                // other name is noted while the style stays as it was.
                if (c)
                    style = style.withColor(*c);
                else if (name != "reset")
                    m_text.note(keyAt, "a colour the reader does not know is left out");
                else
                    style.colored = false;
            } else if (const Decorations d = decoration(key)) {
                // Only true or false are taken, and anything else fails the read; false clears a
                // decoration inherited from the parent.
                const std::string_view value = literal();
                if (value == "true")
                    style.decorations |= d;
                else if (value == "false")
                    style.decorations &= ~d;
                else
                    throw Failure();
            } else {
                // Every other key is skipped; these five also leave a note at the key.
                if (key == "translate" || key == "keybind" || key == "score" || key == "selector" ||
                    key == "nbt")
                    m_text.note(keyAt, "a component the server fills in is left out");
                skipValue();
            }
            skipSpace();
            if (peek() == '}') {
                ++m_i;
                break;
            }
            expect(',');
        }
        // Appended whether or not a text key was seen, and before the extra children, so they
        // follow it.
        m_text.append(text, style, at);
        if (extra != std::string_view::npos) {
            // The cursor is saved past the '}' and set back to the extra value; after the children
            // it is restored, so reading goes on after the object.
            const size_t end = m_i;
            m_i = extra;
            skipSpace();
            expect('[');
            skipSpace();
            if (peek() == ']') {
                m_i = end;
                return style;
            }
            for (;;) {
                // Unlike in an array component, each extra child gets the object's style, not the
                // first child's.
                component(style, depth + 1);
                skipSpace();
                if (peek() == ']')
                    break;
                expect(',');
            }
            m_i = end;
        }
        return style;
    }

    // Maps a key to its decoration flag; 0 means the key names none, which sends object on to its
    // later branches.
    static Decorations decoration(const std::string &key)
    {
        if (key == "bold")
            return Decoration::Bold;
        if (key == "italic")
            return Decoration::Italic;
        if (key == "underlined")
            return Decoration::Underline;
        if (key == "strikethrough")
            return Decoration::Strikethrough;
        if (key == "obfuscated")
            return Decoration::Obfuscated;
        return 0;
    }

    std::string_view m_s;
    StyledText &m_text;
    // The cursor into m_s; each reading method starts at it and leaves it past what it consumed.
    size_t m_i = 0;
};

} // namespace

bool readJson(std::string_view markup, StyledText &text)
{
    // Notes made during a failed read go away with attempt.
    StyledText attempt;
    if (!JsonReader(markup, attempt).read())
        return false;
    text = std::move(attempt);
    return true;
}

} // namespace markupforms
