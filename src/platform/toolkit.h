// The window toolkit as the logic sees it: properties of named controls, read
// and written at the moment of use, and a handful of operations. The Win32 back
// end implements it over real windows; the unit tests over in-memory fakes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/control_ids.h"

namespace sorvane {

// A window's or control's native handle, as an integer.
using NativeHandle = std::intptr_t;

// Button codes that message_box returns.
inline constexpr int kAnswerOk = 0;
inline constexpr int kAnswerYes = 5;
inline constexpr int kAnswerNo = 6;

// Styles that message_box takes.
inline constexpr int kStyleOk = 0;                // an OK button alone
inline constexpr int kStyleYesNoQuestion = 36;    // Yes and No, question icon

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Properties. Texts are UTF-8.
    virtual std::string text(ControlId edit_box) = 0;
    virtual void set_text(ControlId edit_box, std::string_view text) = 0;
    virtual int selected(ControlId radio) = 0;                 // 1 or 0
    virtual void set_selected(ControlId radio, int value) = 0;
    virtual int current_index(ControlId list) = 0;             // -1: no entry chosen
    virtual int visible(ControlId control) = 0;                // 1 or 0
    virtual void set_visible(ControlId control, int value) = 0;
    // Only 0 (normal) is written. On a hidden window it leaves the window
    // hidden; the window shows in the normal state when it is next shown.
    virtual void set_window_state(ControlId window, int state) = 0;
    virtual int always_on_top(ControlId window) = 0;
    virtual void set_always_on_top(ControlId window, int value) = 0;
    virtual std::string icon(ControlId window) = 0;             // icon file bytes
    virtual int checked(ControlId menu_item) = 0;
    virtual void set_checked(ControlId menu_item, int value) = 0;
    virtual std::string tag(ControlId label) = 0;
    virtual void set_tag(ControlId label, std::string_view tag) = 0;

    // Operations.
    // Builds the window from its layout; modal: returns once it has closed.
    virtual void load_window(ControlId window, bool modal) = 0;
    virtual void destroy_window(ControlId window) = 0;
    virtual NativeHandle window_handle(ControlId control) = 0;
    virtual void set_focus(ControlId control) = 0;
    virtual void append_text(ControlId edit_box, std::string_view text) = 0;
    // Opens the menu at the mouse pointer.
    virtual void popup_menu(ControlId window, ControlId menu) = 0;
    virtual int message_box(std::string_view text, int style, std::string_view title) = 0;
};

}  // namespace sorvane
