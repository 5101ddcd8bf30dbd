// Which routine each event of each window runs. The tables capture the logic
// objects by reference: whoever owns the objects must keep them alive as long
// as the tables (Program owns both).
#pragma once

#include "platform/events.h"

namespace sorvane {

class SearchPages;
class Shell;
class HotkeySettings;

EventTable main_window_events(SearchPages& pages, Shell& shell, HotkeySettings& hotkey_settings);
EventTable hotkey_settings_window_events(Shell& shell, HotkeySettings& hotkey_settings);
EventTable about_window_events(Shell& shell);

}  // namespace sorvane
