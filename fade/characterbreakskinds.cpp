#include "fade/characterbreakskinds.h"

#include <memory>
#include <unicode/uchar.h>
#include <unicode/ucpmap.h>
#include <unicode/ucptrie.h>
#include <unicode/umutablecptrie.h>
#include <unicode/uniset.h>

namespace characterbreakskinds {

namespace {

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
    void operator()(UMutableCPTrie *trie) const { umutablecptrie_close(trie); }
};

void setKind(UMutableCPTrie *trie, const std::u16string &pattern, Kind kind, UErrorCode &status)
{
    const icu::UnicodeSet set(icu::UnicodeString(pattern.data(), std::int32_t(pattern.size())),
                              status);
    for (std::int32_t i = 0; U_SUCCESS(status) && i < set.getRangeCount(); ++i)
        umutablecptrie_setRange(trie, set.getRangeStart(i), set.getRangeEnd(i), kind, &status);
}

} // namespace

std::string serializedTable()
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UMutableCPTrie, TrieCloser> kinds(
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
    // ICU's own sets for its rule that joins Indic conjuncts.
    const std::u16string scripts =
        u"[\\p{Gujr}\\p{sc=Telu}\\p{sc=Mlym}\\p{sc=Orya}\\p{sc=Beng}\\p{sc=Deva}";
    setKind(kinds.get(), u"[[:ExtPict:]&\\p{gcb=Other}]", Pictographic, status);
    setKind(kinds.get(), u"[\\p{gcb=Extend}-\\p{ccc=0}]", LinkingExtend, status);
    setKind(kinds.get(), scripts + u"&\\p{Indic_Syllabic_Category=Virama}&\\p{gcb=Extend}]", Virama,
            status);
    setKind(kinds.get(), scripts + u"&\\p{Indic_Syllabic_Category=Consonant}&\\p{gcb=Other}]",
            LinkingConsonant, status);
    const std::unique_ptr<UCPTrie, TrieCloser> trie(umutablecptrie_buildImmutable(
        kinds.get(), UCPTRIE_TYPE_FAST, UCPTRIE_VALUE_BITS_8, &status));
    if (U_FAILURE(status))
        return {};
    std::string bytes(size_t(ucptrie_toBinary(trie.get(), nullptr, 0, &status)), '\0');
    status = U_ZERO_ERROR;
    ucptrie_toBinary(trie.get(), bytes.data(), std::int32_t(bytes.size()), &status);
    return U_SUCCESS(status) ? bytes : std::string();
}

} // namespace characterbreakskinds
