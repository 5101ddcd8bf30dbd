// Finding and setting items in INI bytes, including the code page 936 cases
// where a byte-wise parser goes wrong.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ini_codec.h"

namespace sorvane::ini {
namespace {

using namespace std::string_literals;

// Code page 936 bytes: 乤 and 丄 end in "a" and "A", 乚 ends in "]".
const std::string kCharTrailLowerA = "\x81\x61";
const std::string kCharTrailUpperA = "\x81\x41";
const std::string kCharTrailBracket = "\x81\x5D";
const std::string kZhen = "\xD5\xE6";   // 真

struct FindCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

class FindItemTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindItemTest, Finds) {
    const FindCase& c = GetParam();
    EXPECT_EQ(find_item(c.file, c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindItemTest,
    ::testing::Values(
        FindCase{"Crlf", "[a]\r\nk=v\r\n", "a", "k", "v"s},
        FindCase{"Lf", "[a]\nk=v\n", "a", "k", "v"s},
        FindCase{"NoFinalNewline", "[a]\r\nk=v", "a", "k", "v"s},
        FindCase{"CaseInsensitiveNames", "[SeC]\r\nKeY=v\r\n", "sEc", "kEy", "v"s},
        FindCase{"BlanksAroundNamesAndValue", "  [ a b ]  \r\n\t k \t=  v v \t\r\n", " a b", "k ",
                 "v v"s},
        FindCase{"DoubleQuotesTakenOff", "[a]\nk= \" v \" \n", "a", "k", " v "s},
        FindCase{"SingleQuotesTakenOff", "[a]\nk='v'\n", "a", "k", "v"s},
        FindCase{"UnmatchedQuoteKept", "[a]\nk=\"v'\n", "a", "k", "\"v'"s},
        FindCase{"LoneQuoteKept", "[a]\nk=\"\n", "a", "k", "\""s},
        FindCase{"EmptyValue", "[a]\nk=\n", "a", "k", ""s},
        FindCase{"EqualsInValue", "[a]\nk=x=y\n", "a", "k", "x=y"s},
        FindCase{"FirstKeyWins", "[a]\nk=1\nk=2\n", "a", "k", "1"s},
        FindCase{"FirstSectionWins", "[a]\nk=1\n[a]\nk=2\n", "a", "k", "1"s},
        FindCase{"OnlyFirstSectionSearched", "[a]\nx=1\n[a]\nk=2\n", "a", "k", std::nullopt},
        FindCase{"KeyOfOtherSection", "[b]\nk=1\n[a]\nx=2\n", "a", "k", std::nullopt},
        FindCase{"KeyBeforeAnySection", "k=1\n[a]\n", "a", "k", std::nullopt},
        FindCase{"MissingSection", "[b]\nk=1\n", "a", "k", std::nullopt},
        FindCase{"EmptyFile", "", "a", "k", std::nullopt},
        FindCase{"EmptyNames", "[]\n=1\n", "", "", std::nullopt},
        FindCase{"LineWithoutEqualsSkipped", "[a]\nk\nk=2\n", "a", "k", "2"s},
        FindCase{"CommentIsNoKey", "[a]\n;k=1\nk=2\n", "a", "k", "2"s},
        FindCase{"TextAfterHeader", "[a] ; note\nk=1\n", "a", "k", "1"s},
        FindCase{"UnclosedHeaderIsNoSection", "[a]\nk=1\n[b\nk=2\n", "a", "k", "1"s},
        FindCase{"BomBeforeFirstHeader", "\xEF\xBB\xBF[a]\r\nk=v\r\n", "a", "k", "v"s},
        FindCase{"NulInOtherLine", "[a]\r\nk=v\0w\r\nj=x\r\n"s, "a", "j", "x"s},
        FindCase{"NulInValue", "[a]\r\nk=v\0w\r\n"s, "a", "k", "v\0w"s},
        FindCase{"LoneCrInsideLine", "[a]\rk=1\r\nk=2\r\n", "a", "k", "2"s},
        // A naive fold turns the trail byte "a" into "A" and takes the first line.
        FindCase{"TrailLetterNotFolded", "[s]\r\n" + kCharTrailLowerA + "=wrong\r\n" +
                     kCharTrailUpperA + "=right\r\n", "s", kCharTrailUpperA, "right"s},
        FindCase{"TrailLetterExactMatch", "[s]\r\n" + kCharTrailLowerA + "=wrong\r\n" +
                     kCharTrailUpperA + "=right\r\n", "s", kCharTrailLowerA, "wrong"s},
        FindCase{"AsciiFoldedBesideChinese", "[s]\r\n" + kZhen + "KEY=1\r\n", "s", kZhen + "key",
                 "1"s},
        // The "]" inside a character does not end the section name.
        FindCase{"TrailBracketInSectionName", "[" + kCharTrailBracket + "x]\r\nk=1\r\n",
                 kCharTrailBracket + "x", "k", "1"s},
        FindCase{"LeadByteAtEndOfFile", "[a]\r\nk=\xFE", "a", "k", "\xFE"s},
        FindCase{"LeadByteBeforeLineBreak", "[a]\r\nk=\xFE\r\nj=2\r\n", "a", "j", "2"s},
        FindCase{"GbkValue", "[a]\r\nk=" + kZhen + "\r\n", "a", "k", kZhen}),
    [](const auto& info) { return std::string(info.param.name); });

struct SetCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::string value;
    std::string expected;
    friend void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }
};

class SetItemTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetItemTest, Sets) {
    const SetCase& c = GetParam();
    EXPECT_EQ(set_item(c.file, c.section, c.key, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetItemTest,
    ::testing::Values(
        SetCase{"NewFileUsesCrlf", "", "a", "k", "v", "[a]\r\nk=v\r\n"},
        SetCase{"ReplacesValueOnly", "; c\r\n[a]\r\nk=old\r\nj=1\r\n", "a", "k", "v",
                "; c\r\n[a]\r\nk=v\r\nj=1\r\n"},
        SetCase{"KeepsKeySpelling", "[A]\r\n  K =  old  \r\n", "a", "k", "v", "[A]\r\n  K =v\r\n"},
        SetCase{"EmptyValue", "[a]\nk=1\n", "a", "k", "", "[a]\nk=\n"},
        SetCase{"KeyBeforeTrailingBlankLines", "[a]\nx=1\n\n\n[b]\ny=2\n", "a", "k", "v",
                "[a]\nx=1\nk=v\n\n\n[b]\ny=2\n"},
        SetCase{"KeyAfterCommentClosingSection", "[a]\nx=1\n; end\n\n[b]\n", "a", "k", "v",
                "[a]\nx=1\n; end\nk=v\n\n[b]\n"},
        SetCase{"KeyIntoEmptySection", "[a]\r\n\r\n[b]\r\n", "a", "k", "v",
                "[a]\r\nk=v\r\n\r\n[b]\r\n"},
        SetCase{"SectionAppendedLf", "[b]\ny=2\n", "a", "k", "v", "[b]\ny=2\n[a]\nk=v\n"},
        SetCase{"SectionAfterMissingNewline", "[b]\r\ny=2", "a", "k", "v",
                "[b]\r\ny=2\r\n[a]\r\nk=v\r\n"},
        SetCase{"KeyAfterMissingNewline", "[a]\r\nx=1", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n"},
        SetCase{"KeyAfterBareHeader", "[a]", "a", "k", "v", "[a]\r\nk=v\r\n"},
        SetCase{"ValueWithoutNewlineReplaced", "[a]\r\nk=1", "a", "k", "22", "[a]\r\nk=22"},
        SetCase{"BomKept", "\xEF\xBB\xBF[a]\r\nk=1\r\n", "a", "k", "v",
                "\xEF\xBB\xBF[a]\r\nk=v\r\n"},
        SetCase{"BomOnlyFile", "\xEF\xBB\xBF", "a", "k", "v", "\xEF\xBB\xBF[a]\r\nk=v\r\n"},
        SetCase{"FirstOfDuplicateSections", "[a]\nk=1\n[a]\nk=2\n", "a", "k", "v",
                "[a]\nk=v\n[a]\nk=2\n"},
        SetCase{"NulAndStrayBytesKept", "[a]\n\0\xFF\x81\n;\xD5\nk=1\n"s, "a", "k", "v",
                "[a]\n\0\xFF\x81\n;\xD5\nk=v\n"s},
        SetCase{"NamesWrittenTrimmed", "", " a ", " k ", "v", "[a]\r\nk=v\r\n"},
        // Values a reader would trim or unquote are stored inside quotes.
        SetCase{"BlankEndsQuoted", "", "a", "k", " v ", "[a]\r\nk=\" v \"\r\n"},
        SetCase{"QuotedValueQuotedAgain", "", "a", "k", "'v'", "[a]\r\nk=\"'v'\"\r\n"},
        SetCase{"TrailLetterKeyNotConfused", "[s]\r\n" + kCharTrailLowerA + "=1\r\n", "s",
                kCharTrailUpperA, "2",
                "[s]\r\n" + kCharTrailLowerA + "=1\r\n" + kCharTrailUpperA + "=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class SetItemRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Each of these would be written so that it reads back as something else.
TEST_P(SetItemRefusedTest, Refuses) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(set_item("[a]\r\nk=1\r\n", c.section, c.key, c.value), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetItemRefusedTest,
    ::testing::Values(RefusedCase{"LfInValue", "a", "k", "x\ny"},
                      RefusedCase{"CrInValue", "a", "k", "x\ry"},
                      RefusedCase{"NulInValue", "a", "k", "x\0y"s},
                      RefusedCase{"EqualsInKey", "a", "k=x", "v"},
                      RefusedCase{"KeyLikeHeader", "a", "[k]", "v"},
                      RefusedCase{"EmptyKey", "a", " ", "v"},
                      RefusedCase{"LineBreakInKey", "a", "k\nj", "v"},
                      RefusedCase{"BracketInSection", "a]b", "k", "v"},
                      RefusedCase{"EmptySection", "", "k", "v"},
                      RefusedCase{"LineBreakInSection", "a\r\nb", "k", "v"},
                      // The lead byte would take the "]" or "=" after it as its trail.
                      RefusedCase{"SectionEndsInLoneLeadByte", "a\x81", "k", "v"},
                      RefusedCase{"KeyEndsInLoneLeadByte", "a", "k\xD5", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever is written reads back the same, and the other items keep theirs.
TEST(IniCodecTest, EveryValueReadsBackAndOthersStay) {
    const std::vector<std::string> files = {
        "",
        "[a]\r\nk=old\r\nother=1\r\n\r\n[b]\r\nk=2\r\n",
        "[b]\nk=2\n[a]\nother=1\n",
        "[a]\r\nother=1",
        "\xEF\xBB\xBF[b]\r\nk=2\r\n[a]\r\nother=1\r\n",
    };
    const std::vector<std::string> values = {"", "4", "x=y", " lead", "trail\t", "\"q\"", "'",
                                             "\"", kZhen, kCharTrailUpperA + "]", ";v"};
    for (const auto& file : files) {
        auto before_b = find_item(file, "b", "k");
        auto before_other = find_item(file, "a", "other");
        for (const auto& value : values) {
            SCOPED_TRACE("file \"" + file + "\", value \"" + value + "\"");
            auto written = set_item(file, "a", "k", value);
            ASSERT_TRUE(written.has_value());
            EXPECT_EQ(find_item(*written, "a", "k"), value);
            EXPECT_EQ(find_item(*written, "b", "k"), before_b);
            EXPECT_EQ(find_item(*written, "a", "other"), before_other);
        }
    }
}

TEST(IniCodecTest, SizeLimit) {
    std::string at_limit = "[a]\r\nk=1\r\n";
    at_limit.resize(kSizeLimit, ';');
    EXPECT_EQ(find_item(at_limit, "a", "k"), "1");
    // Replacing a value with one of the same length keeps it at the limit.
    EXPECT_TRUE(set_item(at_limit, "a", "k", "2").has_value());
    EXPECT_EQ(set_item(at_limit, "a", "k", "22"), std::nullopt);
    EXPECT_EQ(set_item(at_limit, "b", "k", "2"), std::nullopt);

    std::string over = at_limit + ";";
    EXPECT_EQ(find_item(over, "a", "k"), std::nullopt);
    EXPECT_EQ(set_item(over, "a", "k", "1"), std::nullopt);
}

// Many short lines near the size limit: a pass that rescans or copies per
// line would not finish in time.
TEST(IniCodecTest, LargeFileOfShortLines) {
    std::string file;
    for (int i = 0; file.size() < kSizeLimit - 100; ++i) {
        file += (i % 50 == 0) ? "[s" + std::to_string(i) + "]\n" : "k=" + std::to_string(i) + "\n";
    }
    file += "[target]\nk=1\n";
    ASSERT_LE(file.size(), kSizeLimit);
    EXPECT_EQ(find_item(file, "target", "k"), "1");
    auto written = set_item(file, "target", "k", "2");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, file.substr(0, file.size() - 2) + "2\n");
    EXPECT_EQ(find_item(file, "target", "missing"), std::nullopt);
}

}  // namespace
}  // namespace sorvane::ini
