// Finding and setting items in INI bytes, including the code page 936 cases
// where a byte-wise parser goes wrong, and files with a byte order mark,
// whose names and values are UTF-8 whatever the file holds.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ini_codec.h"
#include "utf16_file.h"

namespace sorvane::ini {
namespace {

using namespace std::string_literals;

// Code page 936 bytes: 乤 and 丄 end in "a" and "A", 乚 ends in "]".
const std::string kCharTrailLowerA = "\x81\x61";
const std::string kCharTrailUpperA = "\x81\x41";
const std::string kCharTrailBracket = "\x81\x5D";
const std::string kZhen = "\xD5\xE6";   // 真

// The tests below show that a file starting with these three bytes is read as UTF-8, and that
// names and values given to it must be UTF-8.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

using testing::utf16be;
using testing::utf16le;

// An expected value of nullopt means the section or key is not found.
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

// The cases pin these rules. Names match case-insensitively and trimmed. Values are trimmed, and
// one matching pair of quotes is removed. The first matching section is the only one searched, and
// its first key wins. Comments, lines without "=" and text before any header are ignored. Unmarked
// files are scanned in code page 936 characters, and files with a mark are decoded first.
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
        FindCase{"GbkValue", "[a]\r\nk=" + kZhen + "\r\n", "a", "k", kZhen},
        // The last byte of 置 in UTF-8 is a code page 936 lead byte: read as
        // code page 936 it would take the "]" or the "a" after it.
        FindCase{"Utf8NameEndingInLeadByteBeforeBracket",
                 kUtf8Mark + "[快捷键设置]\r\n功能键=1\r\n", "快捷键设置", "功能键", "1"s},
        FindCase{"Utf8NameEndingInLeadByteBeforeEquals", kUtf8Mark + "[操作]\r\n是否置顶=真\r\n",
                 "操作", "是否置顶", "真"s},
        FindCase{"Utf8LetterAfterChineseFolded", kUtf8Mark + "[置]\r\n置a=1\r\n", "置", "置A",
                 "1"s},
        FindCase{"Utf16Le", utf16le(u"[操作]\r\n是否置顶=真\r\n"), "操作", "是否置顶", "真"s},
        FindCase{"Utf16Be", utf16be(u"[操作]\n是否置顶 = \"真\"\n"), "操作", "是否置顶", "真"s},
        FindCase{"Utf16SurrogatePair", utf16le(u"[a]\r\nk=😀\r\n"), "a", "k", "😀"s},
        FindCase{"Utf16NulKept", utf16le(u"[a]\r\nk=x\0y\r\n"s), "a", "k", "x\0y"s},
        FindCase{"Utf16MarkOnly", utf16be(u""), "a", "k", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// expected holds the whole file as set_item must return it.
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
    // An optional compared with a string is equal only when it holds that string, so a refusal
    // fails every case here.
    EXPECT_EQ(set_item(c.file, c.section, c.key, c.value), c.expected);
}

// A new key goes after the last non-blank line of its section, so blank lines before the next
// header stay between the sections. A new section uses the file's line break, CRLF for an empty
// file, and a missing final line break is added before anything is appended. A replacement keeps
// the key's spelling and leading blanks but drops the blanks around the old value.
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
        // Each encoding keeps its mark and takes the item in its own form.
        SetCase{"Utf8MarkKept", kUtf8Mark + "[操作]\r\n是否置顶=真\r\n", "操作", "是否置顶", "假",
                kUtf8Mark + "[操作]\r\n是否置顶=假\r\n"},
        SetCase{"Utf8MarkOnlyFile", kUtf8Mark, "a", "k", "v", kUtf8Mark + "[a]\r\nk=v\r\n"},
        SetCase{"Utf8KeyIntoSectionEndingInLeadByte", kUtf8Mark + "[快捷键设置]\r\n功能键=1\r\n",
                "快捷键设置", "键代码", "116",
                kUtf8Mark + "[快捷键设置]\r\n功能键=1\r\n键代码=116\r\n"},
        SetCase{"Utf16LeMarkKept", utf16le(u"; 注\r\n[操作]\r\n是否置顶=真\r\n"), "操作",
                "是否置顶", "假", utf16le(u"; 注\r\n[操作]\r\n是否置顶=假\r\n")},
        SetCase{"Utf16BeNewSection", utf16be(u"[操作]\n是否置顶=真\n"), "快捷键设置", "功能键",
                "", utf16be(u"[操作]\n是否置顶=真\n[快捷键设置]\n功能键=\n")},
        SetCase{"Utf16MarkOnlyFile", utf16le(u""), "a", "k", "v", utf16le(u"[a]\r\nk=v\r\n")},
        SetCase{"Utf16SurrogatePairsKeptAndWritten", utf16be(u"[a]\r\n😀=1\r\nk=2\r\n"), "a",
                "k", "𠀀", utf16be(u"[a]\r\n😀=1\r\nk=𠀀\r\n")},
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

// file defaults to a small unmarked file, and cases about marked files override it.
struct RefusedCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    std::string file = "[a]\r\nk=1\r\n";
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class SetItemRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Each of these would be written so that it reads back as something else.
TEST_P(SetItemRefusedTest, Refuses) {
    const RefusedCase& c = GetParam();
    // A refusal returns nullopt instead of a partially written file.
    EXPECT_EQ(set_item(c.file, c.section, c.key, c.value), std::nullopt);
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
                      RefusedCase{"KeyEndsInLoneLeadByte", "a", "k\xD5", "v"},
                      // A marked file takes UTF-8 only, or it would hold two encodings.
                      RefusedCase{"GbkValueIntoUtf8File", "a", "k", kZhen,
                                  kUtf8Mark + "[a]\r\nk=1\r\n"},
                      RefusedCase{"GbkSectionIntoUtf16File", kZhen, "k", "v",
                                  utf16le(u"[a]\r\nk=1\r\n")},
                      RefusedCase{"CutUtf8KeyIntoUtf16File", "a", "k\xE4\xB8", "v",
                                  utf16be(u"[a]\r\nk=1\r\n")},
                      RefusedCase{"LineBreakIntoUtf16File", "a", "k", "1\r\n[b]",
                                  utf16le(u"[a]\r\nk=1\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever is written reads back the same, and the other items keep theirs:
// code page 936 values into files without a mark, UTF-8 values into marked
// files of each encoding.
TEST(IniCodecTest, EveryValueReadsBackAndOthersStay) {
    // files share an encoding family, and values holds extra values valid only in that family.
    struct Group {
        std::vector<std::string> files;
        std::vector<std::string> values;
    };
    // Each of these values would be trimmed, unquoted or read as a comment if written bare, so the
    // write must quote it for it to read back the same.
    const std::vector<std::string> shared_values = {"", "4", "x=y", " lead", "trail\t", "\"q\"",
                                                    "'", "\"", ";v"};
    // The first group holds unmarked files and takes code page 936 values. The second group holds
    // UTF-8 and UTF-16 files with a mark and takes UTF-8 values, including a four-byte emoji and 置
    // before "]" or "=".
    const std::vector<Group> groups = {
        {{"", "[a]\r\nk=old\r\nother=1\r\n\r\n[b]\r\nk=2\r\n", "[b]\nk=2\n[a]\nother=1\n",
          "[a]\r\nother=1"},
         {kZhen, kCharTrailUpperA + "]"}},
        {{kUtf8Mark, kUtf8Mark + "[b]\r\nk=2\r\n[a]\r\nother=1\r\n",
          utf16le(u"[b]\r\nk=2\r\n[a]\r\nother=置"), utf16be(u"[a]\nother=1\n\n[b]\nk=2\n")},
         {"真", "置]", "置=", "😀"}},
    };
    for (const auto& group : groups) {
        for (const auto& file : group.files) {
            // These values are read once from the untouched file, and every write must leave them
            // as they were.
            auto before_b = find_item(file, "b", "k");
            auto before_other = find_item(file, "a", "other");
            std::vector<std::string> values = shared_values;
            values.insert(values.end(), group.values.begin(), group.values.end());
            for (const auto& value : values) {
                SCOPED_TRACE("file \"" + file + "\", value \"" + value + "\"");
                // Each value is written into the original file, not into the result of the
                // previous write.
                auto written = set_item(file, "a", "k", value);
                ASSERT_TRUE(written.has_value());
                // Writing must never change the file's encoding.
                EXPECT_EQ(encoding_of(*written), encoding_of(file));
                EXPECT_EQ(find_item(*written, "a", "k"), value);
                EXPECT_EQ(find_item(*written, "b", "k"), before_b);
                EXPECT_EQ(find_item(*written, "a", "other"), before_other);
            }
        }
    }
}

// text_encoding names the encoding that names and values are exchanged in. For UTF-16 files it is
// "UTF-8", while encoding_of reports the bytes on disk.
struct EncodingCase {
    const char* name;
    std::string file;
    FileEncoding encoding;
    const char* text_encoding;
    friend void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }
};

class EncodingOfTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingOfTest, ToldByTheMark) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(encoding_of(c.file), c.encoding);
    EXPECT_EQ(text_encoding(c.file), c.text_encoding);
}

// Only a complete mark counts. Two of the three UTF-8 mark bytes, or one byte of a UTF-16 mark,
// fall back to GBK, and so does UTF-8 text without a mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingOfTest,
    ::testing::Values(EncodingCase{"Empty", "", FileEncoding::gbk, "GBK"},
                      EncodingCase{"NoMark", "[a]\r\n", FileEncoding::gbk, "GBK"},
                      EncodingCase{"Utf8WithoutMarkIsGbk", "[操作]", FileEncoding::gbk, "GBK"},
                      EncodingCase{"Utf8Mark", kUtf8Mark + "[a]", FileEncoding::utf8, "UTF-8"},
                      EncodingCase{"CutUtf8Mark", "\xEF\xBB[a]", FileEncoding::gbk, "GBK"},
                      EncodingCase{"Utf16Le", "\xFF\xFE", FileEncoding::utf16le, "UTF-8"},
                      EncodingCase{"Utf16Be", "\xFE\xFF[", FileEncoding::utf16be, "UTF-8"},
                      EncodingCase{"OneByteOfAMark", "\xFF", FileEncoding::gbk, "GBK"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
    const char* name;
    std::string file;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

// A marked file whose text is not valid in its encoding is neither read nor
// written: a write would have to drop or replace what it cannot decode.
TEST_P(UnreadableFileTest, IsNeitherReadNorWritten) {
    // The file is refused three ways: reading an existing key, replacing it, and adding a new
    // section all return nullopt.
    const UnreadableCase& c = GetParam();
    EXPECT_EQ(find_item(c.file, "a", "k"), std::nullopt);
    EXPECT_EQ(set_item(c.file, "a", "k", "v"), std::nullopt);
    EXPECT_EQ(set_item(c.file, "b", "j", "v"), std::nullopt);
}

// This valid UTF-16LE file has the broken tails of the cases below appended to it.
const std::string kUtf16LeItem = utf16le(u"[a]\r\nk=1\r\n");

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"Utf16LeOddLength", kUtf16LeItem + "\x0A"},
        UnreadableCase{"Utf16BeOddLength", utf16be(u"[a]\nk=1\n") + "\x00"s},
        UnreadableCase{"Utf16HighSurrogateAtEnd", kUtf16LeItem + "\x3D\xD8"},
        UnreadableCase{"Utf16HighSurrogateBeforeLetter", kUtf16LeItem + "\x3D\xD8" "a\x00"},
        UnreadableCase{"Utf16LowSurrogateAlone", kUtf16LeItem + "\x00\xDC"s},
        UnreadableCase{"Utf16BeLowSurrogateFirst", utf16be(u"[a]\nk=1\n") + "\xDE\x00\xD8\x3D"},
        // What a code page 936 write once left behind a UTF-8 mark.
        UnreadableCase{"Utf8MarkBeforeGbk", kUtf8Mark + "[a]\r\nk=1\r\n[b]\r\nj=" + kZhen},
        UnreadableCase{"Utf8Overlong", kUtf8Mark + "[a]\r\nk=\xC0\xAF\r\n"},
        UnreadableCase{"Utf8Surrogate", kUtf8Mark + "[a]\r\nk=\xED\xA0\x80\r\n"},
        UnreadableCase{"Utf8PastLastCodePoint", kUtf8Mark + "[a]\r\nk=\xF4\x90\x80\x80\r\n"},
        UnreadableCase{"Utf8CutAtEnd", kUtf8Mark + "[a]\r\nk=\xE4\xB8"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit counts the file's bytes: a UTF-16 file of Chinese text at the
// limit is half again as long in UTF-8 and still read and written.
TEST(IniCodecTest, SizeLimit) {
    // The padding makes one long ";" line after the item, which the parser reads as a comment, up
    // to exactly kSizeLimit bytes.
    std::string gbk_at_limit = "[a]\r\nk=1\r\n";
    gbk_at_limit.resize(kSizeLimit, ';');
    std::u16string chinese = u"[a]\r\nk=1\r\n;";
    // This gives kSizeLimit / 2 - 1 code units of two bytes each. utf16le adds the two-byte mark,
    // which the size assert on the next lines confirms, making exactly kSizeLimit bytes.
    chinese.resize(kSizeLimit / 2 - 1, u'中');
    const std::string padding_unit[] = {";", "\x2D\x4E"};   // ";", and 中 in UTF-16LE
    const std::string files_at_limit[] = {gbk_at_limit, utf16le(chinese)};
    for (int i = 0; i < 2; ++i) {
        const std::string& at_limit = files_at_limit[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(at_limit.size(), kSizeLimit);
        EXPECT_EQ(find_item(at_limit, "a", "k"), "1");
        // Replacing a value with one of the same length keeps it at the limit.
        EXPECT_TRUE(set_item(at_limit, "a", "k", "2").has_value());
        EXPECT_EQ(set_item(at_limit, "a", "k", "22"), std::nullopt);
        EXPECT_EQ(set_item(at_limit, "b", "k", "2"), std::nullopt);

        // One more padding unit, one byte or two, puts the file just past the limit, and then
        // neither reading nor writing is done.
        std::string over = at_limit + padding_unit[i];
        EXPECT_EQ(find_item(over, "a", "k"), std::nullopt);
        EXPECT_EQ(set_item(over, "a", "k", "1"), std::nullopt);
    }
}

// Many short lines near the size limit: a pass that rescans or copies per
// line would not finish in time.
TEST(IniCodecTest, LargeFileOfShortLines) {
    std::string file;
    // Every 50th line is a new section header "[sN]". The loop stops once the file is within 100
    // bytes of the limit.
    for (int i = 0; file.size() < kSizeLimit - 100; ++i) {
        file += (i % 50 == 0) ? "[s" + std::to_string(i) + "]\n" : "k=" + std::to_string(i) + "\n";
    }
    // The target section comes last, so both the lookup and the write must scan the whole file.
    file += "[target]\nk=1\n";
    ASSERT_LE(file.size(), kSizeLimit);
    EXPECT_EQ(find_item(file, "target", "k"), "1");
    auto written = set_item(file, "target", "k", "2");
    ASSERT_TRUE(written.has_value());
    // Only the last value changes. substr drops the final "1\n", two bytes, and "2\n" takes its
    // place.
    EXPECT_EQ(*written, file.substr(0, file.size() - 2) + "2\n");
    // A key absent from the last section is not found, even after scanning every earlier line.
    EXPECT_EQ(find_item(file, "target", "missing"), std::nullopt);
}

}  // namespace
}  // namespace sorvane::ini
