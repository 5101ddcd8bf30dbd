#include "settings/hotkey_settings.h"

#include "settings/settings_file.h"

namespace sorvane {

HotkeySettings::HotkeySettings(Toolkit& ui, Services& system, StoredAlwaysOnTop& always_on_top)
    : ui_(ui), system_(system), always_on_top_(always_on_top) {}

void HotkeySettings::open_hotkey_settings() {
    // Off top so the settings window is not hidden behind it; the check mark
    // stays, and closing the window applies the stored state again.
    ui_.set_always_on_top(ControlId::MainWindow, 0);
    ui_.load_window(ControlId::HotkeySettingsWindow, true);
}

void HotkeySettings::save_hotkey_setting() {
    const std::string path = settings_file_path(system_.files.program_directory());
    // An index outside a list writes nothing for that key.
    const auto modifier = modifier_value_for_index(ui_.current_index(ControlId::组合框1));
    std::optional<std::string> key_code;
    if (auto code = key_code_for_index(ui_.current_index(ControlId::组合框2)))
        key_code = std::to_string(*code);
    const bool stored = write_hotkey_setting(system_.files, path, modifier, key_code);
    finish(stored, "快捷键设置成功，请重新启动本程序！");
}

void HotkeySettings::restore_default_hotkey() {
    const std::string path = settings_file_path(system_.files.program_directory());
    const bool stored =
        write_hotkey_setting(system_.files, path, kHotkeyModifierTable[kDefaultModifierIndex].value,
                             std::to_string(kDefaultHotkey.key_code));
    finish(stored, "快捷键恢复为 Alt+W");
}

void HotkeySettings::finish(bool stored, std::string_view success_text) {
    if (stored) {
        ui_.message_box(success_text, kStyleOk, "设置成功！");
    } else {
        // A read-only program folder must not be reported as a saved setting.
        ui_.message_box("快捷键设置保存失败，请确认程序目录下的 Setup.ini 可以写入。", kStyleOk,
                        "设置失败");
    }
    always_on_top_.reload_always_on_top();
    ui_.destroy_window(ControlId::HotkeySettingsWindow);
}

}  // namespace sorvane
