/*
 * Builds the logic objects, then the three event tables over them, and looks up a window's table
 * by its id.
 */
#include "app/program.h"

#include "app/event_tables.h"
#include "search/endpoints.h"

namespace sorvane {

// maker_page_address() supplies Shell's address; each table is built after the members it
// captures.
Program::Program(Toolkit& ui, Services& system)
    : pages_(ui, system.browser),
      shell_(ui, system, maker_page_address()),
      hotkey_settings_(ui, system, shell_),
      main_window_events_(main_window_events(pages_, shell_, hotkey_settings_)),
      hotkey_settings_window_events_(hotkey_settings_window_events(shell_, hotkey_settings_)),
      about_window_events_(about_window_events(shell_)) {}

// Pointers into this object, valid while it lives.
const EventTable* Program::events_of(ControlId window) const {
    switch (window) {
        case ControlId::MainWindow: return &main_window_events_;
        case ControlId::HotkeySettingsWindow: return &hotkey_settings_window_events_;
        case ControlId::AboutWindow: return &about_window_events_;
        default: return nullptr;
    }
}

}  // namespace sorvane
