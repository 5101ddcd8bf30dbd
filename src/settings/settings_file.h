// Setup.ini beside the program: its path, its items and the rules every reader
// and writer follows. The file is read and written one item at a time through
// the Files service; nothing here keeps a copy of it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace sorvane {

// Sections, keys and values as they stand in the file.
inline constexpr std::string_view kHotkeySection = "快捷键设置";
inline constexpr std::string_view kModifierKey = "功能键";
inline constexpr std::string_view kKeyCodeKey = "键代码";
inline constexpr std::string_view kOperationSection = "操作";
inline constexpr std::string_view kAlwaysOnTopKey = "是否置顶";
inline constexpr std::string_view kTrueText = "真";
inline constexpr std::string_view kFalseText = "假";

struct HotkeySetting {
    int modifier = 0;   // bits: 1 Ctrl, 2 Shift, 4 Alt
    int key_code = 0;   // Windows virtual-key code
};

inline constexpr HotkeySetting kDefaultHotkey{kModifierAlt, 87};   // Alt+W

// "dir" + "\Setup.ini"; the directory has no trailing backslash.
std::string settings_file_path(std::string_view program_directory);

// Only "真", byte for byte, means on.
bool truth_value(std::string_view text);
std::string_view truth_text(bool on);

// Decimal text as a number: the longest leading [+-]digits[.digits] (leading
// blanks skipped); anything else gives 0. There is no exponent, so "1e3" reads
// as 1.
double decimal_value(std::string_view text);
// The same, truncated toward zero and clamped to the int range ("4.9" -> 4,
// "-4.9" -> -4, twenty nines -> INT_MAX).
int decimal_integer(std::string_view text);

// Reading rule: nothing when the file does not exist; otherwise the item's
// text, the empty text when the item is missing.
std::optional<std::string> read_setting(Files& files, const std::string& path,
                                        std::string_view section, std::string_view key);
std::optional<bool> read_always_on_top(Files& files, const std::string& path);
std::optional<HotkeySetting> read_hotkey_setting(Files& files, const std::string& path);

// Writing rule: no existence test, one item per call. True when written.
bool write_always_on_top(Files& files, const std::string& path, bool on);
// Writes the modifier first, then the key code; a missing value is left
// unwritten. Stops at the first failed write so a half-stored hotkey is not
// made worse. True when every write that was made succeeded.
bool write_hotkey_setting(Files& files, const std::string& path,
                          std::optional<std::string_view> modifier_value,
                          std::optional<std::string> key_code_value);

// The modifier list of the hotkey settings window, by its index.
struct HotkeyModifierEntry {
    std::string_view entry;   // what the list shows
    std::string_view value;   // what "功能键" holds
};
inline constexpr std::array<HotkeyModifierEntry, 4> kHotkeyModifierTable{{
    {"无", ""},
    {"Ctrl", "1"},
    {"Shift", "2"},
    {"Alt", "4"},
}};
inline constexpr int kDefaultModifierIndex = 3;   // "Alt"

// The key list of the hotkey settings window, by its index.
struct HotkeyKey {
    std::string_view entry;
    int key_code;
};

namespace detail {
// Digits are 48.., letters 65.., F1 is 112: index 0-9 -> 48+i, 10-35 -> 55+i,
// 36-47 -> 76+i.
constexpr int key_code_of_index(int index) {
    return index < 10 ? 48 + index : index < 36 ? 55 + index : 76 + index;
}
inline constexpr std::array<std::string_view, 48> kKeyEntries{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
constexpr std::array<HotkeyKey, 48> make_key_table() {
    std::array<HotkeyKey, 48> table{};
    for (int i = 0; i < 48; ++i) table[i] = {kKeyEntries[i], key_code_of_index(i)};
    return table;
}
}  // namespace detail

inline constexpr std::array<HotkeyKey, 48> kHotkeyKeyTable = detail::make_key_table();
inline constexpr int kDefaultKeyIndex = 32;   // "W"

// Nothing for an index outside the table.
std::optional<std::string_view> modifier_value_for_index(int index);
std::optional<int> key_code_for_index(int index);

}  // namespace sorvane
