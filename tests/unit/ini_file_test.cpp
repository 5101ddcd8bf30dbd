// INI items on disk: UTF-8 in the program, code page 936 in a file without
// a byte order mark and the marked encoding in one with, and every character
// the program did not set left as it was.
#include <gtest/gtest.h>

#include <iconv.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "utf16_file.h"
#include "platform/ini_file.h"
#include "platform/posix/iconv_encoding.h"

namespace sorvane {
namespace {

namespace fs = std::filesystem;
using testing::utf16be;
using testing::utf16le;

// All fixtures live in the ini subfolder of the SORVANE_TEST_DATA root; read tests use them in
// place, write tests use copies.
const fs::path kFixtures = fs::path(SORVANE_TEST_DATA) / "ini";

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Straight through glibc, not through the code under test.
std::string iconv_to(const char* to, const std::string& utf8) {
    // iconv_open returns (iconv_t)-1 when the conversion is unknown. EXPECT lets the test go on
    // and fail later, rather than stop here.
    iconv_t cd = ::iconv_open(to, "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // Four output bytes per input byte always suffice for the targets used. For example, "=" takes
    // 1 byte in UTF-8 and 2 in UTF-16, and a 4-byte UTF-8 emoji becomes a 4-byte surrogate pair.
    // Code page 936 and UTF-8 never need more bytes than the UTF-8 input.
    std::string out(utf8.size() * 4, '\0');
    // iconv takes a non-const char** for its input even though it only reads through it.
    char* in = const_cast<char*>(utf8.data());
    char* at = out.data();
    std::size_t in_left = utf8.size(), out_left = out.size();
    // A failed conversion returns (size_t)-1; the input text goes into the failure message.
    EXPECT_NE(::iconv(cd, &in, &in_left, &at, &out_left), static_cast<std::size_t>(-1)) << utf8;
    ::iconv_close(cd);
    // out_left counts the unused bytes, so this trims the buffer to exactly the converted output.
    out.resize(out.size() - out_left);
    return out;
}

// Code page 936 bytes via glibc's GBK converter, used to build expected file contents.
std::string gbk(const std::string& utf8) { return iconv_to("GBK", utf8); }

class IniFileTest : public testing::ScratchFolderTest {
protected:

    // A fixture copied into a folder of the test's own, under its usual name.
    std::string copy_fixture(const std::string& name) {
        // copy_file throws if Setup.ini already exists, so each test copies at most one fixture
        // into its fresh folder.
        fs::copy_file(kFixtures / name, folder_ / "Setup.ini");
        return (folder_ / "Setup.ini").string();
    }
    std::string setup_path() const { return (folder_ / "Setup.ini").string(); }

    // The one encoding object passed to every read and write in these tests.
    IconvEncoding encoding_;
};

// Guards the fixtures themselves: if they were saved as UTF-8, the other tests could pass without
// testing code page 936.
TEST_F(IniFileTest, FixturesAreCodePage936) {
    // 快捷键设置 and 真 in code page 936, as earlier installations wrote them.
    const std::string section = "[\xBF\xEC\xBD\xDD\xBC\xFC\xC9\xE8\xD6\xC3]\r\n";
    EXPECT_NE(contents(kFixtures / "windows_crlf.ini").find(section), std::string::npos);
    // The LF fixture's lines end in a bare \n, with no \r before it.
    EXPECT_NE(contents(kFixtures / "unix_lf.ini").find("=\xD5\xE6\n"), std::string::npos);
}

struct ReadCase {
    const char* name;
    const char* fixture;
    const char* section;
    const char* key;
    const char* expected;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class IniFileReadTest : public IniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniFileReadTest, ReadsItem) {
    const ReadCase& c = GetParam();
    std::string path = (kFixtures / c.fixture).string();
    EXPECT_EQ(read_ini_item(encoding_, path, c.section, c.key), c.expected);
}

// A key present only in another section, a missing section and a missing file all read as an empty
// string, so lookups stay within the named section.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, IniFileReadTest,
    ::testing::Values(
        ReadCase{"HotkeyModifier", "windows_crlf.ini", "快捷键设置", "功能键", "4"},
        ReadCase{"HotkeyKeyCode", "windows_crlf.ini", "快捷键设置", "键代码", "87"},
        ReadCase{"AlwaysOnTop", "windows_crlf.ini", "操作", "是否置顶", "假"},
        ReadCase{"OtherToolsItem", "windows_crlf.ini", "其他工具", "备注", "保留这一行"},
        ReadCase{"KeyOfOtherSection", "windows_crlf.ini", "操作", "功能键", ""},
        ReadCase{"MissingSection", "windows_crlf.ini", "无此节", "键代码", ""},
        ReadCase{"LfFile", "unix_lf.ini", "操作", "是否置顶", "真"},
        ReadCase{"NoFinalNewline", "no_final_newline.ini", "快捷键设置", "功能键", "1"},
        // A value cut in the middle of a character is no text.
        ReadCase{"CutCharacter", "invalid_gbk.ini", "操作", "是否置顶", ""},
        ReadCase{"BesideInvalidBytes", "invalid_gbk.ini", "快捷键设置", "功能键", "2"},
        ReadCase{"TrailUpperA", "trail_letter.ini", "快捷键设置", "丄", "对"},
        ReadCase{"TrailLowerA", "trail_letter.ini", "快捷键设置", "乤", "错"},
        ReadCase{"MissingFile", "missing.ini", "操作", "是否置顶", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    const char* fixture;
    const char* section;
    const char* key;
    const char* value;
    // The fixture's bytes with `before` (empty: the end of the file) turned
    // into `after`; both are UTF-8 here and code page 936 on disk.
    const char* before;
    const char* after;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class IniFileWriteTest : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

// The expected bytes are the fixture's own bytes with one span replaced. Any other change, such as
// a line ending, an invalid byte or a reordered line, makes the comparison fail.
TEST_P(IniFileWriteTest, ChangesOnlyThatItem) {
    const WriteCase& c = GetParam();
    std::string path = copy_fixture(c.fixture);
    std::string expected = contents(path);
    std::string before = gbk(c.before);
    // An empty `before` means append. For example, NewSectionInLfFile expects a new section with
    // \n endings, as that file uses, and an empty value as a bare "功能键=".
    // NewKeyAfterMissingNewline expects the unterminated last line to be ended with \r\n before
    // the new key.
    if (before.empty()) {
        expected += gbk(c.after);
    } else {
        // find takes the first occurrence, so each `before` must first appear where the change is
        // meant to happen.
        auto at = expected.find(before);
        ASSERT_NE(at, std::string::npos);
        expected.replace(at, before.size(), gbk(c.after));
    }

    ASSERT_TRUE(write_ini_item(encoding_, path, c.section, c.key, c.value));
    EXPECT_EQ(contents(path), expected);
    // The written value must also read back through the same encoding.
    EXPECT_EQ(read_ini_item(encoding_, path, c.section, c.key), c.value);
    EXPECT_EQ(entries(), std::vector<std::string>{"Setup.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, IniFileWriteTest,
    ::testing::Values(
        WriteCase{"ReplaceKeyCode", "windows_crlf.ini", "快捷键设置", "键代码", "116",
                  "键代码=87\r\n", "键代码=116\r\n"},
        WriteCase{"ReplaceAlwaysOnTop", "windows_crlf.ini", "操作", "是否置顶", "真",
                  "是否置顶=假", "是否置顶=真"},
        // A new key goes before the blank line that ends its section.
        WriteCase{"NewKeyBeforeBlankLine", "windows_crlf.ini", "操作", "新键", "值",
                  "是否置顶=假\r\n", "是否置顶=假\r\n新键=值\r\n"},
        WriteCase{"NewSectionInLfFile", "unix_lf.ini", "快捷键设置", "功能键", "", "",
                  "[快捷键设置]\n功能键=\n"},
        WriteCase{"NewKeyAfterMissingNewline", "no_final_newline.ini", "快捷键设置", "键代码",
                  "116", "", "\r\n键代码=116\r\n"},
        WriteCase{"ReplaceBesideInvalidBytes", "invalid_gbk.ini", "快捷键设置", "功能键", "4",
                  "功能键=2", "功能键=4"},
        WriteCase{"ReplaceTrailLetterKey", "trail_letter.ini", "快捷键设置", "丄", "改", "丄=对",
                  "丄=改"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starting from no file, the first write creates it with \r\n endings and the second adds to that
// section. The third appends a new section directly after, with no blank line between sections.
TEST_F(IniFileTest, HotkeyThenAlwaysOnTopIntoMissingFile) {
    const std::string path = setup_path();
    ASSERT_TRUE(write_ini_item(encoding_, path, "快捷键设置", "功能键", "1"));
    ASSERT_TRUE(write_ini_item(encoding_, path, "快捷键设置", "键代码", "116"));
    ASSERT_TRUE(write_ini_item(encoding_, path, "操作", "是否置顶", "真"));
    EXPECT_EQ(contents(path), gbk("[快捷键设置]\r\n功能键=1\r\n键代码=116\r\n"
                                  "[操作]\r\n是否置顶=真\r\n"));
    EXPECT_EQ(read_ini_item(encoding_, path, "快捷键设置", "功能键"), "1");
    EXPECT_EQ(read_ini_item(encoding_, path, "快捷键设置", "键代码"), "116");
    EXPECT_EQ(read_ini_item(encoding_, path, "操作", "是否置顶"), "真");
}

struct EncodingCase {
    const char* name;
    const char* fixture;   // windows_crlf.ini's text in this encoding
    const char* iconv_name;
    std::string mark;
    friend void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }
};

class IniFileEncodingTest : public IniFileTest,
                            public ::testing::WithParamInterface<EncodingCase> {};

// The same settings in each encoding a Windows editor saves: read alike, and
// written in the file's own encoding behind its mark, every other line kept.
TEST_P(IniFileEncodingTest, ReadsAndWritesInTheFilesOwnEncoding) {
    const EncodingCase& c = GetParam();
    const std::string path = copy_fixture(c.fixture);
    // utf8_mark.ini without its three-byte mark is the UTF-8 reference text for all four
    // encodings.
    const std::string windows_text = contents(kFixtures / "utf8_mark.ini").substr(3);
    // Each fixture must be exactly its mark plus that text converted, so all four cases start from
    // the same settings.
    ASSERT_EQ(contents(path), c.mark + iconv_to(c.iconv_name, windows_text));

    EXPECT_EQ(read_ini_item(encoding_, path, "快捷键设置", "功能键"), "4");
    EXPECT_EQ(read_ini_item(encoding_, path, "快捷键设置", "键代码"), "87");
    EXPECT_EQ(read_ini_item(encoding_, path, "操作", "是否置顶"), "假");
    EXPECT_EQ(read_ini_item(encoding_, path, "其他工具", "备注"), "保留这一行");

    ASSERT_TRUE(write_ini_item(encoding_, path, "操作", "是否置顶", "真"));
    // An empty value keeps the key with nothing after the equals sign; the line is not removed.
    ASSERT_TRUE(write_ini_item(encoding_, path, "快捷键设置", "功能键", ""));
    ASSERT_TRUE(write_ini_item(encoding_, path, "快捷键设置", "键代码", "123"));
    ASSERT_TRUE(write_ini_item(encoding_, path, "新节", "新键", "值"));

    std::string expected = windows_text;
    // The edits are applied to the UTF-8 text and only then converted, so the expected bytes keep
    // the fixture's encoding behind the same mark.
    for (auto [before, after] : {std::pair{"是否置顶=假", "是否置顶=真"},
                                 std::pair{"功能键=4", "功能键="},
                                 std::pair{"键代码=87", "键代码=123"}}) {
        expected.replace(expected.find(before), std::string(before).size(), after);
    }
    // A new section is appended at the end, with \r\n endings like the rest of the file.
    expected += "[新节]\r\n新键=值\r\n";
    EXPECT_EQ(contents(path), c.mark + iconv_to(c.iconv_name, expected));
    EXPECT_EQ(read_ini_item(encoding_, path, "操作", "是否置顶"), "真");
    EXPECT_EQ(read_ini_item(encoding_, path, "快捷键设置", "键代码"), "123");
    // The same key name in another section keeps its own value after the writes to 快捷键设置.
    EXPECT_EQ(read_ini_item(encoding_, path, "其他工具", "键代码"), "99");
    EXPECT_EQ(entries(), std::vector<std::string>{"Setup.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, IniFileEncodingTest,
    ::testing::Values(EncodingCase{"Gbk", "windows_crlf.ini", "GBK", ""},
                      EncodingCase{"Utf8WithMark", "utf8_mark.ini", "UTF-8", "\xEF\xBB\xBF"},
                      EncodingCase{"Utf16Le", "utf16le.ini", "UTF-16LE", "\xFF\xFE"},
                      EncodingCase{"Utf16Be", "utf16be.ini", "UTF-16BE", "\xFE\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder name has Chinese characters and a space; the UTF-8 path must work for both write and
// read.
TEST_F(IniFileTest, WorksInChineseFolder) {
    fs::create_directory(folder_ / "程序 目录");
    const std::string path = (folder_ / "程序 目录" / "Setup.ini").string();
    ASSERT_TRUE(write_ini_item(encoding_, path, "操作", "是否置顶", "假"));
    EXPECT_EQ(read_ini_item(encoding_, path, "操作", "是否置顶"), "假");
}

// An emoji has no code page 936 form, and a lone \xFF byte is not valid UTF-8. A write is refused
// whether the bad text is in the value, the section or the key, and the file stays byte for byte
// as it was.
TEST_F(IniFileTest, TextOutsideGbkIsNotWritten) {
    const std::string path = copy_fixture("windows_crlf.ini");
    const std::string old = contents(path);
    EXPECT_FALSE(write_ini_item(encoding_, path, "操作", "是否置顶", "真😀"));
    EXPECT_FALSE(write_ini_item(encoding_, path, "操作😀", "是否置顶", "真"));
    EXPECT_FALSE(write_ini_item(encoding_, path, "操作", "\xFF", "真"));
    EXPECT_EQ(contents(path), old);

    // A write that cannot be encoded does not create a missing file.
    EXPECT_FALSE(write_ini_item(encoding_, (folder_ / "new.ini").string(), "操作", "键", "😀"));
    EXPECT_FALSE(fs::exists(folder_ / "new.ini"));
    EXPECT_EQ(read_ini_item(encoding_, path, "操作😀", "是否置顶"), "");
}

TEST_F(IniFileTest, FailedWriteLeavesNoTrace) {
    // The target is a folder: the final rename must fail, even for root.
    fs::create_directory(folder_ / "Setup.ini");
    // The folder stays a folder, and entries shows no temporary file left beside it.
    EXPECT_FALSE(write_ini_item(encoding_, setup_path(), "操作", "是否置顶", "真"));
    EXPECT_TRUE(fs::is_directory(folder_ / "Setup.ini"));
    EXPECT_EQ(entries(), std::vector<std::string>{"Setup.ini"});

    // A missing parent folder fails the write without being created.
    EXPECT_FALSE(write_ini_item(encoding_, (folder_ / "gone" / "Setup.ini").string(), "操作",
                                "是否置顶", "真"));
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
}

struct UnreadableCase {
    const char* name;
    // A function pointer builds each case's bytes inside the running test, so the expectations in
    // gbk are reported against that test.
    std::string (*bytes)();
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class IniFileUnreadableTest : public IniFileTest,
                              public ::testing::WithParamInterface<UnreadableCase> {};

// A file we cannot read reads as empty and is never written: a write would
// lose its contents or mix a second encoding into it.
TEST_P(IniFileUnreadableTest, IsNeitherReadNorTouched) {
    // Each unreadable file reads as empty, refuses both writes, and keeps its bytes with nothing
    // added beside it.
    const std::string bytes = GetParam().bytes();
    put(setup_path(), bytes);
    EXPECT_EQ(read_ini_item(encoding_, setup_path(), "操作", "是否置顶"), "");
    EXPECT_FALSE(write_ini_item(encoding_, setup_path(), "操作", "是否置顶", "假"));
    EXPECT_FALSE(write_ini_item(encoding_, setup_path(), "快捷键设置", "功能键", "4"));
    EXPECT_EQ(contents(setup_path()), bytes);
    EXPECT_EQ(entries(), std::vector<std::string>{"Setup.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniFileUnreadableTest,
    ::testing::Values(
        // A real item at the top, then padding past the limit.
        UnreadableCase{"OverSizeLimit",
                       [] {
                           std::string huge = gbk("[操作]\r\n是否置顶=真\r\n");
                           // Padding continues until the size passes 1024 * 1024 bytes. The valid
                           // item at the top would read as 真 if the size limit were not applied to
                           // the whole file.
                           while (huge.size() <= 1024 * 1024)
                               huge += "; padding padding padding padding padding\r\n";
                           return huge;
                       }},
        UnreadableCase{"Utf16OddLength",
                       [] { return utf16le(u"[操作]\r\n是否置顶=真\r\n") + "\n"; }},
        UnreadableCase{"Utf16UnpairedSurrogate",
                       [] { return utf16be(u"[操作]\r\n是否置顶=真\r\n\xD83D"); }},
        // A UTF-8 file with its mark into which code page 936 lines were once
        // written: valid in neither, so nothing more is added to it.
        UnreadableCase{"Utf8MarkThenGbk",
                       [] {
                           // UTF-8 behind its mark, followed by code page 936 bytes.
                           return "\xEF\xBB\xBF[操作]\r\n是否置顶=真\r\n" +
                                  gbk("[操作]\r\n是否置顶=假\r\n");
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvane
