#include "shell/shell.h"

#include <cmath>
#include <utility>

#include "settings/settings_file.h"

namespace sorvane {

namespace {

constexpr std::string_view kTrayTip = "KelmoSorvane";
constexpr std::string_view kAutorunPath =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\KelmoSearch";

// Tray event kinds the icon raises.
constexpr int kTrayToggle = 2;
constexpr int kTrayMenu = 3;

// How close a press's id must be to the stored registration id.
constexpr double kHotkeyIdTolerance = 1e-7;

// Virtual-key codes run from 1 to 254.
constexpr bool is_virtual_key(int code) { return code >= 1 && code <= 254; }

}  // namespace

Shell::Shell(Toolkit& ui, Services& system, std::string maker_page_address)
    : ui_(ui), system_(system), maker_page_address_(std::move(maker_page_address)) {}

// ---- Start-up --------------------------------------------------------------

void Shell::initialise_main_window() {
    const std::string directory = system_.files.program_directory();
    // The back end skips a missing library or skin quietly; nothing depends on it.
    system_.skin.attach(directory + "\\Kelmo.she", "");
    settings_path_ = settings_file_path(directory);
    register_hotkey();
    ui_.set_focus(ControlId::编辑框_百度);
    // Last: the worker reads settings_path_ without a guard.
    system_.threads.start_thread([this] { prepare_tray_and_menu_state(); });
}

void Shell::prepare_tray_and_menu_state() {
    // The toolkit carries these calls over to the GUI thread in order.
    system_.tray.set_tray_icon(ControlId::MainWindow, ui_.icon(ControlId::MainWindow), kTrayTip);
    const bool autorun =
        system_.registry.registry_value_exists(RegistryRoot::local_machine, kAutorunPath);
    ui_.set_checked(ControlId::开机自动运行, autorun ? 1 : 0);
    apply_stored_always_on_top(settings_path_);
}

// ---- Global hotkey ---------------------------------------------------------

void Shell::register_hotkey() {
    HotkeySetting setting = kDefaultHotkey;
    if (auto stored = read_hotkey_setting(system_.files, settings_path_)) {
        hotkey_modifier_ = stored->modifier;
        hotkey_key_code_ = stored->key_code;
        // A file written only by the 置顶 switch has no hotkey items, and a
        // hand edit may hold "-1" or twenty digits: a key code no key has
        // would register a hotkey nobody can press, so keep Alt+W then.
        if (is_virtual_key(stored->key_code)) setting = *stored;
    }
    const int id = system_.hotkeys.register_hotkey(ui_.window_handle(ControlId::MainWindow),
                                                   ui_.window_handle(ControlId::标签_热键),
                                                   setting.modifier, setting.key_code);
    ui_.set_tag(ControlId::标签_热键, std::to_string(id));
}

void Shell::toggle_main_window_on_hotkey(int id, int /*second*/) {
    // The id lives only in the label's tag; read it at every press.
    const double registered = decimal_value(ui_.tag(ControlId::标签_热键));
    const bool matches = std::fabs(static_cast<double>(id) - registered) <= kHotkeyIdTolerance;
    if (matches && ui_.visible(ControlId::MainWindow) == 1) {
        toggle_main_window_visibility();
    } else if (ui_.visible(ControlId::MainWindow) == 0) {
        toggle_main_window_visibility();
    }
}

void Shell::toggle_main_window_visibility() {
    ui_.set_visible(ControlId::MainWindow, (ui_.visible(ControlId::MainWindow) & 1) ^ 1);
    // Brings a minimised window back normal; a hidden one stays hidden.
    ui_.set_window_state(ControlId::MainWindow, 0);
}

void Shell::release_hotkey_on_close() { release_hotkey(); }

void Shell::release_hotkey() {
    const NativeHandle window = ui_.window_handle(ControlId::MainWindow);
    const int id = decimal_integer(ui_.tag(ControlId::标签_热键));
    system_.hotkeys.unregister_hotkey(window, id);
}

// ---- Notification icon and menu -------------------------------------------

void Shell::handle_tray_event(int kind) {
    if (kind == kTrayToggle) {
        // Unlike the hotkey, the tray leaves a minimised window minimised.
        ui_.set_visible(ControlId::MainWindow, (ui_.visible(ControlId::MainWindow) & 1) ^ 1);
    } else if (kind == kTrayMenu) {
        ui_.popup_menu(ControlId::MainWindow, ControlId::菜单);
    }
}

void Shell::show_menu_from_tabs() { ui_.popup_menu(ControlId::MainWindow, ControlId::菜单); }

// ---- Always on top and start at logon -------------------------------------

void Shell::toggle_always_on_top() {
    const bool on = ui_.checked(ControlId::置顶) != 1;
    ui_.set_checked(ControlId::置顶, on ? 1 : 0);
    ui_.set_always_on_top(ControlId::MainWindow, on ? 1 : 0);
    write_always_on_top(system_.files, settings_path_, on);
}

void Shell::reload_always_on_top() {
    apply_stored_always_on_top(settings_file_path(system_.files.program_directory()));
}

void Shell::apply_stored_always_on_top(const std::string& path) {
    const auto stored = read_always_on_top(system_.files, path);
    if (!stored) return;   // no file, no state: leave the window and menu alone
    if (*stored) {
        ui_.set_checked(ControlId::置顶, 1);
        ui_.set_always_on_top(ControlId::MainWindow, 1);
    } else {
        // Every caller has the window off top already.
        ui_.set_checked(ControlId::置顶, 0);
    }
}

void Shell::toggle_run_at_logon() {
    auto& registry = system_.registry;
    if (ui_.checked(ControlId::开机自动运行) == 1) {
        registry.delete_registry_value(RegistryRoot::local_machine, kAutorunPath);
    } else {
        auto& files = system_.files;
        // Quoted, so a path with blanks names this program alone.
        const std::string command =
            "\"" + files.program_directory() + "\\" + files.program_file_name() + "\"";
        registry.write_registry_text(RegistryRoot::local_machine, kAutorunPath, command);
    }
    // Show what the registry holds now: a user without rights to the local
    // machine's key must not see a check mark for an entry that is not there.
    const bool exists = registry.registry_value_exists(RegistryRoot::local_machine, kAutorunPath);
    ui_.set_checked(ControlId::开机自动运行, exists ? 1 : 0);
}

// ---- About and exit ---------------------------------------------------------

void Shell::open_about_from_menu() { show_about_window(); }

void Shell::show_about_window() { ui_.load_window(ControlId::AboutWindow, true); }

void Shell::keep_about_window_on_top() { ui_.set_always_on_top(ControlId::AboutWindow, 1); }

void Shell::open_about_link() { system_.browser.open_address(maker_page_address_); }

void Shell::confirm_exit() {
    // Off top while asking, so the question is not hidden behind the window.
    ui_.set_always_on_top(ControlId::MainWindow, 0);
    const int answer = ui_.message_box("你确定退出本程序吗？", kStyleYesNoQuestion, "退出确认");
    if (answer == kAnswerYes) {
        release_hotkey();
        ui_.destroy_window(ControlId::MainWindow);
    } else {
        apply_stored_always_on_top(settings_path_);
    }
}

}  // namespace sorvane
