// Window messages in, the program's events out. Nothing above this file sees
// a WPARAM: each message a control or window gets becomes one named event.
#include <windowsx.h>

#include <exception>
#include <utility>

#include "platform/win32/toolkit.h"
#include "platform/win32/toolkit_internal.h"

namespace sorvane::win32 {

namespace {

EventArgs mouse_args(LPARAM lparam) {
    return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), modifier_state()};
}

}  // namespace

void Win32Toolkit::register_window_classes(HINSTANCE instance) {
    auto add = [instance](const wchar_t* name, WNDPROC proc, HBRUSH background) {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        if (GetClassInfoExW(instance, name, &cls)) return;   // another toolkit did it
        cls.lpfnWndProc = proc;
        cls.hInstance = instance;
        cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        cls.hbrBackground = background;
        cls.lpszClassName = name;
        RegisterClassExW(&cls);
    };
    auto face = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    add(kWindowClass, window_proc, face);
    add(kContainerClass, container_proc, face);
    add(kDispatcherClass, dispatcher_proc, nullptr);
}

void Win32Toolkit::raise(ControlId source, EventKind kind, const EventArgs& args) {
    ControlId window = source;
    if (windows_.count(source) == 0) {
        const Control* control = find(source);
        if (!control) return;
        window = control->window;
    }
    const EventTable* table = events_ ? events_(window) : nullptr;
    if (!table) return;
    // An exception must not unwind through the system's window procedures.
    try {
        table->dispatch(source, kind, args);
    } catch (const std::exception& error) {
        OutputDebugStringA(error.what());
    }
}

bool Win32Toolkit::translate_dialog_message(MSG& message) {
    if (!message.hwnd) return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    wchar_t name[32];
    if (!GetClassNameW(root, name, 32) || lstrcmpW(name, kWindowClass) != 0) return false;
    // Tab and the arrow keys move between controls as in a dialog.
    return IsDialogMessageW(root, &message);
}

// --- Top-level windows ---------------------------------------------------

LRESULT CALLBACK Win32Toolkit::window_proc(HWND hwnd, UINT message, WPARAM wparam,
                                           LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        window->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->toolkit->on_destroyed(*window);
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    return window->toolkit->on_window_message(*window, message, wparam, lparam);
}

LRESULT Win32Toolkit::on_window_message(Window& window, UINT message, WPARAM wparam,
                                        LPARAM lparam) {
    HWND hwnd = window.hwnd;
    if (drop_hotkey_menu_request(message, wparam, lparam)) return 0;
    switch (message) {
    case WM_COMMAND:
        if (on_command(wparam, lparam)) return 0;
        break;
    case WM_NOTIFY:
        if (on_notify(window, *reinterpret_cast<const NMHDR*>(lparam))) return 0;
        break;
    case WM_CLOSE:
        close_window(window);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, kTrayRetryTimer);
        if (window.tray_wanted) tray_.notify(NIM_DELETE, &window.tray);   // no ghost icon
        release_owner(window);
        if (window.id == start_window_ && !shutting_down_) PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        // Keep the focus across deactivation, as dialogs do.
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd, focus)) window.last_focus = focus;
        } else if (window.last_focus && IsWindow(window.last_focus) &&
                   IsChild(hwnd, window.last_focus) && !HIWORD(wparam)) {
            SetFocus(window.last_focus);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        raise(window.id, EventKind::left_button_down, mouse_args(lparam));
        return 0;
    case WM_PAINT:
        if (window.id == ControlId::AboutWindow) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            paint_credits(window, dc);
            EndPaint(hwnd, &paint);
            return 0;
        }
        break;
    case WM_THEMECHANGED:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        window.page_brush.reset();
        window.page_background.reset();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case kTrayCallbackMessage:
        on_tray_callback(window, lparam);
        return 0;
    case WM_TIMER:
        if (wparam != kTrayRetryTimer) break;
        // A tick may already wait in the queue when the timer is killed.
        if (window.tray_wanted && !window.tray_in) add_tray_icon(window, true);
        return 0;
    default:
        // Explorer restarted: its new taskbar knows no icons. Should it refuse
        // the add, the timer takes over.
        if (message == taskbar_created_ && window.tray_wanted) {
            add_tray_icon(window);
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void Win32Toolkit::on_destroyed(Window& window) {
    for (auto& [id, control] : controls_) {
        if (control.window != window.id) continue;
        control.hwnd = nullptr;
        control.frame = nullptr;
        control.menu = nullptr;
    }
    if (window.page_images) ImageList_Destroy(window.page_images);
    window.page_images = nullptr;
    window.menus.clear();
    window.pages.clear();
    window.unbuilt.clear();
    window.tab = nullptr;
    window.last_focus = nullptr;
    window.tray_wanted = false;
    window.tray_in = false;
    window.tray_icon.reset();
    window.big_icon.reset();
    window.small_icon.reset();
    window.page_brush.reset();
    window.page_background.reset();
    window.credits.reset();
    window.hwnd = nullptr;
}

void Win32Toolkit::paint_credits(Window& window, HDC dc) {
    RECT client;
    GetClientRect(window.hwnd, &client);
    if (!window.credits)
        window.credits.reset(static_cast<HBITMAP>(LoadImageW(
            instance_, MAKEINTRESOURCEW(kCreditsPicture), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (!window.credits) return;
    BITMAP picture{};
    GetObjectW(window.credits.get(), sizeof(picture), &picture);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, window.credits.get());
    // Centred: the frame leaves a client area of about the picture's size.
    BitBlt(dc, (client.right - picture.bmWidth) / 2, (client.bottom - picture.bmHeight) / 2,
           picture.bmWidth, picture.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// --- Commands and notifications ------------------------------------------

bool Win32Toolkit::on_command(WPARAM wparam, LPARAM lparam) {
    const UINT code = HIWORD(wparam);
    HWND sender = reinterpret_cast<HWND>(lparam);
    if (!sender) {
        // IsDialogMessage turns Enter into IDOK: a focused push button takes
        // it as a press, as in a dialog.
        if (LOWORD(wparam) == IDOK) {
            HWND focus = GetFocus();
            Control* control = focus ? find(control_of_command(
                                           static_cast<UINT>(GetDlgCtrlID(focus))))
                                     : nullptr;
            if (control && control->kind == ControlKind::button && control->hwnd == focus)
                SendMessageW(focus, BM_CLICK, 0, 0);
            return true;
        }
        if (code == 0) {   // a menu choice that came as a command
            ControlId item = control_of_command(LOWORD(wparam));
            if (item != ControlId::none) raise(item, EventKind::clicked);
            return item != ControlId::none;
        }
        return false;
    }
    ControlId id = control_of_command(LOWORD(wparam));
    Control* control = find(id);
    if (!control || control->hwnd != sender) return false;
    switch (control->kind) {
    case ControlKind::button:
    case ControlKind::radio_button:
        if (code == BN_CLICKED) raise(id, EventKind::clicked);
        return true;
    case ControlKind::drop_down_list:
        // One event per choice. The system's notifications differ in order
        // between versions: arrows on a closed list, a click in the dropped
        // list, arrows in the dropped list then Enter. A change seen while
        // the list is dropped waits for the list to close on it.
        switch (code) {
        case CBN_SELCHANGE:
            if (SendMessageW(sender, CB_GETDROPPEDSTATE, 0, 0)) {
                control->choice_pending = true;
            } else {
                control->choice_pending = false;
                raise(id, EventKind::item_chosen);
            }
            break;
        case CBN_SELENDOK:
        case CBN_CLOSEUP:
            if (control->choice_pending) {
                control->choice_pending = false;
                raise(id, EventKind::item_chosen);
            }
            break;
        case CBN_SELENDCANCEL:
            control->choice_pending = false;
            break;
        }
        return true;
    default:
        return false;
    }
}

bool Win32Toolkit::on_notify(Window& window, const NMHDR& header) {
    if (header.hwndFrom != window.tab || !window.tab) return false;
    if (header.code == TCN_SELCHANGE) {
        int page = static_cast<int>(SendMessageW(window.tab, TCM_GETCURSEL, 0, 0));
        show_page(window, page);
        raise(control_of_command(static_cast<UINT>(header.idFrom)), EventKind::page_event,
              {page, 0, 0});
        return true;
    }
    return false;
}

void Win32Toolkit::show_page(Window& window, int page) {
    build_page(window, page);   // built while its container is still hidden
    HWND shown = page_container(window, page);
    for (HWND container : window.pages)
        if (container) ShowWindow(container, container == shown ? SW_SHOWNA : SW_HIDE);
}

// With NOTIFYICON_VERSION_4 the event is in LOWORD(lParam) and our icon id in
// HIWORD; an older shell puts the bare mouse message in lParam. A click
// brings the button messages and then NIN_SELECT or WM_CONTEXTMENU: only one
// of each pair may count.
void Win32Toolkit::on_tray_callback(Window& window, LPARAM lparam) {
    const UINT event = LOWORD(lparam);
    const bool version_4 = HIWORD(lparam) == kTrayIconId;
    int kind = 0;
    if (version_4)
        kind = event == NIN_SELECT ? 2 : event == WM_CONTEXTMENU ? 3 : 0;
    else
        kind = event == WM_LBUTTONUP ? 2 : event == WM_RBUTTONUP ? 3 : 0;
    if (kind) raise(window.id, EventKind::tray_event, {kind, 0, 0});
}

// The hotkey's own keys never reach the window, so to the system the Alt
// released after Alt+W looks like Alt pressed alone, and it asks for the
// keyboard menu (lParam 0: not a mnemonic, not the mouse). That one request is
// dropped.
bool Win32Toolkit::drop_hotkey_menu_request(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        alt_release_after_hotkey_ = false;
        return false;
    case WM_SYSCOMMAND:
        return (wparam & 0xFFF0) == SC_KEYMENU && lparam == 0 &&
               std::exchange(alt_release_after_hotkey_, false);
    default:
        return false;
    }
}

// --- Page and group containers -------------------------------------------

HBRUSH Win32Toolkit::page_background_brush(HWND child, HDC dc) {
    HWND root = GetAncestor(child, GA_ROOT);
    auto* window = root ? reinterpret_cast<Window*>(GetWindowLongPtrW(root, GWLP_USERDATA)) : nullptr;
    if (!window || !window->tab) return nullptr;
    if (!window->page_brush) {
        // The tab control paints its own body (themed or not) into a bitmap
        // once; pages and their controls paint from it.
        RECT body;
        GetClientRect(window->tab, &body);
        HDC screen = GetDC(window->tab);
        HDC memory = CreateCompatibleDC(screen);
        window->page_background.reset(CreateCompatibleBitmap(screen, body.right, body.bottom));
        HGDIOBJ old = SelectObject(memory, window->page_background.get());
        FillRect(memory, &body, GetSysColorBrush(COLOR_BTNFACE));
        SendMessageW(window->tab, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
                     PRF_CLIENT | PRF_ERASEBKGND);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(window->tab, screen);
        window->page_brush.reset(CreatePatternBrush(window->page_background.get()));
    }
    POINT origin{};
    MapWindowPoints(child, window->tab, &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    return window->page_brush.get();
}

LRESULT CALLBACK Win32Toolkit::container_proc(HWND hwnd, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window || !window->toolkit) return DefWindowProcW(hwnd, message, wparam, lparam);
    Win32Toolkit& toolkit = *window->toolkit;
    switch (message) {
    case WM_COMMAND:
        if (toolkit.on_command(wparam, lparam)) return 0;
        break;
    case WM_NOTIFY:
        return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wparam, lparam);
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(wparam);
        if (HBRUSH brush = toolkit.page_background_brush(hwnd, dc)) {
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, brush);
            return 1;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wparam);
        if (HBRUSH brush = toolkit.page_background_brush(reinterpret_cast<HWND>(lparam), dc)) {
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(brush);
        }
        break;
    }
    case WM_RBUTTONDOWN:
        // The body of a page belongs to the tab control, as far as the
        // program is concerned; a group box is its own source.
        toolkit.raise(control_of_command(static_cast<UINT>(GetDlgCtrlID(hwnd))),
                      EventKind::right_button_down, mouse_args(lparam));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// --- Controls ------------------------------------------------------------

// Plain subclassing, the record in the control's user data (which the
// system's controls leave to the program): comctl32's SetWindowSubclass keeps
// its data in a window property, looked up on every message.
void Win32Toolkit::subclass(Control& control) {
    control.toolkit = this;
    SetWindowLongPtrW(control.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    control.own_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        control.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Toolkit::control_proc)));
}

LRESULT CALLBACK Win32Toolkit::control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Records live as long as the toolkit; this one is the control's own.
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!control) return DefWindowProcW(hwnd, message, wparam, lparam);
    const WNDPROC own = control->own_proc;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return CallWindowProcW(own, hwnd, message, wparam, lparam);
    }
    Win32Toolkit& toolkit = *control->toolkit;
    const ControlId id = control->id;
    const bool edit = control->kind == ControlKind::edit_box;
    toolkit.drop_hotkey_menu_request(message, wparam, lparam);   // notes key presses
    switch (message) {
    case WM_SETCURSOR:
        if (control->hand_cursor && LOWORD(lparam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        toolkit.raise(id, EventKind::mouse_moved, mouse_args(lparam));
        if (!IsWindow(hwnd)) return 0;
        break;
    case WM_RBUTTONDOWN:
        // The menu this opens can end the program: the control may be gone.
        toolkit.raise(id, EventKind::right_button_down, mouse_args(lparam));
        if (!IsWindow(hwnd)) return 0;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // An input method's composition comes as VK_PROCESSKEY (229), its
        // confirming Enter included: passed on as it is, it starts nothing.
        toolkit.raise(id, EventKind::key_down, {static_cast<int>(wparam), modifier_state(), 0});
        if (!IsWindow(hwnd)) return 0;
        break;
    case WM_CHAR:
        // A single-line edit beeps at Enter (and Ctrl+Enter's line feed).
        if (edit && (wparam == '\r' || wparam == '\n')) return 0;
        break;
    case WM_GETDLGCODE:
        // Enter must reach the query box's key_down even when IsDialogMessage
        // would make it the dialog's default button.
        if (edit) {
            LRESULT code = CallWindowProcW(own, hwnd, message, wparam, lparam);
            auto* pending = reinterpret_cast<const MSG*>(lparam);
            if (pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN)
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        break;
    case WM_HOTKEY:
        toolkit.alt_release_after_hotkey_ = true;
        toolkit.raise(id, EventKind::notification, {static_cast<int>(wparam), 0, 0});
        return 0;
    }
    return CallWindowProcW(own, hwnd, message, wparam, lparam);
}

}  // namespace sorvane::win32
