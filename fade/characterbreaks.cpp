#include "fade/characterbreaks.h"

#include "fade/characterbreakskinds.h"
#include "fade/characterbreakskindtable.inc"

#include <array>
#include <memory>
#include <stdexcept>
#include <unicode/ucptrie.h>

using namespace characterbreakskinds;

namespace {

constexpr Kind Start = KindCount; // before the first code point: no step reads it as a kind

constexpr bool isExtend(Kind k)
{
    return k == Extend || k == LinkingExtend || k == Virama;
}

// What the rules need to know of the code points before the next one.
struct Context
{
    enum Emoji : std::uint8_t
    {
        NoEmoji,
        AfterPictographic,
        AfterPictographicZwj
    };
    enum Conjunct : std::uint8_t
    {
        NoConjunct,
        AfterConsonant,
        AfterConsonantVirama
    };

    Kind previous = Start;
    bool oddRegionalIndicators = false; // an odd number of them end the text so far
    Emoji emoji = NoEmoji;
    Conjunct conjunct = NoConjunct;

    constexpr bool operator==(const Context &) const = default;
};

// The rules, in their order of precedence.
constexpr bool breaksBefore(const Context &c, Kind k)
{
    const Kind p = c.previous;
    if (p == Start)
        return false;
    if (p == Cr || p == Lf || p == Control || k == Cr || k == Lf || k == Control)
        return true; // CR LF included: each is a character of its own
    if (p == HangulL && (k == HangulL || k == HangulV || k == HangulLV || k == HangulLVT))
        return false;
    if ((p == HangulLV || p == HangulV) && (k == HangulV || k == HangulT))
        return false;
    if ((p == HangulLVT || p == HangulT) && k == HangulT)
        return false;
    if (isExtend(k) || k == Zwj || k == SpacingMark || p == Prepend)
        return false;
    if (k == LinkingConsonant && c.conjunct == Context::AfterConsonantVirama)
        return false;
    if (k == Pictographic && c.emoji == Context::AfterPictographicZwj)
        return false;
    if (k == RegionalIndicator && p == RegionalIndicator && c.oddRegionalIndicators)
        return false;
    return true;
}

constexpr Context after(const Context &c, Kind k)
{
    Context next;
    next.previous = k;
    next.oddRegionalIndicators =
        k == RegionalIndicator && !(c.previous == RegionalIndicator && c.oddRegionalIndicators);
    if (k == Pictographic || (isExtend(k) && c.emoji == Context::AfterPictographic))
        next.emoji = Context::AfterPictographic;
    else if (k == Zwj && c.emoji == Context::AfterPictographic)
        next.emoji = Context::AfterPictographicZwj;
    if (k == LinkingConsonant)
        next.conjunct = Context::AfterConsonant;
    else if (k == Virama && c.conjunct != Context::NoConjunct)
        next.conjunct = Context::AfterConsonantVirama;
    else if ((k == LinkingExtend || k == Zwj) && c.conjunct != Context::NoConjunct)
        next.conjunct = c.conjunct;
    return next;
}

constexpr std::uint8_t breakBit = 0x80;
constexpr size_t maxStates = 64;

// The rules as a table: each context the text can reach is a state, and a step from it by a
// kind gives the next state, with breakBit where a character ends before that code point.
struct Steps
{
    std::array<std::uint8_t, maxStates * KindCount> next{};
    size_t stateCount = 0;
};

constexpr Steps makeSteps()
{
    Steps steps;
    std::array<Context, maxStates> states{};
    steps.stateCount = 1;
    for (size_t s = 0; s < steps.stateCount; ++s) {
        for (std::uint8_t k = 0; k < KindCount; ++k) {
            const Context next = after(states[s], Kind(k));
            size_t n = 0;
            while (n < steps.stateCount && !(states[n] == next))
                ++n;
            if (n == steps.stateCount) {
                if (n == maxStates)
                    throw std::logic_error("more contexts than states");
                states[steps.stateCount++] = next;
            }
            steps.next[s * KindCount + k] =
                std::uint8_t(n | (breaksBefore(states[s], Kind(k)) ? breakBit : 0));
        }
    }
    return steps;
}

constexpr Steps steps = makeSteps();
static_assert(maxStates <= breakBit);

struct TrieCloser
{
    void operator()(UCPTrie *trie) const { ucptrie_close(trie); }
};

const UCPTrie *kinds()
{
    static const std::unique_ptr<UCPTrie, TrieCloser> trie = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCPTrie, TrieCloser> opened(
            ucptrie_openFromBinary(UCPTRIE_TYPE_FAST, UCPTRIE_VALUE_BITS_8, characterKindTable,
                                   std::int32_t(sizeof characterKindTable), nullptr, &status));
        if (U_FAILURE(status))
            opened.reset();
        return opened;
    }();
    if (!trie)
        throw std::runtime_error("the Unicode segmentation rules are not available");
    return trie.get();
}

// The kind of the code point at p, which is moved past it. Valid UTF-8 is taken on trust but
// for the end of the text: a sequence cut off there is one code point of kind Other.
inline std::uint8_t kindAt(const UCPTrie *trie, const std::uint8_t *&p, const std::uint8_t *end)
{
    const std::uint8_t lead = *p;
    if (lead < 0x80) {
        ++p;
        return UCPTRIE_ASCII_GET(trie, UCPTRIE_8, lead);
    }
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (size_t(end - p) < length) {
        p = end;
        return Other;
    }
    std::uint8_t kind;
    if (length == 2) {
        kind = UCPTRIE_FAST_BMP_GET(trie, UCPTRIE_8, (lead & 0x1F) << 6 | (p[1] & 0x3F));
    } else if (length == 3) {
        kind = UCPTRIE_FAST_BMP_GET(trie, UCPTRIE_8,
                                    (lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
    } else {
        const UChar32 c =
            (lead & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
        kind = c <= 0x10FFFF ? UCPTRIE_FAST_SUPP_GET(trie, UCPTRIE_8, c) : std::uint8_t(Other);
    }
    p += length;
    return kind;
}

} // namespace

CharacterBreaks::CharacterBreaks(std::string_view utf8)
    : m_text(utf8)
{}

size_t CharacterBreaks::next(size_t *ends, size_t capacity)
{
    if (m_finished || capacity == 0)
        return 0;
    const UCPTrie *trie = kinds();
    const auto *begin = reinterpret_cast<const std::uint8_t *>(m_text.data());
    const std::uint8_t *end = begin + m_text.size();
    const std::uint8_t *p = begin + m_position;
    std::uint8_t state = m_state;
    size_t n = 0;
    while (p < end) {
        const std::uint8_t *codePoint = p;
        const std::uint8_t step = steps.next[state * KindCount + kindAt(trie, p, end)];
        state = step & ~breakBit;
        if (step & breakBit) {
            ends[n++] = size_t(codePoint - begin);
            if (n == capacity) {
                m_position = size_t(p - begin);
                m_state = state;
                return n;
            }
        }
    }
    m_position = m_text.size();
    m_state = state;
    if (!m_text.empty())
        ends[n++] = m_text.size();
    m_finished = true;
    return n;
}
