// A hotkey with Alt shows the window while Alt is still held: the release that
// follows must not put the window into keyboard menu mode, which would eat the
// keys the user types next.
#include "toolkit_fixture.h"

namespace sorvane::win32::testing {
namespace {

using enum ControlId;

// Alt as the keyboard sends it: down, then up, with the context-code bit.
constexpr LPARAM kAltDown = 1 | (0x38 << 16) | (KF_ALTDOWN << 16);
constexpr LPARAM kAltUp = 1 | (0x38 << 16) | ((KF_ALTDOWN | KF_REPEAT | KF_UP) << 16);

// The keyboard menu requests that reach the system's own handling, counted
// and refused there, so that no menu loop starts inside the test.
int menu_requests = 0;

LRESULT CALLBACK count_menu_requests(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_SYSCOMMAND && (wparam & 0xFFF0) == SC_KEYMENU) {
        ++menu_requests;
        return 1;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

struct AltCase {
    const char* name;
    std::vector<UINT> steps;   // WM_SYSKEYDOWN / WM_SYSKEYUP of Alt, or WM_HOTKEY
    int menu_requests;
    friend void PrintTo(const AltCase& c, std::ostream* os) { *os << c.name; }
};

class HotkeyAltRelease : public ToolkitTest, public ::testing::WithParamInterface<AltCase> {};

TEST_P(HotkeyAltRelease, OpensTheKeyboardMenuOnlyForAltAlone) {
    open_main();
    menu_requests = 0;
    HHOOK hook = SetWindowsHookExW(WH_CBT, count_menu_requests, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    HWND edit = h(编辑框_百度);
    for (UINT step : GetParam().steps) {
        if (step == WM_HOTKEY)
            PostMessageW(h(标签_热键), WM_HOTKEY, 1, MAKELPARAM(MOD_ALT, 'W'));
        else
            PostMessageW(edit, step, VK_MENU, step == WM_SYSKEYDOWN ? kAltDown : kAltUp);
        pump();
    }
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(menu_requests, GetParam().menu_requests);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HotkeyAltRelease,
    ::testing::Values(
        // Alt pressed and released alone still opens the menu, as everywhere.
        AltCase{"AltAlone", {WM_SYSKEYDOWN, WM_SYSKEYUP}, 1},
        // Alt+W: the W goes to the hotkey, the window shows, Alt comes up.
        AltCase{"AltReleasedAfterTheHotkey", {WM_SYSKEYDOWN, WM_HOTKEY, WM_SYSKEYUP}, 0},
        // Alt+W twice: the first hides the window before Alt comes up, the
        // second shows it and only the release reaches it.
        AltCase{"SecondAltW", {WM_SYSKEYDOWN, WM_HOTKEY, WM_HOTKEY, WM_SYSKEYUP}, 0},
        // Only the one release is eaten: Alt alone afterwards works again.
        AltCase{"AltAloneAfterwards",
                {WM_SYSKEYDOWN, WM_HOTKEY, WM_SYSKEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvane::win32::testing
