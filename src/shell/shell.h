// The resident shell: start-up and the start-up worker, the global hotkey, the
// notification icon and its menu, always on top, start at logon, the about
// window and the confirmed exit. Each public routine is the handler of one
// event of the MainWindow, its menu or the about window.
#pragma once

#include <string>

#include "platform/services.h"
#include "platform/toolkit.h"
#include "settings/hotkey_settings.h"

namespace sorvane {

class Shell : public StoredAlwaysOnTop {
public:
    Shell(Toolkit& ui, Services& system, std::string maker_page_address);

    // MainWindow created: skin, settings path, hotkey, focus, then the worker.
    void initialise_main_window();
    // The start-up worker's body: tray icon, autorun check mark, always on top.
    void prepare_tray_and_menu_state();

    void handle_tray_event(int kind);
    void show_menu_from_tabs();

    void toggle_always_on_top();
    // Applies the stored always-on-top state again (after the window was
    // taken off top for a while).
    void reload_always_on_top() override;
    void toggle_run_at_logon();

    void toggle_main_window_on_hotkey(int id, int second);
    void release_hotkey_on_close();

    void open_about_from_menu();
    void show_about_window();
    void keep_about_window_on_top();
    void open_about_link();

    void confirm_exit();

    // Set once at start-up; empty before.
    const std::string& settings_path() const { return settings_path_; }
    // What Setup.ini held at start-up; 0 when it did not exist.
    int hotkey_modifier() const { return hotkey_modifier_; }
    int hotkey_key_code() const { return hotkey_key_code_; }

private:
    void register_hotkey();
    void release_hotkey();
    void toggle_main_window_visibility();
    void apply_stored_always_on_top(const std::string& path);

    Toolkit& ui_;
    Services& system_;
    std::string maker_page_address_;
    std::string settings_path_;
    int hotkey_modifier_ = 0;
    int hotkey_key_code_ = 0;
};

}  // namespace sorvane
