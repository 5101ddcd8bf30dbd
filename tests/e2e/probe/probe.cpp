// A small command-line program the end-to-end tests run inside the same Wine
// prefix as sorvane.exe, to look at its windows the way the system sees them.
//
//   probe wait TITLE [MS]          wait until a visible top-level window TITLE exists
//   probe started TITLE [MS]       wait until the window TITLE is shown and its
//                                  notification icon (id 1) is in the taskbar
//   probe menu                     open / closed: is a popup menu shown?
//   probe taskbar                  handle and process of the notification area's taskbar
//   probe gone TITLE [MS]          wait until no window TITLE exists
//   probe state TITLE              exists= visible= topmost= iconic= enabled= foreground=
//   probe tabs TITLE               the tab control's page titles, one per line
//   probe tab-rect TITLE N         screen rectangle of the tab control's N-th page title
//   probe rect TITLE CAPTION       screen rectangle "x y w h" of a child with that caption
//   probe rect-class TITLE CLASS N screen rectangle of the N-th visible child of a class
//   probe text-class TITLE CLASS N text of the N-th visible child of a class
//   probe close TITLE              ask the window to close (WM_CLOSE)
//   probe taskbar-created          tell every top-level window the taskbar was re-created
//   probe windows                  every window: handle, class, title, visible
//   probe try-hotkey MOD VK        can this process register the hotkey? ok / taken
//   probe time-start EXE TITLE     ms from CreateProcess to the window TITLE shown;
//                                  closes the program afterwards
//   probe texts TITLE              texts of the window's visible children, one per line
//   probe handle TITLE             the window's handle (for tray-icon after it is gone)
//   probe window-rect TITLE        screen rectangle "x y w h" of the top-level window
//   probe tray-icon HWND ID        is that notification-area icon there? present / absent
//                                  (no-shell, exit 1, without a notification area)
//   probe tray-delete HWND ID      take that icon out of the notification area, as a
//                                  restarting Explorer loses every icon
//   probe tray-rect HWND ID        screen rectangle "x y w h" of that icon
//   probe reg-value KEY NAME       a text value under HKEY_LOCAL_MACHINE\KEY, or absent
//                                  (reg.exe prints Chinese as "?")
//   probe minimize TITLE           minimise the window, as its title-bar button does
//   probe controls TITLE           every child window, hidden ones too, one per line:
//                                  handle, parent, class, style, visible, then the
//                                  rectangle "x y w h" in the window's client
//                                  coordinates and the text, separated by tabs
// Texts are printed as UTF-8. Exit code 0 on success, 1 otherwise.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), (int)text.size(), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring wide(const char* text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}

std::wstring window_text(HWND hwnd) {
    wchar_t buffer[1024] = {};
    // WM_GETTEXT rather than GetWindowText: it reads other processes' controls too.
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, (LPARAM)buffer, SMTO_ABORTIFHUNG, 2000, nullptr);
    return buffer;
}

std::wstring class_name(HWND hwnd) {
    wchar_t buffer[256] = {};
    GetClassNameW(hwnd, buffer, 256);
    return buffer;
}

HWND find_top(const std::wstring& title) { return FindWindowW(nullptr, title.c_str()); }

HWND wait_for(const std::wstring& title, DWORD ms, bool want_visible) {
    DWORD start = GetTickCount();
    for (;;) {
        HWND hwnd = find_top(title);
        if (hwnd && (!want_visible || IsWindowVisible(hwnd))) return hwnd;
        if (GetTickCount() - start > ms) return nullptr;
        Sleep(20);
    }
}

struct ChildSearch {
    std::wstring cls;
    std::wstring caption;
    int wanted = 0;
    int seen = 0;
    HWND found = nullptr;
};

BOOL CALLBACK each_child(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    if (!IsWindowVisible(hwnd)) return TRUE;
    if (!search->caption.empty()) {
        if (window_text(hwnd) == search->caption) { search->found = hwnd; return FALSE; }
        return TRUE;
    }
    if (lstrcmpiW(class_name(hwnd).c_str(), search->cls.c_str()) == 0) {
        if (search->seen++ == search->wanted) { search->found = hwnd; return FALSE; }
    }
    return TRUE;
}

int print_rect(HWND hwnd) {
    if (!hwnd) return 1;
    RECT r;
    GetWindowRect(hwnd, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

BOOL CALLBACK list_window(HWND hwnd, LPARAM depth) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    std::printf("%*s%p pid=%lu class=%s visible=%d title=%s\n", (int)depth * 2, "", (void*)hwnd,
                pid, utf8(class_name(hwnd)).c_str(), IsWindowVisible(hwnd) ? 1 : 0,
                utf8(window_text(hwnd)).c_str());
    if (depth == 0) EnumChildWindows(hwnd, list_window, depth + 1);
    return TRUE;
}

struct ControlList {
    HWND top;
};

BOOL CALLBACK list_control(HWND hwnd, LPARAM param) {
    HWND top = reinterpret_cast<ControlList*>(param)->top;
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
    std::printf("%p\t%p\t%s\t0x%08lx\t%d\t%ld %ld %ld %ld\t%s\n", (void*)hwnd,
                (void*)GetParent(hwnd), utf8(class_name(hwnd)).c_str(),
                (unsigned long)GetWindowLongW(hwnd, GWL_STYLE), IsWindowVisible(hwnd) ? 1 : 0,
                r.left, r.top, r.right - r.left, r.bottom - r.top, utf8(window_text(hwnd)).c_str());
    return TRUE;
}

int tabs(HWND top) {
    HWND tab = FindWindowExW(top, nullptr, WC_TABCONTROLW, nullptr);
    if (!tab) return 1;
    int count = (int)SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0);
    DWORD pid = 0;
    GetWindowThreadProcessId(tab, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return 1;
    // TCM_GETITEM fills a buffer in the tab control's own process.
    const SIZE_T text_bytes = 256 * sizeof(wchar_t);
    auto* remote = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, sizeof(TCITEMW) + text_bytes,
                                                     MEM_COMMIT, PAGE_READWRITE));
    for (int i = 0; i < count; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TCITEMW));
        item.cchTextMax = 256;
        WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
        SendMessageW(tab, TCM_GETITEMW, i, (LPARAM)remote);
        wchar_t text[256] = {};
        ReadProcessMemory(process, remote + sizeof(TCITEMW), text, text_bytes, nullptr);
        std::printf("%s\n", utf8(text).c_str());
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return count > 0 ? 0 : 1;
}

// The screen rectangle of a page title; TCM_GETITEMRECT fills a RECT in the
// tab control's own process.
int tab_rect(HWND top, int index) {
    HWND tab = FindWindowExW(top, nullptr, WC_TABCONTROLW, nullptr);
    if (!tab) return 1;
    DWORD pid = 0;
    GetWindowThreadProcessId(tab, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return 1;
    void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    RECT r{};
    BOOL ok = (BOOL)SendMessageW(tab, TCM_GETITEMRECT, index, (LPARAM)remote);
    ReadProcessMemory(process, remote, &r, sizeof(r), nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    if (!ok) return 1;
    MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&r), 2);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

int time_start(const wchar_t* exe, const std::wstring& title) {
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    std::wstring command = L"\"" + std::wstring(exe) + L"\"";
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION info{};
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(exe, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return 1;
    HWND hwnd = nullptr;
    for (;;) {
        hwnd = find_top(title);
        if (hwnd && IsWindowVisible(hwnd)) break;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) return 1;
        Sleep(0);
    }
    QueryPerformanceCounter(&end);
    std::printf("%.3f\n", (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** wargv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.push_back(utf8(wargv[i]));
    auto arg = [&](int i) { return i < argc ? wide(args[i].c_str()) : std::wstring(); };
    auto number = [&](int i, long fallback) { return i < argc ? std::strtol(args[i].c_str(), nullptr, 0) : fallback; };
    if (argc < 2) return 2;
    const std::string command = args[1];

    if (command == "wait") return wait_for(arg(2), number(3, 20000), true) ? 0 : 1;
    if (command == "started") {
        // The start-up worker adds the icon first; its other two steps follow
        // at once, so the icon tells a test the worker has run.
        DWORD limit = (DWORD)number(3, 30000), start = GetTickCount();
        while (GetTickCount() - start <= limit) {
            HWND hwnd = find_top(arg(2));
            NOTIFYICONDATAW data{};
            data.cbSize = sizeof(data);
            data.hWnd = hwnd;
            data.uID = 1;
            if (hwnd && IsWindowVisible(hwnd) && Shell_NotifyIconW(NIM_MODIFY, &data)) return 0;
            Sleep(50);
        }
        return 1;
    }
    if (command == "taskbar") {
        HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
        if (!taskbar) return 1;
        DWORD pid = 0;
        GetWindowThreadProcessId(taskbar, &pid);
        std::printf("%p pid=%lu\n", (void*)taskbar, pid);
        return 0;
    }
    if (command == "menu") {
        HWND menu = FindWindowW(L"#32768", nullptr);
        std::printf(menu && IsWindowVisible(menu) ? "open\n" : "closed\n");
        return 0;
    }
    if (command == "gone") {
        DWORD start = GetTickCount();
        while (find_top(arg(2))) {
            if (GetTickCount() - start > (DWORD)number(3, 20000)) return 1;
            Sleep(20);
        }
        return 0;
    }
    if (command == "state") {
        HWND hwnd = find_top(arg(2));
        if (!hwnd) { std::printf("exists=0\n"); return 0; }
        LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
        std::printf("exists=1 visible=%d topmost=%d iconic=%d enabled=%d foreground=%d\n",
                    IsWindowVisible(hwnd) ? 1 : 0, (ex & WS_EX_TOPMOST) ? 1 : 0,
                    IsIconic(hwnd) ? 1 : 0, IsWindowEnabled(hwnd) ? 1 : 0,
                    GetForegroundWindow() == hwnd ? 1 : 0);
        return 0;
    }
    if (command == "tabs") return tabs(find_top(arg(2)));
    if (command == "tab-rect") return tab_rect(find_top(arg(2)), (int)number(3, 0));
    if (command == "rect" || command == "rect-class" || command == "text-class") {
        HWND top = find_top(arg(2));
        if (!top) return 1;
        ChildSearch search;
        if (command == "rect") search.caption = arg(3);
        else { search.cls = arg(3); search.wanted = (int)number(4, 0); }
        EnumChildWindows(top, each_child, (LPARAM)&search);
        if (!search.found) return 1;
        if (command == "text-class") {
            std::printf("%s\n", utf8(window_text(search.found)).c_str());
            return 0;
        }
        return print_rect(search.found);
    }
    if (command == "close") {
        HWND hwnd = find_top(arg(2));
        return hwnd && PostMessageW(hwnd, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (command == "taskbar-created") {
        UINT message = RegisterWindowMessageW(L"TaskbarCreated");
        return PostMessageW(HWND_BROADCAST, message, 0, 0) ? 0 : 1;
    }
    if (command == "windows") {
        EnumWindows(list_window, 0);
        return 0;
    }
    if (command == "try-hotkey") {
        if (RegisterHotKey(nullptr, 1, (UINT)number(2, 0), (UINT)number(3, 0))) {
            UnregisterHotKey(nullptr, 1);
            std::printf("ok\n");
            return 0;
        }
        std::printf("taken\n");
        return 1;
    }
    if (command == "time-start") return time_start(wargv[2], arg(3));
    if (command == "texts") {
        HWND top = find_top(arg(2));
        if (!top) return 1;
        EnumChildWindows(top, [](HWND child, LPARAM) -> BOOL {
            if (IsWindowVisible(child)) std::printf("%s\n", utf8(window_text(child)).c_str());
            return TRUE;
        }, 0);
        return 0;
    }
    if (command == "handle") {
        HWND hwnd = find_top(arg(2));
        if (!hwnd) return 1;
        std::printf("0x%llx\n", (unsigned long long)(ULONG_PTR)hwnd);
        return 0;
    }
    if (command == "window-rect") return print_rect(find_top(arg(2)));
    if (command == "controls") {
        ControlList list{find_top(arg(2))};
        if (!list.top) return 1;
        EnumChildWindows(list.top, list_control, (LPARAM)&list);
        return 0;
    }
    if (command == "tray-icon") {
        // Without a notification area every icon would read as absent.
        if (!FindWindowW(L"Shell_TrayWnd", nullptr)) { std::printf("no-shell\n"); return 1; }
        // A modify that changes nothing succeeds only for an icon the shell has.
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = (HWND)(ULONG_PTR)std::strtoull(args.size() > 2 ? args[2].c_str() : "0", nullptr, 0);
        data.uID = (UINT)number(3, 0);
        bool present = Shell_NotifyIconW(NIM_MODIFY, &data);
        std::printf(present ? "present\n" : "absent\n");
        return 0;
    }
    if (command == "tray-delete" || command == "tray-rect") {
        HWND owner = (HWND)(ULONG_PTR)std::strtoull(args.size() > 2 ? args[2].c_str() : "0", nullptr, 0);
        UINT id = (UINT)number(3, 0);
        if (command == "tray-delete") {
            NOTIFYICONDATAW data{};
            data.cbSize = sizeof(data);
            data.hWnd = owner;
            data.uID = id;
            return Shell_NotifyIconW(NIM_DELETE, &data) ? 0 : 1;
        }
        NOTIFYICONIDENTIFIER icon{sizeof(icon), owner, id, {}};
        RECT r{};
        if (Shell_NotifyIconGetRect(&icon, &r) != S_OK) {
            // Wine's shell32 leaves this unimplemented. Its taskbar lines the
            // icons up from the right end, each a small icon with a 2-pixel
            // border, the first one added rightmost: the only icon of a test.
            HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
            if (!taskbar) return 1;
            RECT bar;
            GetClientRect(taskbar, &bar);
            MapWindowPoints(taskbar, nullptr, reinterpret_cast<POINT*>(&bar), 2);
            int cx = GetSystemMetrics(SM_CXSMICON) + 4, cy = GetSystemMetrics(SM_CYSMICON) + 4;
            r = {bar.right - cx, bar.top + (bar.bottom - bar.top - cy) / 2, bar.right, 0};
            r.bottom = r.top + cy;
        }
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (command == "minimize") {
        HWND hwnd = find_top(arg(2));
        return hwnd && PostMessageW(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
    }
    if (command == "reg-value") {
        wchar_t value[4096] = {};
        DWORD bytes = sizeof(value);
        if (RegGetValueW(HKEY_LOCAL_MACHINE, arg(2).c_str(), arg(3).c_str(), RRF_RT_REG_SZ, nullptr,
                         value, &bytes) != ERROR_SUCCESS) {
            std::printf("absent\n");
            return 1;
        }
        std::printf("%s\n", utf8(value).c_str());
        return 0;
    }
    return 2;
}
