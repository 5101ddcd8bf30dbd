// The window toolkit over real Win32 windows: windows built from their stored
// layouts, control properties read and written at the moment of use, and raw
// window messages turned into the program's events at this edge.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/events.h"
#include "platform/layout.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "platform/win32/handles.h"
#include "platform/win32/system_dlls.h"

namespace sorvane::win32 {

using LayoutSource = std::function<const WindowLayout&(ControlId window)>;
using EventSource = std::function<const EventTable*(ControlId window)>;  // may return nullptr

// The message the notification icon sends to its window.
inline constexpr UINT kTrayCallbackMessage = WM_APP + 40;

// The taskbar's notification area as the toolkit reaches it. Tests put in one
// that refuses adds, and a shorter wait between tries.
struct NotificationArea {
    // shell32 is loaded at the first call, not with the program.
    std::function<BOOL(DWORD message, NOTIFYICONDATAW* data)> notify = lazy::Shell_NotifyIconW;
    UINT retry_ms = 2000;   // between adds while the icon is wanted and missing
};

// Owned by the GUI thread (the thread that constructs it). Property reads and
// writes, append_text, set_focus, destroy_window and set_tray_icon may come
// from any thread: off the GUI thread they are queued to it and applied there
// whole and in call order. Everything else is for the GUI thread only.
class Win32Toolkit : public Toolkit, public Tray {
public:
    Win32Toolkit(HINSTANCE instance, LayoutSource layouts, EventSource events,
                 NotificationArea tray = {});
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    // Creates the window from its layout, raises its created event, shows it.
    void load_start_window(ControlId window);
    // Runs until the start window is gone; returns 0.
    int run_message_loop();
    // The native window of a window or control; nullptr while not created,
    // as a control of a page never shown or used is not yet.
    HWND hwnd(ControlId id) const;

    // Toolkit
    std::string text(ControlId edit_box) override;
    void set_text(ControlId edit_box, std::string_view text) override;
    int selected(ControlId radio) override;
    void set_selected(ControlId radio, int value) override;
    int current_index(ControlId list) override;
    int visible(ControlId control) override;
    void set_visible(ControlId control, int value) override;
    void set_window_state(ControlId window, int state) override;
    int always_on_top(ControlId window) override;
    void set_always_on_top(ControlId window, int value) override;
    std::string icon(ControlId window) override;
    int checked(ControlId menu_item) override;
    void set_checked(ControlId menu_item, int value) override;
    std::string tag(ControlId label) override;
    void set_tag(ControlId label, std::string_view tag) override;
    void load_window(ControlId window, bool modal) override;
    void destroy_window(ControlId window) override;
    NativeHandle window_handle(ControlId control) override;
    void set_focus(ControlId control) override;
    void append_text(ControlId edit_box, std::string_view text) override;
    void popup_menu(ControlId window, ControlId menu) override;
    int message_box(std::string_view text, int style, std::string_view title) override;

    // Tray
    void set_tray_icon(ControlId window, std::string_view icon, std::string_view tip) override;

private:
    struct Control {
        ControlId id = ControlId::none;
        ControlKind kind = ControlKind::label;
        ControlId window = ControlId::none;   // the top-level window that holds it
        HWND hwnd = nullptr;                  // nullptr for menu items
        // Subclassed controls: ours is in front of the control's own window
        // procedure, and this record is the control's user data.
        Win32Toolkit* toolkit = nullptr;
        WNDPROC own_proc = nullptr;
        UINT command = 0;                     // menu items
        int radio_group = -1;                 // radios: groups are numbered per window
        bool hand_cursor = false;
        // Drop-down lists: the selection moved while the list was dropped; it
        // counts as a choice once the list closes on it.
        bool choice_pending = false;
        HMENU menu = nullptr;                 // the menu itself, or the one holding an item
        HWND frame = nullptr;                 // group boxes: the frame drawn inside the container
        std::string tag{};
    };

    struct Window {
        ControlId id = ControlId::none;
        Win32Toolkit* toolkit = nullptr;
        const WindowLayout* layout = nullptr;
        HWND hwnd = nullptr;
        HWND tab = nullptr;
        // One container per tab page, made with the page's controls.
        std::vector<HWND> pages;
        RECT page_rect{};                     // the containers' place in the window
        ControlId tab_id = ControlId::none;
        // The controls of the pages in the background wait to be built until
        // their page is first shown or one of them is first used: most of
        // the window's controls, and most of its start-up time. Control id
        // -> page; radio group per control of the layout, as numbered for all.
        std::map<ControlId, int> unbuilt;
        std::vector<int> radio_groups;
        HWND last_focus = nullptr;            // given back when the window is activated again
        UniqueIcon big_icon;
        UniqueIcon small_icon;
        HIMAGELIST page_images = nullptr;
        std::vector<UniqueMenu> menus;
        POINT page_origin{};                  // the pages' top-left corner in the tab control
        UniqueBitmap credits;
        // The tab body as a brush, so that controls on a page paint their
        // background like the page they sit on.
        UniqueBitmap page_background;
        UniqueBrush page_brush;
        bool restore_when_shown = false;      // window_state 0 written while hidden
        HWND disabled_owner = nullptr;        // modal: the window it disabled while open
        // The notification icon, kept to add it again when Explorer restarts.
        bool tray_wanted = false;
        bool tray_in = false;                 // the taskbar has it; while not, a timer retries
        NOTIFYICONDATAW tray{};
        UniqueIcon tray_icon;
    };

    // Building (toolkit_build.cpp).
    Window& build_window(ControlId id, HWND owner);
    void create_control(Window& window, const ControlLayout& layout, int radio_group);
    void build_page(Window& window, int page);
    HWND page_container(Window& window, int page);
    void lower_group_frames(Window& window);
    void create_menu_entry(Window& window, const ControlLayout& layout);
    void create_tab_control(Window& window, const WindowLayout& layout, const ControlLayout& tab);
    HWND create_container(Window& window, HWND parent, ControlId represents, const RECT& rect,
                          bool visible);
    HFONT font(const Font& font);
    void show_new_window(Window& window);

    // Messages (toolkit_messages.cpp).
    static void register_window_classes(HINSTANCE instance);
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK container_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK dispatcher_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    void subclass(Control& control);
    LRESULT on_window_message(Window& window, UINT message, WPARAM wparam, LPARAM lparam);
    bool on_command(WPARAM wparam, LPARAM lparam);
    bool on_notify(Window& window, const NMHDR& header);
    void on_tray_callback(Window& window, LPARAM lparam);
    void on_destroyed(Window& window);
    HBRUSH page_background_brush(HWND child, HDC dc);
    void paint_credits(Window& window, HDC dc);
    void raise(ControlId source, EventKind kind, const EventArgs& args = {});
    bool translate_dialog_message(MSG& message);
    void show_page(Window& window, int page);
    void close_window(Window& window);
    void release_owner(Window& window);
    void add_tray_icon(Window& window, bool retrying = false);
    bool drop_hotkey_menu_request(UINT message, WPARAM wparam, LPARAM lparam);

    // Threads (toolkit.cpp).
    bool on_gui_thread() const;
    void post_to_gui(std::function<void()> work);
    template <typename Work>
    auto read_on_gui(Work work) -> decltype(work());
    template <typename Work>
    void write_on_gui(Work work);

    Control* find(ControlId id);
    const Control* find(ControlId id) const;
    // The control ready for use: its page built first if it waits for that.
    Control* built(ControlId id);
    HWND built_hwnd(ControlId id);
    Window* find_window(ControlId id);
    HWND owner_for_dialogs() const;

    HINSTANCE instance_;
    LayoutSource layouts_;
    EventSource events_;
    DWORD gui_thread_;
    UINT taskbar_created_;
    NotificationArea tray_;
    HWND dispatcher_ = nullptr;
    bool shutting_down_ = false;              // the destructor closes what is left: no quit message
    // A hotkey with Alt shows the window while Alt is still held; its release
    // would then put the window into keyboard menu mode, which eats the keys
    // typed next. Set by a hotkey press, ended by the next key pressed.
    bool alt_release_after_hotkey_ = false;
    ControlId start_window_ = ControlId::none;
    std::vector<ControlId> modal_windows_;    // innermost last
    // Records live as long as the toolkit: handlers may destroy a window while
    // its window procedure is still on the stack.
    std::map<ControlId, std::unique_ptr<Window>> windows_;
    std::map<ControlId, Control> controls_;
    std::map<std::tuple<std::wstring, int, int>, UniqueFont> fonts_;
    UniqueFont default_font_;
};

}  // namespace sorvane::win32
