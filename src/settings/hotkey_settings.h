// The hotkey settings window: choose a modifier and a key, or go back to
// Alt+W. The choice is stored in Setup.ini and registered at the next start.
#pragma once

#include <string_view>

#include "platform/services.h"
#include "platform/toolkit.h"

namespace sorvane {

// What the window needs of the resident shell: it takes the main window off
// top while it is open, and has the stored state applied again as it closes.
class StoredAlwaysOnTop {
public:
    virtual ~StoredAlwaysOnTop() = default;
    virtual void reload_always_on_top() = 0;
};

class HotkeySettings {
public:
    HotkeySettings(Toolkit& ui, Services& system, StoredAlwaysOnTop& always_on_top);

    // Menu item 快捷键设置: opens the window modally.
    void open_hotkey_settings();
    // Button 确定: stores what the two lists show.
    void save_hotkey_setting();
    // Button 复原: stores Alt+W.
    void restore_default_hotkey();

private:
    // Tells the user how the write went, then closes the window.
    void finish(bool stored, std::string_view success_text);

    Toolkit& ui_;
    Services& system_;
    StoredAlwaysOnTop& always_on_top_;
};

}  // namespace sorvane
