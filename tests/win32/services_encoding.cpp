/*
 * Tests the platform encoding service's convert, which returns either the converted bytes or
 * nothing. It returns nothing when the input does not decode, when a character has no exact match
 * in the target, or when a charset name is unknown. A table of cases covers charset names,
 * embedded NULs, empty input and malformed bytes, and a loop round-trips every two-byte GBK code
 * through UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/win32/services.h"

namespace sorvane::win32 {
namespace {

struct Conversion {
    const char* what;
    std::string bytes;
    const char* from;
    const char* to;
    // nullopt marks an expected failure, kept apart from an empty string result.
    std::optional<std::string> expected;
    friend void PrintTo(const Conversion& c, std::ostream* os) { *os << c.what; }
};

class Win32EncodingCases : public ::testing::TestWithParam<Conversion> {};

TEST_P(Win32EncodingCases, ConvertsOrGivesNothing) {
    const Conversion& c = GetParam();
    Win32Encoding encoding;
    EXPECT_EQ(encoding.convert(c.bytes, c.from, c.to), c.expected) << c.what;
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Table, Win32EncodingCases,
    ::testing::Values(
        Conversion{"中 from GBK", "\xD6\xD0", "GB2312", "UTF-8", "\xE4\xB8\xAD"},
        Conversion{"中 to GBK", "\xE4\xB8\xAD", "UTF-8", "GBK", "\xD6\xD0"s},
        Conversion{"section name", "快捷键设置", "UTF-8", "CP936",
                   "\xBF\xEC\xBD\xDD\xBC\xFC\xC9\xE8\xD6\xC3"s},
        Conversion{"names ignore case", "\xD5\xE6", "gbk", "utf-8", "真"},
        Conversion{"ASCII passes as it is", "ab 1", "GB2312", "UTF-8", "ab 1"},
        Conversion{"a NUL inside is kept", "a\0b"s, "UTF-8", "GBK", "a\0b"s},
        Conversion{"empty is empty, not nothing", "", "GB2312", "UTF-8", ""},
        Conversion{"a GBK-only character", "\x81\x40", "GBK", "UTF-8", "丂"},
        Conversion{"euro sign is 0x80 in 936", "€", "UTF-8", "GBK", "\x80"s},
        Conversion{"GBK lead byte cut off", "a\xD6", "GB2312", "UTF-8", std::nullopt},
        Conversion{"0xFF is no GBK byte", "\xFF\xFF", "GBK", "UTF-8", std::nullopt},
        Conversion{"UTF-8 cut in half", "\xE4\xB8", "UTF-8", "UTF-8", std::nullopt},
        Conversion{"lone surrogate in UTF-8", "\xED\xA0\x80", "UTF-8", "UTF-8", std::nullopt},
        Conversion{"overlong UTF-8", "\xC0\xAF", "UTF-8", "GBK", std::nullopt},
        Conversion{"emoji not in 936", "a😀", "UTF-8", "GBK", std::nullopt},
        // Best fit would turn it into a plain A: another text, not this one.
        Conversion{"no best-fit look-alike", "À", "UTF-8", "GBK", std::nullopt},
        Conversion{"unknown source name", "abc", "EBCDIC", "UTF-8", std::nullopt},
        Conversion{"unknown target name", "abc", "UTF-8", "Latin-9", std::nullopt}));

TEST(Win32Encoding, AllOfGbkRoundTripsThroughUtf8) {
    Win32Encoding encoding;
    // Every two-byte GBK code that decodes must come back as the same bytes.
    int decoded = 0;
    // Lead bytes 0x81 to 0xFE and trail bytes 0x40 to 0xFE, skipping 0x7F, cover every two-byte
    // code the loop tries; codes that do not decode are passed over, not counted.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
            auto utf8 = encoding.convert(gbk, "GBK", "UTF-8");
            if (!utf8) continue;
            ++decoded;
            // ASSERT stops at the first mismatch and prints the lead and trail bytes in hex.
            ASSERT_EQ(encoding.convert(*utf8, "UTF-8", "GBK"), gbk)
                << std::hex << lead << " " << trail;
        }
    }
    // GBK holds 21,886 characters besides the private-use ones: most decode.
    EXPECT_GT(decoded, 20000);
}

}  // namespace
}  // namespace sorvane::win32
