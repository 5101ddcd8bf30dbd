/*
 * Implements the Setup.ini helpers: the path, the 真/假 truth text, a strict decimal reader for
 * hand-editable numbers, item reads and writes through Files, and index lookups into the hotkey
 * tables. Readers first test that the file exists and report absence as an empty optional, while
 * writers go straight to write_ini_item and return its result. Numbers are parsed with from_chars,
 * which ignores the locale and here reads no exponent.
 */
#include "settings/settings_file.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace sorvane {

std::string settings_file_path(std::string_view program_directory) {
    std::string path(program_directory);
    path += "\\Setup.ini";
    return path;
}

// Anything else, including the empty text of a missing item, means off.
bool truth_value(std::string_view text) { return text == kTrueText; }

std::string_view truth_text(bool on) { return on ? kTrueText : kFalseText; }

double decimal_value(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    // Only one sign is taken: "--5" fails the digit test below and gives 0.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // from_chars would take "inf" and "nan"; only digits or a point start a number here.
    if (at == text.size() || !((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) return 0;

    double value = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    // The fixed format reads no exponent: "1e3" stops after the 1.
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double (a hand edit): huge when a digit before
        // the point is not zero, else too small to matter.
        const std::string_view whole = text.substr(at, text.find('.', at) - at);
        // Example: "1" followed by 400 zeros has a nonzero digit before the point and gives
        // HUGE_VAL; "0." followed by 399 zeros and a 1 has only zeros there and gives 0. A minus
        // sign still applies afterwards.
        value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : HUGE_VAL;
    } else if (error != std::errc{} || end == first) {
        return 0;   // "." alone
    }
    return negative ? -value : value;
}

int decimal_integer(std::string_view text) {
    // Comparing as doubles before the cast keeps an out-of-range value such as HUGE_VAL from being
    // converted to int, which would be undefined behaviour.
    double value = std::trunc(decimal_value(text));
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

std::optional<std::string> read_setting(Files& files, const std::string& path,
                                        std::string_view section, std::string_view key) {
    // Tested first so that a missing file can be told apart from a missing item, which comes back
    // as empty text.
    if (!files.file_exists(path)) return std::nullopt;
    return files.read_ini_item(path, section, key);
}

std::optional<bool> read_always_on_top(Files& files, const std::string& path) {
    auto text = read_setting(files, path, kOperationSection, kAlwaysOnTopKey);
    if (!text) return std::nullopt;
    // An item that is present but not exactly 真 reads as false.
    return truth_value(*text);
}

std::optional<HotkeySetting> read_hotkey_setting(Files& files, const std::string& path) {
    // Both items are read even when absent; empty text gives 0 through decimal_integer, so a file
    // without hotkey items yields modifier 0 and key code 0.
    if (!files.file_exists(path)) return std::nullopt;
    HotkeySetting setting;
    setting.modifier = decimal_integer(files.read_ini_item(path, kHotkeySection, kModifierKey));
    setting.key_code = decimal_integer(files.read_ini_item(path, kHotkeySection, kKeyCodeKey));
    return setting;
}

bool write_always_on_top(Files& files, const std::string& path, bool on) {
    return files.write_ini_item(path, kOperationSection, kAlwaysOnTopKey, truth_text(on));
}

bool write_hotkey_setting(Files& files, const std::string& path,
                          std::optional<std::string_view> modifier_value,
                          std::optional<std::string> key_code_value) {
    // The 无 entry's value is the empty text, not nullopt, so it is still written and stored as an
    // empty item.
    if (modifier_value && !files.write_ini_item(path, kHotkeySection, kModifierKey, *modifier_value))
        return false;
    if (key_code_value && !files.write_ini_item(path, kHotkeySection, kKeyCodeKey, *key_code_value))
        return false;
    return true;
}

std::optional<std::string_view> modifier_value_for_index(int index) {
    // Example: -1 or 4 gives nothing; 3 gives "4", the Alt value.
    if (index < 0 || index >= static_cast<int>(kHotkeyModifierTable.size())) return std::nullopt;
    return kHotkeyModifierTable[index].value;
}

std::optional<int> key_code_for_index(int index) {
    if (index < 0 || index >= static_cast<int>(kHotkeyKeyTable.size())) return std::nullopt;
    // Example: index 32 ("W") gives 55 + 32 = 87, the default key code.
    return kHotkeyKeyTable[index].key_code;
}

}  // namespace sorvane
