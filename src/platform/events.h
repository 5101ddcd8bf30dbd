// Events of windows, controls and menu items, and the table that binds each to
// the routine that handles it.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/control_ids.h"

namespace sorvane {

enum class EventKind {
    created,            // a window was built, before it is first shown
    may_close,          // a window is asked to close; it closes after the handler
    tray_event,         // the notification icon: ints[0] is a TrayEventKind
    clicked,            // button, radio button or menu item
    item_chosen,        // drop-down list
    notification,       // label: ints[0] is the hotkey id
    page_event,         // tab control: ints[0] is the page index
    right_button_down,
    left_button_down,
    mouse_moved,
    key_down,           // ints[0] key code, ints[1] modifier state
};

// The integers an event carries; unused ones are 0.
using EventArgs = std::array<int, 3>;

using EventHandler = std::function<void(const EventArgs&)>;

struct EventBinding {
    ControlId source;
    EventKind event;
    EventHandler handler;
};

class EventTable {
public:
    EventTable() = default;
    EventTable(std::initializer_list<EventBinding> bindings) : bindings_(bindings) {}

    // Runs the handler bound to (source, event); false when there is none.
    bool dispatch(ControlId source, EventKind event, const EventArgs& args = {}) const {
        for (const auto& binding : bindings_) {
            if (binding.source == source && binding.event == event) {
                binding.handler(args);
                return true;
            }
        }
        return false;
    }

    bool binds(ControlId source, EventKind event) const {
        for (const auto& binding : bindings_)
            if (binding.source == source && binding.event == event) return true;
        return false;
    }

    const std::vector<EventBinding>& bindings() const { return bindings_; }

private:
    std::vector<EventBinding> bindings_;
};

}  // namespace sorvane
