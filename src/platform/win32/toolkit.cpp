#include "platform/win32/toolkit.h"

#include <future>
#include <utility>

#include "platform/win32/icon_file.h"
#include "platform/win32/toolkit_internal.h"
#include "platform/win32/wide.h"

namespace sorvane::win32 {

Win32Toolkit::Win32Toolkit(HINSTANCE instance, LayoutSource layouts, EventSource events,
                           NotificationArea tray)
    : instance_(instance),
      layouts_(std::move(layouts)),
      events_(std::move(events)),
      gui_thread_(GetCurrentThreadId()),
      taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")),
      tray_(std::move(tray)) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    register_window_classes(instance_);
    dispatcher_ = CreateWindowExW(0, kDispatcherClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance_, nullptr);
    SetWindowLongPtrW(dispatcher_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    // The system's message font is what dialogs use today; DEFAULT_GUI_FONT
    // is the old MS Sans Serif and has no Chinese.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        default_font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
}

Win32Toolkit::~Win32Toolkit() {
    shutting_down_ = true;
    for (auto& [id, window] : windows_)
        if (window->hwnd) DestroyWindow(window->hwnd);
    // Writes queued by another thread that never ran own their closures.
    MSG message;
    while (PeekMessageW(&message, dispatcher_, kRunQueued, kRunQueued, PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
    DestroyWindow(dispatcher_);
}

// --- Threads -------------------------------------------------------------

bool Win32Toolkit::on_gui_thread() const { return GetCurrentThreadId() == gui_thread_; }

void Win32Toolkit::post_to_gui(std::function<void()> work) {
    auto* queued = new std::function<void()>(std::move(work));
    if (!PostMessageW(dispatcher_, kRunQueued, 0, reinterpret_cast<LPARAM>(queued))) delete queued;
}

template <typename Work>
void Win32Toolkit::write_on_gui(Work work) {
    if (on_gui_thread())
        work();
    else
        post_to_gui(std::move(work));
}

// A read from another thread goes through the same queue as that thread's
// writes, so it sees them: a sent message would overtake the posted ones.
template <typename Work>
auto Win32Toolkit::read_on_gui(Work work) -> decltype(work()) {
    using Result = decltype(work());
    if (on_gui_thread()) return work();
    auto promise = std::make_shared<std::promise<Result>>();
    auto result = promise->get_future();
    post_to_gui([promise, work]() mutable { promise->set_value(work()); });
    try {
        return result.get();
    } catch (const std::future_error&) {   // the toolkit went away first
        return Result{};
    }
}

LRESULT CALLBACK Win32Toolkit::dispatcher_proc(HWND hwnd, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
    if (message == kRunQueued) {
        std::unique_ptr<std::function<void()>> work(
            reinterpret_cast<std::function<void()>*>(lparam));
        (*work)();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// --- Lookup --------------------------------------------------------------

Win32Toolkit::Control* Win32Toolkit::find(ControlId id) {
    auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : &found->second;
}

const Win32Toolkit::Control* Win32Toolkit::find(ControlId id) const {
    auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : &found->second;
}

Win32Toolkit::Control* Win32Toolkit::built(ControlId id) {
    Control* control = find(id);
    if (control && control->hwnd) return control;
    for (auto& [window_id, window] : windows_) {
        if (!window->hwnd) continue;
        if (auto waiting = window->unbuilt.find(id); waiting != window->unbuilt.end()) {
            build_page(*window, waiting->second);
            return find(id);
        }
    }
    return control;
}

HWND Win32Toolkit::built_hwnd(ControlId id) {
    if (auto found = windows_.find(id); found != windows_.end()) return found->second->hwnd;
    const Control* control = built(id);
    return control ? control->hwnd : nullptr;
}

Win32Toolkit::Window* Win32Toolkit::find_window(ControlId id) {
    auto found = windows_.find(id);
    return found == windows_.end() || !found->second->hwnd ? nullptr : found->second.get();
}

HWND Win32Toolkit::hwnd(ControlId id) const {
    if (auto found = windows_.find(id); found != windows_.end()) return found->second->hwnd;
    const Control* control = find(id);
    return control ? control->hwnd : nullptr;
}

HWND Win32Toolkit::owner_for_dialogs() const {
    for (auto id = modal_windows_.rbegin(); id != modal_windows_.rend(); ++id)
        if (HWND window = hwnd(*id)) return window;
    return hwnd(start_window_);
}

// --- Properties ----------------------------------------------------------

std::string Win32Toolkit::text(ControlId id) {
    return read_on_gui([this, id] {
        HWND control = built_hwnd(id);
        if (!control) return std::string{};
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        text.resize(static_cast<size_t>(
            GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
        return narrow(text);
    });
}

void Win32Toolkit::set_text(ControlId id, std::string_view text) {
    write_on_gui([this, id, text = widen(text)] {
        if (HWND control = built_hwnd(id)) SetWindowTextW(control, text.c_str());
    });
}

int Win32Toolkit::selected(ControlId id) {
    return read_on_gui([this, id] {
        HWND radio = built_hwnd(id);
        return radio && SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    });
}

void Win32Toolkit::set_selected(ControlId id, int value) {
    write_on_gui([this, id, value] {
        Control* radio = built(id);
        if (!radio || !radio->hwnd) return;
        SendMessageW(radio->hwnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
        // BM_SETCHECK leaves the rest of the group alone; a click would not.
        if (!value || radio->radio_group < 0) return;
        for (auto& [other_id, other] : controls_)
            if (other_id != id && other.window == radio->window &&
                other.radio_group == radio->radio_group && other.hwnd)
                SendMessageW(other.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
    });
}

int Win32Toolkit::current_index(ControlId id) {
    return read_on_gui([this, id] {
        HWND list = built_hwnd(id);
        return list ? static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)) : -1;
    });
}

// The control's own flag, not IsWindowVisible: a control on a page in the
// background is still "shown" as far as the program is concerned.
int Win32Toolkit::visible(ControlId id) {
    return read_on_gui([this, id] {
        HWND window = built_hwnd(id);
        return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) ? 1 : 0;
    });
}

void Win32Toolkit::set_visible(ControlId id, int value) {
    write_on_gui([this, id, value] {
        if (Window* window = find_window(id)) {
            if (!value) {
                ShowWindow(window->hwnd, SW_HIDE);
                return;
            }
            ShowWindow(window->hwnd, window->restore_when_shown ? SW_RESTORE : SW_SHOW);
            window->restore_when_shown = false;
            // Shown by the hotkey or the tray: ready to type at once.
            SetForegroundWindow(window->hwnd);
        } else if (HWND control = built_hwnd(id)) {
            ShowWindow(control, value ? SW_SHOWNA : SW_HIDE);
        }
    });
}

void Win32Toolkit::set_window_state(ControlId id, int state) {
    write_on_gui([this, id, state] {
        Window* window = find_window(id);
        if (!window || state != 0) return;
        if (!IsIconic(window->hwnd) && !IsZoomed(window->hwnd)) return;
        // SW_RESTORE would show a hidden window; the hotkey hides and then
        // writes the state, so a hidden window only remembers it.
        if (GetWindowLongW(window->hwnd, GWL_STYLE) & WS_VISIBLE)
            ShowWindow(window->hwnd, SW_RESTORE);
        else
            window->restore_when_shown = true;
    });
}

int Win32Toolkit::always_on_top(ControlId id) {
    return read_on_gui([this, id] {
        HWND window = hwnd(id);
        return window && (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0;
    });
}

void Win32Toolkit::set_always_on_top(ControlId id, int value) {
    write_on_gui([this, id, value] {
        if (Window* window = find_window(id))
            SetWindowPos(window->hwnd, value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    });
}

std::string Win32Toolkit::icon(ControlId id) {
    return read_on_gui([this, id] {
        Window* window = find_window(id);
        if (!window || !window->big_icon) return std::string{};
        return icon_file_from_module(instance_, MAKEINTRESOURCEW(kProgramIcon));
    });
}

int Win32Toolkit::checked(ControlId id) {
    return read_on_gui([this, id] {
        const Control* item = find(id);
        if (!item || !item->menu || !item->command) return 0;
        UINT state = GetMenuState(item->menu, item->command, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & MF_CHECKED) ? 1 : 0;
    });
}

void Win32Toolkit::set_checked(ControlId id, int value) {
    write_on_gui([this, id, value] {
        const Control* item = find(id);
        if (item && item->menu && item->command)
            CheckMenuItem(item->menu, item->command,
                          MF_BYCOMMAND | (value ? MF_CHECKED : MF_UNCHECKED));
    });
}

std::string Win32Toolkit::tag(ControlId id) {
    return read_on_gui([this, id] {
        const Control* control = built(id);
        return control ? control->tag : std::string{};
    });
}

void Win32Toolkit::set_tag(ControlId id, std::string_view tag) {
    write_on_gui([this, id, tag = std::string(tag)] {
        if (Control* control = built(id)) control->tag = tag;
    });
}

NativeHandle Win32Toolkit::window_handle(ControlId id) {
    return read_on_gui([this, id] { return reinterpret_cast<NativeHandle>(built_hwnd(id)); });
}

void Win32Toolkit::set_focus(ControlId id) {
    write_on_gui([this, id] {
        const Control* control = built(id);
        if (!control || !control->hwnd) return;
        Window* window = find_window(control->window);
        // Given back when the window is next activated. A window not shown yet
        // gets it when it is: focusing into a hidden window activates it
        // unseen, and Wine then draws its caption inactive for good.
        if (window) window->last_focus = control->hwnd;
        if (!window || IsWindowVisible(window->hwnd)) SetFocus(control->hwnd);
    });
}

void Win32Toolkit::append_text(ControlId id, std::string_view text) {
    write_on_gui([this, id, text = widen(text)] {
        HWND edit = built_hwnd(id);
        if (!edit) return;
        auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
        SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    });
}

// --- Windows -------------------------------------------------------------

void Win32Toolkit::load_start_window(ControlId id) {
    start_window_ = id;
    Window& window = build_window(id, nullptr);
    raise(id, EventKind::created);
    if (window.hwnd) show_new_window(window);
}

int Win32Toolkit::run_message_loop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (translate_dialog_message(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void Win32Toolkit::load_window(ControlId id, bool modal) {
    if (Window* open = find_window(id)) {   // already open: bring it forward
        SetForegroundWindow(open->hwnd);
        return;
    }
    HWND owner = modal ? owner_for_dialogs() : nullptr;
    Window& window = build_window(id, owner);
    raise(id, EventKind::created);
    if (!window.hwnd) return;   // the created handler closed it
    show_new_window(window);
    if (!modal) return;

    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        window.disabled_owner = owner;
    }
    modal_windows_.push_back(id);
    HWND self = window.hwnd;
    MSG message;
    while (IsWindow(self)) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the outer loop must see the quit too.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (translate_dialog_message(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::erase(modal_windows_, id);
    if (IsWindow(self)) close_window(window);
    release_owner(window);
}

void Win32Toolkit::release_owner(Window& window) {
    HWND owner = std::exchange(window.disabled_owner, nullptr);
    if (!owner || !IsWindow(owner)) return;
    // Enabled before the modal window goes, so activation returns to it
    // instead of to another program.
    EnableWindow(owner, TRUE);
    if (IsWindowVisible(owner)) SetActiveWindow(owner);
}

void Win32Toolkit::destroy_window(ControlId id) {
    write_on_gui([this, id] {
        Window* window = find_window(id);
        if (!window) return;
        release_owner(*window);
        DestroyWindow(window->hwnd);
    });
}

// The close request: the program hears of it but cannot refuse it.
void Win32Toolkit::close_window(Window& window) {
    raise(window.id, EventKind::may_close);
    if (!window.hwnd) return;   // the handler destroyed it already
    release_owner(window);
    DestroyWindow(window.hwnd);
}

void Win32Toolkit::popup_menu(ControlId window_id, ControlId menu_id) {
    Window* window = find_window(window_id);
    const Control* menu = find(menu_id);
    if (!window || !menu || !menu->menu) return;
    POINT at{};
    GetCursorPos(&at);
    // Without the window in front the menu would not close when the user
    // clicks elsewhere; the WM_NULL lets the menu's loop end cleanly.
    SetForegroundWindow(window->hwnd);
    UINT chosen = TrackPopupMenuEx(menu->menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                   at.x, at.y, window->hwnd, nullptr);
    PostMessageW(window->hwnd, WM_NULL, 0, 0);
    ControlId item = control_of_command(chosen);
    if (item != ControlId::none) raise(item, EventKind::clicked);
}

int Win32Toolkit::message_box(std::string_view text, int style, std::string_view title) {
    // The program's styles are the system's MB_ flags; its answers are the
    // system's ID codes less one (IDOK 1 -> 0, IDYES 6 -> 5, IDNO 7 -> 6).
    int answer = MessageBoxW(owner_for_dialogs(), widen(text).c_str(), widen(title).c_str(),
                             static_cast<UINT>(style));
    return answer - 1;
}

// --- Tray ----------------------------------------------------------------

void Win32Toolkit::set_tray_icon(ControlId id, std::string_view icon, std::string_view tip) {
    write_on_gui([this, id, icon = std::string(icon), tip = widen(tip)] {
        Window* window = find_window(id);
        if (!window) return;
        window->tray_icon = icon_from_file_bytes(icon, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON));
        auto& data = window->tray;
        data = NOTIFYICONDATAW{};
        data.cbSize = sizeof(data);
        data.hWnd = window->hwnd;
        data.uID = kTrayIconId;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
        data.uCallbackMessage = kTrayCallbackMessage;
        // A window without an icon still gets one the user can click.
        data.hIcon = window->tray_icon ? window->tray_icon.get() : LoadIconW(nullptr, IDI_APPLICATION);
        tip.copy(data.szTip, std::size(data.szTip) - 1);
        if (!window->tray_wanted) {
            // An elevated process hears a restarted Explorer only through the filter.
            ChangeWindowMessageFilterEx(window->hwnd, taskbar_created_, MSGFLT_ALLOW, nullptr);
            window->tray_wanted = true;
        }
        if (window->tray_in && tray_.notify(NIM_MODIFY, &data)) return;
        add_tray_icon(*window);
    });
}

// The taskbar refuses or times out while it is not ready or busy, at logon
// above all, and a taskbar that comes up late need not say so: a timer tries
// again until the icon is in. An add that timed out can still go through
// later; a retry then finds the icon with a modify, where another add would
// fail for ever.
void Win32Toolkit::add_tray_icon(Window& window, bool retrying) {
    window.tray_in = (retrying && tray_.notify(NIM_MODIFY, &window.tray)) ||
                     tray_.notify(NIM_ADD, &window.tray);
    if (!window.tray_in) {
        SetTimer(window.hwnd, kTrayRetryTimer, tray_.retry_ms, nullptr);
        return;
    }
    KillTimer(window.hwnd, kTrayRetryTimer);
    window.tray.uVersion = NOTIFYICON_VERSION_4;
    tray_.notify(NIM_SETVERSION, &window.tray);
}

}  // namespace sorvane::win32
