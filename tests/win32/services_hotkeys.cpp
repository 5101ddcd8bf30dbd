/*
 * Tests Win32Hotkeys against the real system hotkey table. The fixture makes a main window, a
 * hidden child receiver and a separate probe window. Keys are registered through register_hotkey
 * with the main and receiver handles and released through unregister_hotkey with the main handle.
 * The probe learns whether the system holds a key combination by trying to register it itself. The
 * tests cover refusal of duplicates, harmless releases, the translation of modifier bits and
 * delivery of a real key press to the receiver.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/win32/services.h"

namespace sorvane::win32 {
namespace {

// Keys no other test of this program takes.
constexpr UINT kKey = VK_F9;

// A main window and a hidden child that receives the presses, as the
// program's hidden hotkey label does.
class Win32HotkeysTest : public ::testing::Test {
protected:
    // The receiver is a child of main_, and probe_ is separate so that its trial registrations
    // never touch the windows under test.
    void SetUp() override {
        main_ = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
        receiver_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 0, 0, main_, nullptr,
                                    nullptr, nullptr);
        probe_ = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
        // A fatal failure in SetUp stops the test body from running, so no test works with a null
        // window.
        ASSERT_TRUE(main_ && receiver_ && probe_);
    }
    void TearDown() override {
        DestroyWindow(probe_);
        // Destroying main_ also destroys its child receiver_, so it needs no call of its own.
        DestroyWindow(main_);
    }

    int register_keys(int modifiers, int key = static_cast<int>(kKey)) {
        return hotkeys_.register_hotkey(handle(main_), handle(receiver_), modifiers, key);
    }
    static NativeHandle handle(HWND window) { return reinterpret_cast<NativeHandle>(window); }

    // Whether the system already holds these keys for someone.
    bool taken(UINT system_modifiers, UINT key = kKey) {
        // If the system accepts the probe's own registration, the keys were free; releasing it at
        // once keeps the probe from blocking the code under test.
        if (RegisterHotKey(probe_, 0x7000, system_modifiers, key)) {
            UnregisterHotKey(probe_, 0x7000);
            return false;
        }
        // Only this error counts as taken; a refusal for any other reason reads as free.
        return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
    }

    Win32Hotkeys hotkeys_;
    HWND main_ = nullptr;
    HWND receiver_ = nullptr;
    HWND probe_ = nullptr;
};

TEST_F(Win32HotkeysTest, SameKeysTwiceAreRefusedUntilReleased) {
    int first = register_keys(kModifierCtrl | kModifierAlt);
    ASSERT_NE(first, 0);
    // While the first registration holds Ctrl+Alt+F9, a second one for the same keys must return
    // 0.
    EXPECT_EQ(register_keys(kModifierCtrl | kModifierAlt), 0);

    // Released with the main window's handle, as the program does, although
    // the receiver holds it.
    hotkeys_.unregister_hotkey(handle(main_), first);
    EXPECT_FALSE(taken(MOD_CONTROL | MOD_ALT));
    int again = register_keys(kModifierCtrl | kModifierAlt);
    EXPECT_NE(again, 0);
    // The tests expect a fresh id here, not the one just released.
    EXPECT_NE(again, first);
    hotkeys_.unregister_hotkey(handle(main_), again);
}

TEST_F(Win32HotkeysTest, ReleasingAnUnknownIdOrTwiceLeavesOthersAlone) {
    int id = register_keys(kModifierShift);
    ASSERT_NE(id, 0);
    // Neither 0 nor id + 100 was handed out, so releasing them must leave Shift+F9 held.
    hotkeys_.unregister_hotkey(handle(main_), 0);
    hotkeys_.unregister_hotkey(handle(main_), id + 100);
    EXPECT_TRUE(taken(MOD_SHIFT));
    hotkeys_.unregister_hotkey(handle(main_), id);
    // Releasing the same id twice must also be harmless.
    hotkeys_.unregister_hotkey(handle(main_), id);
    EXPECT_FALSE(taken(MOD_SHIFT));
}

// Maps the program's bits (1 Ctrl, 2 Shift, 4 Alt) to the system's MOD_ flags (MOD_ALT 1,
// MOD_CONTROL 2, MOD_SHIFT 4); for example ours 5, Ctrl+Alt, must become 2|1 = 3.
struct ModifierCase {
    int ours;
    UINT system;
    friend void PrintTo(const ModifierCase& c, std::ostream* os) { *os << "ours " << c.ours; }
};

class Win32HotkeyModifiers : public Win32HotkeysTest,
                             public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(Win32HotkeyModifiers, BecomeTheSystemsModifiers) {
    auto [ours, system] = GetParam();
    int id = register_keys(ours);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(taken(system)) << "ours " << ours;
    // Had the bits been passed through unchanged, these keys would be held instead.
    if (static_cast<UINT>(ours) != system) {
        EXPECT_FALSE(taken(static_cast<UINT>(ours)));
    }
    hotkeys_.unregister_hotkey(handle(main_), id);
    EXPECT_FALSE(taken(system));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Win32HotkeyModifiers,
    ::testing::Values(ModifierCase{0, 0}, ModifierCase{1, MOD_CONTROL}, ModifierCase{2, MOD_SHIFT},
                      ModifierCase{4, MOD_ALT}, ModifierCase{3, MOD_CONTROL | MOD_SHIFT},
                      ModifierCase{5, MOD_CONTROL | MOD_ALT},
                      ModifierCase{6, MOD_SHIFT | MOD_ALT},
                      ModifierCase{7, MOD_CONTROL | MOD_SHIFT | MOD_ALT}));

// Sends every key-down in order and then the key-ups in reverse, in one SendInput batch; {Ctrl,
// Shift, F10} gives down Ctrl, Shift, F10, then up F10, Shift, Ctrl.
void press(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST_F(Win32HotkeysTest, APressArrivesAtTheReceiverWithTheId) {
    // F10 is used here, not kKey.
    int id = register_keys(kModifierCtrl | kModifierShift, VK_F10);
    ASSERT_NE(id, 0);
    press({VK_CONTROL, VK_SHIFT, VK_F10});

    bool arrived = false;
    // The press comes back through this thread's message queue, so the test pumps messages until
    // WM_HOTKEY shows up or 5 seconds pass, sleeping 20 ms between passes.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!arrived && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        // A null window filter takes messages for every window of this thread, which includes the
        // receiver.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_HOTKEY) {
                EXPECT_EQ(msg.hwnd, receiver_);
                // The message's wParam carries the id that register_hotkey returned.
                EXPECT_EQ(msg.wParam, static_cast<WPARAM>(id));
                arrived = true;
            }
            // Every message, the hotkey included, is dispatched so the windows keep working
            // normally.
            DispatchMessageW(&msg);
        }
        Sleep(20);
    }
    EXPECT_TRUE(arrived);
    hotkeys_.unregister_hotkey(handle(main_), id);
}

}  // namespace
}  // namespace sorvane::win32
