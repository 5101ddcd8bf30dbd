/*
 * Looks up a ControlId's layout name in a table expanded from the enum's own list.
 */
#include "platform/control_ids.h"

namespace sorvane {

std::string_view control_name(ControlId id) {
    static constexpr std::string_view names[] = {
        "none",
#define SORVANE_CONTROL_NAME(name) #name,
        SORVANE_CONTROLS(SORVANE_CONTROL_NAME)
#undef SORVANE_CONTROL_NAME
    };
    auto index = static_cast<int>(id);
    // Negative ids, count_ and anything beyond it give "?".
    if (index < 0 || index >= static_cast<int>(ControlId::count_)) return "?";
    return names[index];
}

}  // namespace sorvane
