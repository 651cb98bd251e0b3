/*
 * Converts text between UTF-8 and wide strings in both directions, and checks that damaged input
 * is decoded leniently, reported as not valid, and kept from the toolkit.
 */
#include "platform/WideText.h"

#include "platform/Gdiplus.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(WideText, EveryLengthOfSequenceGoesBothWays) {
    // Covers sequences of one to four bytes, with the limits between them: U+007F is the last of
    // one byte, U+07FF of two.
    const std::wstring wide = L"a\x7F\u0080\u07FF\u0800\uFFFD\U00010000\U0010FFFF";
    const std::string bytes = "a\x7F\u0080\u07FF\u0800\uFFFD\U00010000\U0010FFFF";
    EXPECT_EQ(utf8(wide), bytes);
    EXPECT_EQ(wideText(bytes), wide);
    EXPECT_TRUE(validUtf8(bytes));
}

TEST(WideText, DamagedTextDecodesLenientlyButIsNotValid) {
    // Decoding joins whatever bits are there: E2 gives 2 and 82 gives 2, so 2 * 64 + 2 is 0x82.
    const std::pair<std::string, std::wstring> cases[] = {
        {"\xA9!", L"\xA9!"},               // a stray continuation byte
        {"\xE2\x82!", L"\x82!"},           // cut by the next character
        {"\xC3", L"\x03"},                 // cut by the end
        {"\xC0\xAF", L"/"},                // overlong
        {"\xED\xA0\x80", L"\xD800"},       // a surrogate
        {"\xF7\xBF\xBF\xBF", L"\x1FFFFF"}, // beyond Unicode
    };
    for (const auto& [bytes, wide] : cases) {
        EXPECT_EQ(wideText(bytes), wide);
        EXPECT_FALSE(validUtf8(bytes)) << testing::PrintToString(bytes);
    }
}

TEST(WideText, TheToolkitGetsValidTextOrNone) {
    // The view spans all 8 characters, but the text ends at the NUL.
    EXPECT_EQ(Gdiplus::nsText(std::wstring_view(L"Süß\0rest", 8)), "Süß");
    EXPECT_EQ(Gdiplus::nsText(L"x\xD800y"), "");
}

} // namespace
