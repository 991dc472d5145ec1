// Page files decoded into clean UTF-8, and wide strings.
#include "classlib/browser/PageText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PageText, DecodesEveryEncodingIntoCleanUtf8)
{
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::string Expected;
    };
    // Each case pairs raw file bytes with the UTF-8 text expected back. Bytes that do not fit the
    // encoding become replacement characters rather than vanishing.
    const std::vector<TCase> cases = {
        {"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "a", "a"},
        {"UTF-16 LE", std::string("\xFF\xFE" "a\0\xE9\0", 6), "a\xC3\xA9"},
        {"UTF-16 BE with a pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
        {"not UTF-8: Windows-1252", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"declared Windows-1252", "<meta charset=windows-1252>\xC3\xA9", "<meta charset=windows-1252>\xC3\x83\xC2\xA9"},
        {"NUL bytes", std::string("a\0b", 3), "a\xEF\xBF\xBD" "b"},
        {"broken UTF-8 after the mark", "\xEF\xBB\xBF" "a\xC3", "a\xEF\xBF\xBD"},
        // Every byte of an overlong form and of an encoded surrogate is replaced.
        {"overlong and surrogate forms", "\xEF\xBB\xBF\xC0\xAF\xED\xA0\x80",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    // Failures are reported with the case's name.
    for (const TCase& c : cases) EXPECT_EQ(DecodePageText(c.Bytes), c.Expected) << c.Name;
}

TEST(PageText, WideStringsRoundTripAndBrokenPairsAreReplaced)
{
    EXPECT_EQ(WideToUtf8(u"\u00DCber \U0001F600"), "\xC3\x9C" "ber \xF0\x9F\x98\x80");
    // Converting to wide and back must give the same text, including a character outside the
    // 16-bit range.
    EXPECT_EQ(Utf8ToWide("\xC3\x9C" "ber \xF0\x9F\x98\x80"), u"\u00DCber \U0001F600");
    // A high surrogate with no partner becomes one replacement character, and the x after it is
    // kept.
    EXPECT_EQ(WideToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    // All four of <, >, " and & are escaped.
    EXPECT_EQ(EscapeHtml("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

}  // namespace
