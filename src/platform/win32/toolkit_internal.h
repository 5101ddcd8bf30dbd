// What the toolkit's source files share and nobody else needs.
#pragma once

#include <windows.h>

#include "platform/control_ids.h"
#include "../../../resources/resource_ids.h"

namespace sorvane::win32 {

inline constexpr wchar_t kWindowClass[] = L"SorvaneWindow";
inline constexpr wchar_t kContainerClass[] = L"SorvaneContainer";
inline constexpr wchar_t kDispatcherClass[] = L"SorvaneDispatcher";

// A closure queued by another thread, its heap pointer in lParam.
inline constexpr UINT kRunQueued = WM_APP + 1;

inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT_PTR kTrayRetryTimer = 1;   // on the window that owns the icon
inline constexpr int kProgramIcon = IDI_SORVANE;
inline constexpr int kPageIcons = IDB_PAGE_ICONS;
inline constexpr int kCreditsPicture = IDB_CREDITS;

// Control ids and menu commands are the ControlId above a base that keeps
// clear of IDOK, IDCANCEL and the other dialog codes.
inline constexpr UINT kCommandBase = 1000;

inline UINT command_of(ControlId id) { return kCommandBase + static_cast<UINT>(id); }

inline ControlId control_of_command(UINT command) {
    if (command <= kCommandBase || command >= kCommandBase + static_cast<UINT>(ControlId::count_))
        return ControlId::none;
    return static_cast<ControlId>(command - kCommandBase);
}

// The program's modifier bits: 1 Ctrl, 2 Shift, 4 Alt.
inline int modifier_state() {
    return (GetKeyState(VK_CONTROL) < 0 ? 1 : 0) | (GetKeyState(VK_SHIFT) < 0 ? 2 : 0) |
           (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

}  // namespace sorvane::win32
