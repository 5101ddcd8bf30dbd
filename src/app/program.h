// The program's logic in one object: the search pages, the resident shell and
// the hotkey settings, and the event tables of the three windows that run them.
#pragma once

#include "platform/events.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "search/search_pages.h"
#include "settings/hotkey_settings.h"
#include "shell/shell.h"

namespace sorvane {

class Program {
public:
    Program(Toolkit& ui, Services& system);

    // The tables hold references into this object, so it stays where it is.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The table of MainWindow, HotkeySettingsWindow or AboutWindow; nullptr
    // for anything else.
    const EventTable* events_of(ControlId window) const;

    SearchPages& pages() { return pages_; }
    Shell& shell() { return shell_; }
    HotkeySettings& hotkey_settings() { return hotkey_settings_; }

private:
    // Declared before the tables that capture them, and hotkey_settings_
    // after shell_, which it holds: members are built in this order.
    SearchPages pages_;
    Shell shell_;
    HotkeySettings hotkey_settings_;
    EventTable main_window_events_;
    EventTable hotkey_settings_window_events_;
    EventTable about_window_events_;
};

}  // namespace sorvane
