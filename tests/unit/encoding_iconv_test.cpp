// Conversions between UTF-8 and code page 936 through iconv.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/posix/iconv_encoding.h"

namespace sorvane {
namespace {

// An expected value of nullopt means convert must refuse the whole input rather than return part
// of it.
struct Conversion {
    const char* name;
    std::string input;
    const char* from;
    const char* to;
    std::optional<std::string> expected;
    // Makes gtest print only the case name instead of the raw bytes of the input.
    friend void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name; }
};

class IconvConversionTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(IconvConversionTest, ConvertsOrRefusesWhole) {
    const Conversion& c = GetParam();
    IconvEncoding encoding;
    // convert returns an optional, so success and refusal are checked by the same comparison.
    EXPECT_EQ(encoding.convert(c.input, c.from, c.to), c.expected);
}

using namespace std::string_literals;

// The s suffix on some literals keeps embedded NUL bytes, which a plain const char* would cut off.
// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconvConversionTest,
    ::testing::Values(
        Conversion{"ZhongToGbk", "中", "UTF-8", "GBK", "\xD6\xD0"s},
        Conversion{"ZhongFromGbk", "\xD6\xD0", "GBK", "UTF-8", "中"s},
        Conversion{"ZhongFromGb2312", "\xD6\xD0", "GB2312", "UTF-8", "中"s},
        Conversion{"ZhongToCp936", "中", "UTF-8", "CP936", "\xD6\xD0"s},
        Conversion{"NamesIgnoreCase", "中", "utf-8", "gbk", "\xD6\xD0"s},
        Conversion{"AsciiAndNulPassThrough", "a=1\0b"s, "UTF-8", "GBK", "a=1\0b"s},
        Conversion{"Empty", "", "GBK", "UTF-8", ""s},
        // 丄 is in GBK but not in GB2312.
        Conversion{"GbkOnlyToGbk", "丄", "UTF-8", "GBK", "\x81\x41"s},
        Conversion{"GbkOnlyNotInGb2312", "丄", "UTF-8", "GB2312", std::nullopt},
        Conversion{"GbkOnlyBytesNotGb2312", "\x81\x41", "GB2312", "UTF-8", std::nullopt},
        Conversion{"EuroNotInGb2312", "€", "UTF-8", "GB2312", std::nullopt},
        Conversion{"EmojiNotInGbk", "键😀", "UTF-8", "GBK", std::nullopt},
        // A character cut in half, at the end or in the middle, refuses the
        // whole text instead of giving the part before it.
        Conversion{"GbkCutAtEnd", "\xD6\xD0\xD6", "GBK", "UTF-8", std::nullopt},
        Conversion{"GbkLeadBeforeAscii", "ab\xD6\x0D" "cd", "GBK", "UTF-8", std::nullopt},
        Conversion{"Utf8CutAtEnd", "ab\xE4\xB8", "UTF-8", "GBK", std::nullopt},
        Conversion{"Utf8StrayByte", "ab\xFF" "cd", "UTF-8", "GBK", std::nullopt},
        Conversion{"Utf8Overlong", "\xC0\xAF", "UTF-8", "GBK", std::nullopt},
        Conversion{"Utf8Surrogate", "\xED\xA0\x80", "UTF-8", "UTF-8", std::nullopt},
        Conversion{"UnknownSource", "abc", "ISO-8859-1", "UTF-8", std::nullopt},
        Conversion{"UnknownTarget", "abc", "UTF-8", "UTF-16", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The test builds 20000 pieces, every third one "快捷键设置" and the rest "a中=". The GBK form must be
// shorter, since each of these Chinese characters takes two bytes there against three in UTF-8.
// Converting it back must give the original text exactly.
TEST(IconvEncodingTest, LongTextRoundTripsThroughGbk) {
    IconvEncoding encoding;
    std::string text;
    for (int i = 0; i < 20000; ++i) text += i % 3 == 0 ? "快捷键设置" : "a中=";
    auto gbk = encoding.convert(text, "UTF-8", "GBK");
    ASSERT_TRUE(gbk.has_value());
    EXPECT_LT(gbk->size(), text.size());
    EXPECT_EQ(encoding.convert(*gbk, "GBK", "UTF-8"), text);
}

}  // namespace
}  // namespace sorvane
