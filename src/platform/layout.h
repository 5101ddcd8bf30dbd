// Stored window layouts: what a window holds, where, and in which state it is
// created. The toolkit builds its windows from these tables.
#pragma once

#include <string_view>
#include <vector>

#include "platform/control_ids.h"

namespace sorvane {

enum class ControlKind {
    tab_control,
    edit_box,
    radio_button,
    drop_down_list,
    button,
    label,
    group_box,
    menu,            // a hidden top item whose items appear as a popup only
    menu_item,
    menu_separator,
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// An empty face means the toolkit's default font. Faces named here use the
// GB2312 character set.
struct Font {
    std::string_view face;
    int height = 0;
    int weight = 400;
};

inline constexpr Font kDefaultFont{};

struct ControlLayout {
    ControlId id = ControlId::none;   // none for menu separators
    ControlKind kind = ControlKind::label;
    // The container: the window itself, a group box, or the menu for menu
    // items. Controls of a tab page name the tab control and their page.
    ControlId parent = ControlId::none;
    int page = -1;                    // tab page index, -1 when not on a page
    Rect rect;                        // relative to the parent's top-left corner
    std::string_view caption;         // button, radio, label, menu item text
    std::vector<std::string_view> entries;  // drop-down list entries
    Font font = kDefaultFont;
    bool visible = true;
    bool selected = false;            // radio buttons
    int current_index = -1;           // drop-down lists
    bool group_start = false;         // first radio of a radio group
    bool hand_cursor = false;
};

struct TabPageLayout {
    std::string_view title;
    int image = -1;                   // index into the page icon list
};

struct WindowLayout {
    ControlId window = ControlId::none;
    std::string_view title;
    Rect rect;                        // outer size
    bool fixed_frame = true;
    bool has_program_icon = false;
    // Pages of the window's tab control, if it has one, in page order.
    std::vector<TabPageLayout> pages;
    Font page_title_font = kDefaultFont;
    // Controls in the window's order (creation and tab order).
    std::vector<ControlLayout> controls;
};

const WindowLayout& main_window_layout();
const WindowLayout& hotkey_settings_window_layout();
const WindowLayout& about_window_layout();
const WindowLayout& layout_of(ControlId window);

}  // namespace sorvane
