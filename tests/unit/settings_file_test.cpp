#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "fakes/fake_services.h"
#include "settings/settings_file.h"

namespace sorvane {
namespace {

using testing::FakeFiles;

TEST(SettingsFilePath, JoinsDirectoryAndFileNameWithOneBackslash) {
    // Exactly one backslash is added between the directory and Setup.ini, even when the directory
    // is just a drive such as "D:".
    EXPECT_EQ(settings_file_path("C:\\Program Files\\Sorvane"), "C:\\Program Files\\Sorvane\\Setup.ini");
    EXPECT_EQ(settings_file_path("D:"), "D:\\Setup.ini");
}

struct IntegerCase {
    std::string text;
    int expected;
};

// Parsing stops at the first character that is not part of a decimal number, so "12abc" reads 12
// and "1e3" reads 1. Anything that does not start with a number reads 0, and results past the int
// range are clamped to INT_MAX or INT_MIN.
TEST(DecimalInteger, ReadsDecimalTextTruncatedTowardZero) {
    const IntegerCase cases[] = {
        {"", 0},
        {"0", 0},
        {"4", 4},
        {"87", 87},
        {"123", 123},
        {"4.9", 4},
        {"-4.9", -4},
        {"-1", -1},
        {"+5", 5},
        {".5", 0},
        {"5.", 5},
        {"007", 7},
        {" 87", 87},          // blanks a hand edit may leave
        {"87 ", 87},
        {"12abc", 12},        // the number in front counts
        {"1e3", 1},           // no exponent in decimal text
        {"abc", 0},
        {".", 0},
        {"-", 0},
        {"--5", 0},
        {"+-5", 0},
        {"inf", 0},
        {"nan", 0},
        {"-inf", 0},
        {"0x1F", 0},
        {"四", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"1" + std::string(400, '0'), INT_MAX},   // beyond any double
        {"-1" + std::string(400, '0'), INT_MIN},
        {"0." + std::string(400, '0') + "1", 0},
    };
    // The streamed text names the failing case, because the loop gives every case the same line.
    for (const auto& c : cases) EXPECT_EQ(decimal_integer(c.text), c.expected) << '"' << c.text << '"';
}

// Unlike decimal_integer, this keeps the fractional part, so "-7.25" stays -7.25.
TEST(DecimalValue, KeepsTheFractionForTheHotkeyIdComparison) {
    EXPECT_EQ(decimal_value("7"), 7.0);
    EXPECT_EQ(decimal_value("-7.25"), -7.25);
    // Correctly rounded, so a tag one tolerance away is exactly that far away.
    EXPECT_EQ(decimal_value("0.0000001"), 1e-7);
    // Empty text reads 0.0, the same default decimal_integer gives.
    EXPECT_EQ(decimal_value(""), 0.0);
}

// Only the exact text 真 counts as on. Surrounding blanks, doubled text and other words such as
// "true" or "1" all read as off, and truth_text writes 真 or 假 back.
TEST(TruthValue, OnlyTheExactTrueTextMeansOn) {
    EXPECT_TRUE(truth_value("真"));
    for (const char* off : {"假", "", "1", "是", "true", "真 ", " 真", "真真"})
        EXPECT_FALSE(truth_value(off)) << off;
    EXPECT_EQ(truth_text(true), "真");
    EXPECT_EQ(truth_text(false), "假");
}

// The missing file and the empty item must stay apart: nullopt means no Setup.ini, while an
// existing file without the item gives empty text, false, and a hotkey of 0 and 0.
TEST(ReadSetting, MissingFileReadsNothingAndMissingItemReadsEmpty) {
    FakeFiles files;
    const std::string path = files.settings_path();
    EXPECT_EQ(read_setting(files, path, "操作", "是否置顶"), std::nullopt);
    EXPECT_EQ(read_always_on_top(files, path), std::nullopt);
    EXPECT_EQ(read_hotkey_setting(files, path), std::nullopt);

    files.create(path);
    EXPECT_EQ(read_setting(files, path, "操作", "是否置顶"), std::string{});
    EXPECT_EQ(read_always_on_top(files, path), false);
    auto hotkey = read_hotkey_setting(files, path);
    ASSERT_TRUE(hotkey);
    EXPECT_EQ(hotkey->modifier, 0);
    EXPECT_EQ(hotkey->key_code, 0);
}

TEST(ReadSetting, ReadsTheStoredItems) {
    FakeFiles files;
    const std::string path = files.settings_path();
    // Modifier 1 with key code 116 is the pair the key table gives for Ctrl+F5.
    files.put(path, "快捷键设置", "功能键", "1");
    files.put(path, "快捷键设置", "键代码", "116");
    files.put(path, "操作", "是否置顶", "真");
    auto hotkey = read_hotkey_setting(files, path);
    ASSERT_TRUE(hotkey);
    EXPECT_EQ(hotkey->modifier, 1);
    EXPECT_EQ(hotkey->key_code, 116);
    EXPECT_EQ(read_always_on_top(files, path), true);
    // Another path is another file.
    EXPECT_EQ(read_always_on_top(files, path + ".bak"), std::nullopt);
}

// The modifier is written before the key code, and each item is a separate write.
TEST(WriteSetting, WritesModifierBeforeKeyCodeOneItemPerCall) {
    FakeFiles files;
    const std::string path = files.settings_path();
    // An empty modifier is still written, as an empty value. Only nullopt skips an item.
    EXPECT_TRUE(write_hotkey_setting(files, path, "", std::string("123")));
    EXPECT_EQ(files.writes, (std::vector<std::string>{"快捷键设置/功能键=", "快捷键设置/键代码=123"}));
    // The empty modifier reads back as none.
    auto hotkey = read_hotkey_setting(files, path);
    ASSERT_TRUE(hotkey);
    EXPECT_EQ(hotkey->modifier, 0);
    EXPECT_EQ(hotkey->key_code, 123);
}

TEST(WriteSetting, LeavesAMissingValueUnwritten) {
    FakeFiles files;
    const std::string path = files.settings_path();
    // With one value missing, only the other item is written, and the call still succeeds.
    EXPECT_TRUE(write_hotkey_setting(files, path, std::nullopt, std::string("87")));
    EXPECT_TRUE(write_hotkey_setting(files, path, "2", std::nullopt));
    EXPECT_EQ(files.writes, (std::vector<std::string>{"快捷键设置/键代码=87", "快捷键设置/功能键=2"}));
}

// Once a write is refused, the helper returns false and does not go on to the key code.
TEST(WriteSetting, ReportsARefusedWriteAndStopsThere) {
    FakeFiles files;
    files.refuse_writes = true;
    const std::string path = files.settings_path();
    EXPECT_FALSE(write_hotkey_setting(files, path, "4", std::string("87")));
    EXPECT_EQ(files.writes, (std::vector<std::string>{"快捷键设置/功能键=4"}));
    EXPECT_FALSE(write_always_on_top(files, path, true));
    // A refused write must not leave an empty file behind.
    EXPECT_FALSE(files.file_exists(path));
}

// The first write creates the file, and it holds only the 操作 section.
TEST(WriteSetting, AlwaysOnTopCreatesTheFileWithItsSectionAlone) {
    FakeFiles files;
    const std::string path = files.settings_path();
    EXPECT_TRUE(write_always_on_top(files, path, true));
    EXPECT_EQ(files.files.at(path).size(), 1u);
    EXPECT_EQ(files.read_ini_item(path, "操作", "是否置顶"), "真");
    // Writing false replaces the stored 真 with 假.
    EXPECT_TRUE(write_always_on_top(files, path, false));
    EXPECT_EQ(files.read_ini_item(path, "操作", "是否置顶"), "假");
}

// List index 0 (无) stores empty text, 1 stores "1", 2 stores "2", and 3 (Alt) stores "4". Any
// index outside 0 to 3 has no value.
TEST(HotkeyModifierTable, MapsListIndexToStoredValue) {
    const std::pair<int, std::optional<std::string_view>> cases[] = {
        {0, ""}, {1, "1"}, {2, "2"}, {3, "4"}, {-1, std::nullopt}, {4, std::nullopt}, {INT_MIN, std::nullopt},
    };
    for (const auto& [index, value] : cases) EXPECT_EQ(modifier_value_for_index(index), value) << index;
    EXPECT_EQ(kHotkeyModifierTable[0].entry, "无");
    EXPECT_EQ(kHotkeyModifierTable[3].entry, "Alt");
    // The default list position must parse to the default hotkey's modifier, so the table and
    // kDefaultHotkey cannot drift apart.
    EXPECT_EQ(decimal_integer(kHotkeyModifierTable[kDefaultModifierIndex].value), kDefaultHotkey.modifier);
}

// Checks every entry against what Windows calls the key, independently of the
// index arithmetic: digit and letter keys have their ASCII code, Fn is 111 + n.
TEST(HotkeyKeyTable, EveryEntryCarriesItsVirtualKeyCode) {
    ASSERT_EQ(kHotkeyKeyTable.size(), 48u);
    for (int index = 0; index < 48; ++index) {
        const auto& key = kHotkeyKeyTable[index];
        int expected;
        if (key.entry.size() == 1) {
            expected = static_cast<unsigned char>(key.entry[0]);
            // Indexes 0 to 9 are the digits and 10 to 35 are A to Z. For example, index 32 is 'W'
            // with code 87.
            if (index < 10) EXPECT_EQ(key.entry[0], '0' + index);
            else EXPECT_EQ(key.entry[0], 'A' + (index - 10));
        } else {
            ASSERT_EQ(key.entry[0], 'F') << index;
            // The text after 'F' gives n. Index 36 is F1 (code 112) and index 47 is F12 (code
            // 123).
            const int n = decimal_integer(key.entry.substr(1));
            EXPECT_EQ(n, index - 35);
            expected = 111 + n;
        }
        EXPECT_EQ(key.key_code, expected) << key.entry;
        EXPECT_EQ(key_code_for_index(index), expected) << key.entry;
    }
    // The default position must be W and carry the default key code.
    EXPECT_EQ(kHotkeyKeyTable[kDefaultKeyIndex].entry, "W");
    EXPECT_EQ(kHotkeyKeyTable[kDefaultKeyIndex].key_code, kDefaultHotkey.key_code);
    // Indexes outside 0 to 47 give no key code, whatever their size.
    EXPECT_EQ(key_code_for_index(-1), std::nullopt);
    EXPECT_EQ(key_code_for_index(48), std::nullopt);
    EXPECT_EQ(key_code_for_index(INT_MAX), std::nullopt);
}

}  // namespace
}  // namespace sorvane
