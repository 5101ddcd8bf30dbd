// Building windows and their controls from the stored layouts.
#include <map>

#include "platform/win32/toolkit.h"
#include "platform/win32/toolkit_internal.h"
#include "platform/win32/wide.h"

namespace sorvane::win32 {

namespace {

RECT to_rect(const Rect& r, POINT offset = {}) {
    return RECT{r.left - offset.x, r.top - offset.y, r.left - offset.x + r.width,
                r.top - offset.y + r.height};
}

bool focusable(ControlKind kind) {
    return kind == ControlKind::edit_box || kind == ControlKind::button ||
           kind == ControlKind::drop_down_list || kind == ControlKind::tab_control;
}

}  // namespace

HFONT Win32Toolkit::font(const Font& wanted) {
    if (wanted.face.empty() || wanted.height == 0)
        return default_font_ ? default_font_.get()
                             : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    auto key = std::make_tuple(widen(wanted.face), wanted.height, wanted.weight);
    auto& cached = fonts_[key];
    if (!cached) {
        // The layouts give character heights: a negative lfHeight asks for
        // the character height rather than the cell height.
        cached.reset(CreateFontW(-wanted.height, 0, 0, 0, wanted.weight, FALSE, FALSE, FALSE,
                                 GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 std::get<0>(key).c_str()));
    }
    return cached.get();
}

Win32Toolkit::Window& Win32Toolkit::build_window(ControlId id, HWND owner) {
    const WindowLayout& layout = layouts_(id);
    auto& slot = windows_[id];
    if (!slot) slot = std::make_unique<Window>();
    Window& window = *slot;
    window = Window{};
    window.id = id;
    window.toolkit = this;
    window.layout = &layout;   // layouts live as long as the program

    // A fixed frame has no sizing border; a window with an owner is modal
    // and has nothing to minimise on its own.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (!owner) style |= WS_MINIMIZEBOX;
    if (!layout.fixed_frame) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, widen(layout.title).c_str(), style,
                    layout.rect.left, layout.rect.top, layout.rect.width, layout.rect.height,
                    owner, nullptr, instance_, &window);   // WM_NCCREATE stores window.hwnd
    if (!window.hwnd) return window;

    if (layout.has_program_icon) {
        auto load = [this](int cx, int cy) {
            return static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kProgramIcon),
                                                 IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
        };
        window.big_icon.reset(load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
        window.small_icon.reset(
            load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
        SendMessageW(window.hwnd, WM_SETICON, ICON_BIG,
                     reinterpret_cast<LPARAM>(window.big_icon.get()));
        SendMessageW(window.hwnd, WM_SETICON, ICON_SMALL,
                     reinterpret_cast<LPARAM>(window.small_icon.get()));
    }

    // Radio groups: a group_start radio opens one, anything else in the same
    // container closes it. Numbered per window, as set_selected compares them.
    // Controls on a page other than the first, directly or in a group box
    // there, are left for build_page.
    std::map<ControlId, int> open_group;   // container -> group
    std::map<ControlId, int> later_page;   // group boxes on such a page -> page
    ControlId tab = ControlId::none;
    int groups = 0;
    window.radio_groups.assign(layout.controls.size(), -1);
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const ControlLayout& control = layout.controls[i];
        if (control.kind == ControlKind::menu || control.kind == ControlKind::menu_item ||
            control.kind == ControlKind::menu_separator) {
            create_menu_entry(window, control);
            continue;
        }
        if (control.kind == ControlKind::tab_control) {
            create_tab_control(window, layout, control);
            tab = control.id;
            continue;
        }
        if (control.kind == ControlKind::radio_button) {
            auto open = open_group.find(control.parent);
            if (control.group_start || open == open_group.end())
                open_group[control.parent] = groups++;
            window.radio_groups[i] = open_group[control.parent];
        } else {
            open_group.erase(control.parent);
        }
        int page = -1;
        if (control.parent == tab && tab != ControlId::none && control.page > 0)
            page = control.page;
        else if (auto box = later_page.find(control.parent); box != later_page.end())
            page = box->second;
        if (page > 0) {
            if (control.kind == ControlKind::group_box) later_page[control.id] = page;
            window.unbuilt[control.id] = page;
            continue;
        }
        create_control(window, control, window.radio_groups[i]);
    }
    lower_group_frames(window);
    // The pages lie over the tab control: it goes to the bottom and clips
    // against them.
    if (window.tab)
        SetWindowPos(window.tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window;
}

// Creates the waiting controls of one page, in the layout's order, which is
// their Tab order within the page.
void Win32Toolkit::build_page(Window& window, int page) {
    if (window.unbuilt.empty() || !window.layout) return;
    const auto& controls = window.layout->controls;
    bool built_any = false;
    for (size_t i = 0; i < controls.size(); ++i) {
        auto waiting = window.unbuilt.find(controls[i].id);
        if (waiting == window.unbuilt.end() || waiting->second != page) continue;
        window.unbuilt.erase(waiting);
        create_control(window, controls[i], window.radio_groups[i]);
        built_any = true;
    }
    if (built_any) lower_group_frames(window);
}

// Radios lie over their group box's frame: the frame goes to the bottom of
// its container and clips against them.
void Win32Toolkit::lower_group_frames(Window& window) {
    for (auto& [control_id, control] : controls_) {
        if (control.window != window.id) continue;
        if (control.frame)
            SetWindowPos(control.frame, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Win32Toolkit::create_menu_entry(Window& window, const ControlLayout& layout) {
    if (layout.kind == ControlKind::menu) {
        // Never a menu bar: the menu is a popup the program opens itself.
        window.menus.emplace_back(CreatePopupMenu());
        controls_[layout.id] = Control{.id = layout.id, .kind = layout.kind, .window = window.id,
                                       .menu = window.menus.back().get()};
        return;
    }
    Control* menu = find(layout.parent);
    if (!menu || !menu->menu || menu->window != window.id) return;
    if (layout.kind == ControlKind::menu_separator) {
        AppendMenuW(menu->menu, MF_SEPARATOR, 0, nullptr);
        return;
    }
    UINT command = command_of(layout.id);
    AppendMenuW(menu->menu, MF_STRING, command, widen(layout.caption).c_str());
    controls_[layout.id] = Control{.id = layout.id, .kind = layout.kind, .window = window.id,
                                   .command = command, .menu = menu->menu};
}

HWND Win32Toolkit::create_container(Window& window, HWND parent, ControlId represents,
                                    const RECT& rect, bool visible) {
    // WS_EX_CONTROLPARENT lets Tab and the arrow keys walk into it.
    HWND container = CreateWindowExW(
        WS_EX_CONTROLPARENT, kContainerClass, L"",
        WS_CHILD | (visible ? WS_VISIBLE : 0), rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command_of(represents))), instance_, nullptr);
    SetWindowLongPtrW(container, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));
    return container;
}

void Win32Toolkit::create_tab_control(Window& window, const WindowLayout& layout,
                                      const ControlLayout& tab) {
    RECT rect = to_rect(tab.rect);
    window.tab = CreateWindowExW(
        0, WC_TABCONTROLW, L"",
        WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_GROUP | (tab.visible ? WS_VISIBLE : 0),
        rect.left, rect.top, tab.rect.width, tab.rect.height, window.hwnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command_of(tab.id))), instance_, nullptr);
    if (!window.tab) return;
    subclass(controls_[tab.id] = Control{.id = tab.id, .kind = tab.kind, .window = window.id,
                                         .hwnd = window.tab, .hand_cursor = tab.hand_cursor});
    SendMessageW(window.tab, WM_SETFONT, reinterpret_cast<WPARAM>(font(layout.page_title_font)),
                 FALSE);

    // The page icons: without the resource the tabs simply carry no image.
    if (HANDLE strip = LoadImageW(instance_, MAKEINTRESOURCEW(kPageIcons), IMAGE_BITMAP, 0, 0,
                                  LR_CREATEDIBSECTION)) {
        window.page_images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 8, 0);
        ImageList_Add(window.page_images, static_cast<HBITMAP>(strip), nullptr);
        DeleteObject(strip);
        SendMessageW(window.tab, TCM_SETIMAGELIST, 0,
                     reinterpret_cast<LPARAM>(window.page_images));
    }
    for (size_t i = 0; i < layout.pages.size(); ++i) {
        std::wstring title = widen(layout.pages[i].title);
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = title.data();
        item.iImage = window.page_images ? layout.pages[i].image : -1;
        SendMessageW(window.tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }

    // One container per page over the tab's display area, as siblings of the
    // tab control: controls inside a tab control would send their commands
    // to it, and it passes none on.
    RECT area{0, 0, tab.rect.width, tab.rect.height};
    SendMessageW(window.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    window.page_origin = POINT{area.left, area.top};
    window.page_rect = RECT{rect.left + area.left, rect.top + area.top, rect.left + area.right,
                            rect.top + area.bottom};
    window.tab_id = tab.id;
    window.pages.assign(layout.pages.size(), nullptr);
    if (!window.pages.empty())
        window.pages[0] =
            create_container(window, window.hwnd, tab.id, window.page_rect, tab.visible);
}

// A page's container, made hidden when first needed.
HWND Win32Toolkit::page_container(Window& window, int page) {
    if (page < 0 || static_cast<size_t>(page) >= window.pages.size()) return nullptr;
    HWND& container = window.pages[static_cast<size_t>(page)];
    if (!container) {
        container = create_container(window, window.hwnd, window.tab_id, window.page_rect, false);
        // A new child lies beneath its siblings: the tab control goes back
        // under the pages.
        SetWindowPos(window.tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return container;
}

void Win32Toolkit::create_control(Window& window, const ControlLayout& layout, int radio_group) {
    // Where it goes: the window, a page of the tab control, or a group box.
    HWND parent = window.hwnd;
    POINT offset{};
    if (const Control* container = find(layout.parent);
        container && container->window == window.id && layout.parent != window.id) {
        if (container->kind == ControlKind::tab_control) {
            if (HWND page = page_container(window, layout.page)) {
                parent = page;
                offset = window.page_origin;
            }
        } else if (container->kind == ControlKind::group_box && container->hwnd) {
            parent = container->hwnd;
        }
    }
    RECT rect = to_rect(layout.rect, offset);
    const bool is_radio = layout.kind == ControlKind::radio_button;
    DWORD style = WS_CHILD | (layout.visible ? WS_VISIBLE : 0);
    // A radio group runs from a WS_GROUP radio to the next WS_GROUP control;
    // Tab reaches a group once, at its first radio.
    if (!is_radio || layout.group_start) style |= WS_GROUP;
    if (focusable(layout.kind) || (is_radio && layout.group_start)) style |= WS_TABSTOP;
    HMENU id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command_of(layout.id)));
    std::wstring caption = widen(layout.caption);

    Control record{.id = layout.id, .kind = layout.kind, .window = window.id,
                   .radio_group = radio_group, .hand_cursor = layout.hand_cursor};
    HWND control = nullptr;
    switch (layout.kind) {
    case ControlKind::edit_box:
        // ES_AUTOHSCROLL: without it a single-line edit takes no more text
        // than fits its width.
        control = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, L"", style | ES_LEFT | ES_AUTOHSCROLL,
                                  rect.left, rect.top, layout.rect.width, layout.rect.height,
                                  parent, id, instance_, nullptr);
        // Typing and pasting stop at 30,000 characters unless lifted.
        if (control) SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        break;
    case ControlKind::radio_button:
        control = CreateWindowExW(0, WC_BUTTONW, caption.c_str(), style | BS_AUTORADIOBUTTON,
                                  rect.left, rect.top, layout.rect.width, layout.rect.height,
                                  parent, id, instance_, nullptr);
        if (control && layout.selected) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
        break;
    case ControlKind::button:
        control = CreateWindowExW(0, WC_BUTTONW, caption.c_str(), style | BS_PUSHBUTTON,
                                  rect.left, rect.top, layout.rect.width, layout.rect.height,
                                  parent, id, instance_, nullptr);
        break;
    case ControlKind::label:
        // Centred both ways: the "+" between the hotkey window's two lists
        // sits level with their text.
        control = CreateWindowExW(0, WC_STATICW, caption.c_str(),
                                  style | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX,
                                  rect.left, rect.top, layout.rect.width, layout.rect.height,
                                  parent, id, instance_, nullptr);
        break;
    case ControlKind::drop_down_list: {
        control = CreateWindowExW(0, WC_COMBOBOXW, L"", style | CBS_DROPDOWNLIST | WS_VSCROLL,
                                  rect.left, rect.top, layout.rect.width, layout.rect.height,
                                  parent, id, instance_, nullptr);
        if (!control) break;
        for (auto entry : layout.entries)
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(entry).c_str()));
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(layout.current_index), 0);
        break;
    }
    case ControlKind::group_box: {
        // A container with the frame drawn inside it, so the radios are its
        // children: hidden with it, keeping their selection.
        control = create_container(window, parent, layout.id, rect, layout.visible);
        record.frame = CreateWindowExW(
            0, WC_BUTTONW, caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX,
            0, 0, layout.rect.width, layout.rect.height, control, nullptr, instance_, nullptr);
        SendMessageW(record.frame, WM_SETFONT, reinterpret_cast<WPARAM>(font(layout.font)), FALSE);
        break;
    }
    default:
        return;
    }
    if (!control) return;
    record.hwnd = control;
    Control& stored = controls_[layout.id] = record;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font(layout.font)), FALSE);
    if (layout.kind != ControlKind::group_box) subclass(stored);

    // The dropped list shows every entry (the screen still bounds it). With
    // the common controls 6 its height comes from this count, not from the
    // window's height: no resize, which costs a move of the list's popup.
    if (layout.kind == ControlKind::drop_down_list && !layout.entries.empty())
        SendMessageW(control, CB_SETMINVISIBLE, layout.entries.size(), 0);
}

void Win32Toolkit::show_new_window(Window& window) {
    ShowWindow(window.hwnd, SW_SHOW);
    UpdateWindow(window.hwnd);
    SetForegroundWindow(window.hwnd);
    // The focus placed while the window was built, or else the first control
    // Tab would reach.
    if (window.last_focus && IsWindow(window.last_focus))
        SetFocus(window.last_focus);
    else if (HWND first = GetNextDlgTabItem(window.hwnd, nullptr, FALSE))
        SetFocus(first);
}

}  // namespace sorvane::win32
