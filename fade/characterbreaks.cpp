#include "fade/characterbreaks.h"

#include <QtGlobal>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <unicode/uchar.h>
#include <unicode/ucpmap.h>
#include <unicode/ucptrie.h>
#include <unicode/umutablecptrie.h>
#include <unicode/uniset.h>
#include <vector>

namespace {

// The classes of code points that the rules tell apart.
enum Kind : std::uint8_t
{
    Other,
    Cr,
    Lf,
    Control,
    Extend,        // Grapheme_Cluster_Break=Extend with combining class 0
    LinkingExtend, // Extend with another combining class: it may stand inside a conjunct
    Virama,        // of the scripts whose conjuncts join
    Zwj,
    SpacingMark,
    Prepend,
    HangulL,
    HangulV,
    HangulT,
    HangulLV,
    HangulLVT,
    RegionalIndicator,
    Pictographic,     // Extended_Pictographic
    LinkingConsonant, // of the scripts whose conjuncts join
    KindCount,
    Start = KindCount, // before the first code point: no state reads it as a kind
};

bool isExtend(Kind k)
{
    return k == Extend || k == LinkingExtend || k == Virama;
}

// ICU's own sets for its rule that joins Indic conjuncts.
constexpr char16_t conjunctScripts[] =
    u"[\\p{Gujr}\\p{sc=Telu}\\p{sc=Mlym}\\p{sc=Orya}\\p{sc=Beng}\\p{sc=Deva}";

Kind kindOfBreakValue(std::uint32_t value)
{
    switch (value) {
    case U_GCB_CR:
        return Cr;
    case U_GCB_LF:
        return Lf;
    case U_GCB_CONTROL:
        return Control;
    case U_GCB_EXTEND:
        return Extend;
    case U_GCB_ZWJ:
        return Zwj;
    case U_GCB_SPACING_MARK:
        return SpacingMark;
    case U_GCB_PREPEND:
        return Prepend;
    case U_GCB_L:
        return HangulL;
    case U_GCB_V:
        return HangulV;
    case U_GCB_T:
        return HangulT;
    case U_GCB_LV:
        return HangulLV;
    case U_GCB_LVT:
        return HangulLVT;
    case U_GCB_REGIONAL_INDICATOR:
        return RegionalIndicator;
    default:
        return Other;
    }
}

struct TrieCloser
{
    void operator()(UCPTrie *trie) const { ucptrie_close(trie); }
};
struct MutableTrieCloser
{
    void operator()(UMutableCPTrie *trie) const { umutablecptrie_close(trie); }
};

void setKind(UMutableCPTrie *trie, const std::u16string &pattern, Kind kind, UErrorCode &status)
{
    const icu::UnicodeSet set(icu::UnicodeString(pattern.data(), std::int32_t(pattern.size())),
                              status);
    for (std::int32_t i = 0; U_SUCCESS(status) && i < set.getRangeCount(); ++i)
        umutablecptrie_setRange(trie, set.getRangeStart(i), set.getRangeEnd(i), kind, &status);
}

// Every code point's kind, from ICU's properties.
std::unique_ptr<UCPTrie, TrieCloser> makeKinds()
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UMutableCPTrie, MutableTrieCloser> kinds(
        umutablecptrie_open(Other, Other, &status));
    const UCPMap *breakValues = u_getIntPropertyMap(UCHAR_GRAPHEME_CLUSTER_BREAK, &status);
    for (UChar32 start = 0, end = 0; U_SUCCESS(status) && start <= 0x10FFFF; start = end + 1) {
        std::uint32_t value = 0;
        end = ucpmap_getRange(breakValues, start, UCPMAP_RANGE_NORMAL, 0, nullptr, nullptr, &value);
        if (end < 0)
            break;
        if (const Kind kind = kindOfBreakValue(value); kind != Other)
            umutablecptrie_setRange(kinds.get(), start, end, kind, &status);
    }
    const std::u16string scripts = conjunctScripts;
    setKind(kinds.get(), u"[[:ExtPict:]&\\p{gcb=Other}]", Pictographic, status);
    setKind(kinds.get(), u"[\\p{gcb=Extend}-\\p{ccc=0}]", LinkingExtend, status);
    setKind(kinds.get(), scripts + u"&\\p{Indic_Syllabic_Category=Virama}&\\p{gcb=Extend}]", Virama,
            status);
    setKind(kinds.get(), scripts + u"&\\p{Indic_Syllabic_Category=Consonant}&\\p{gcb=Other}]",
            LinkingConsonant, status);
    std::unique_ptr<UCPTrie, TrieCloser> trie(umutablecptrie_buildImmutable(
        kinds.get(), UCPTRIE_TYPE_FAST, UCPTRIE_VALUE_BITS_8, &status));
    if (U_FAILURE(status) || !trie)
        throw std::runtime_error("the Unicode segmentation rules are not available");
    return trie;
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

    auto key() const { return std::tuple(previous, oddRegionalIndicators, emoji, conjunct); }
};

// The rules, in their order of precedence.
bool breaksBefore(const Context &c, Kind k)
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

Context after(const Context &c, Kind k)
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

// The rules as a table: each context the text can reach is a state, and a step from it by a
// kind gives the next state, with breakBit where a character ends before that code point.
std::vector<std::uint8_t> makeSteps()
{
    std::map<decltype(Context().key()), std::uint8_t> stateOf;
    std::vector<Context> states{Context()};
    stateOf[Context().key()] = 0;
    std::vector<std::uint8_t> steps;
    for (size_t s = 0; s < states.size(); ++s) {
        for (std::uint8_t k = 0; k < KindCount; ++k) {
            const Context next = after(states[s], Kind(k));
            const auto [it, added] = stateOf.try_emplace(next.key(), std::uint8_t(states.size()));
            if (added)
                states.push_back(next);
            steps.push_back(
                std::uint8_t(it->second | (breaksBefore(states[s], Kind(k)) ? breakBit : 0)));
        }
    }
    Q_ASSERT(states.size() < breakBit);
    return steps;
}

struct Rules
{
    std::unique_ptr<UCPTrie, TrieCloser> kinds = makeKinds();
    std::vector<std::uint8_t> steps = makeSteps(); // state * KindCount + kind
};

const Rules &rules()
{
    static const Rules built;
    return built;
}

} // namespace

CharacterBreaks::CharacterBreaks(std::string_view utf8)
    : m_text(utf8)
{}

size_t CharacterBreaks::next(size_t *ends, size_t capacity)
{
    if (m_finished || capacity == 0)
        return 0;
    const Rules &r = rules();
    const UCPTrie *kinds = r.kinds.get();
    const std::uint8_t *steps = r.steps.data();
    const auto *begin = reinterpret_cast<const std::uint8_t *>(m_text.data());
    const std::uint8_t *end = begin + m_text.size();
    const std::uint8_t *p = begin + m_position;
    std::uint8_t state = m_state;
    size_t n = 0;
    while (p < end) {
        const std::uint8_t *codePoint = p;
        std::uint8_t kind;
        UCPTRIE_FAST_U8_NEXT(kinds, UCPTRIE_8, p, end, kind);
        const std::uint8_t step = steps[state * KindCount + kind];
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
