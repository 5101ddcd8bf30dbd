/*
 * Checks how the shell answers a hotkey press and a window close. A press compares its id with the
 * number held in the 标签_热键 tag: it hides a shown window only on a match and shows a hidden one on
 * any id. Closing unregisters whatever id the tag holds, truncated to an int. The press cases set
 * the tag and visibility straight on the toolkit, so they need no start-up, while the last test
 * runs start() so the tag comes from a real registration.
 */
#include <string>

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace sorvane {
namespace {

using testing::ShellTest;

// One press: the text put in the hotkey tag, the id the press carries, and the visibility before
// and after it.
struct PressCase {
    const char* tag;
    int id;
    int visible_before;
    int visible_after;
};

TEST_F(ShellTest, HotkeyPressHidesOnlyOnItsOwnIdAndShowsOnAnyId) {
    const PressCase cases[] = {
        {"7", 7, 1, 0},
        {"7", 8, 1, 1},    // someone else's id never hides
        {"7", 8, 0, 1},    // any press shows a hidden window
        {"7", 7, 0, 1},
        {"7", -7, 1, 1},
        {"", 0, 1, 0},     // an empty tag reads as 0
        {"", 7, 1, 1},
        {"abc", 0, 1, 0},
        {"0.0000001", 0, 1, 0},    // exactly the tolerance still matches
        {"0.00000011", 0, 1, 1},
        {"-0.0000001", 0, 1, 0},
        {"7.0", 7, 1, 0},
        {"2147483647", 2147483647, 1, 0},
        {"-2147483648", -2147483648, 1, 0},
    };
    for (const auto& c : cases) {
        ui.log.clear();
        ui[ControlId::标签_热键].tag = c.tag;
        ui[ControlId::MainWindow].visible = c.visible_before;
        // The state is set to 1 before every press, so a toggle shows as the state dropping to 0
        // and no toggle leaves it at 1.
        ui[ControlId::MainWindow].window_state = 1;
        shell.toggle_main_window_on_hotkey(c.id, 0);
        // A toggle is any change in visibility; e.g. {"7", 8, 0, 1} shows a hidden window on a
        // foreign id, so it counts as toggled and the state must drop to 0.
        const bool toggled = c.visible_after != c.visible_before;
        EXPECT_EQ(shown(), c.visible_after) << "tag " << c.tag << " id " << c.id;
        // A toggle also brings the window back to its normal state.
        EXPECT_EQ(ui[ControlId::MainWindow].window_state, toggled ? 0 : 1) << c.tag << " " << c.id;
        EXPECT_EQ(logged("set_window_state MainWindow 0"), toggled) << c.tag << " " << c.id;
    }
}

TEST_F(ShellTest, HotkeyOnAMinimisedWindowHidesItAndShowsItNormal) {
    start();
    ui[ControlId::MainWindow].window_state = 2;   // minimised: still reads visible 1
    shell.toggle_main_window_on_hotkey(7, 0);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(ui[ControlId::MainWindow].window_state, 0);
    shell.toggle_main_window_on_hotkey(7, 0);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(ui[ControlId::MainWindow].window_state, 0);
}

TEST_F(ShellTest, HotkeyReadsTheTagAtEveryPress) {
    start();
    ASSERT_EQ(ui[ControlId::标签_热键].tag, "7");
    shell.toggle_main_window_on_hotkey(7, 0);
    EXPECT_EQ(shown(), 0);
    shell.toggle_main_window_on_hotkey(7, 0);
    EXPECT_EQ(shown(), 1);
    // Changing the tag alone moves the target: id 7 now misses and leaves the window shown, while
    // id 9 hides it whatever the second argument is.
    ui[ControlId::标签_热键].tag = "9";
    shell.toggle_main_window_on_hotkey(7, 0);
    EXPECT_EQ(shown(), 1);
    shell.toggle_main_window_on_hotkey(9, 123);
    EXPECT_EQ(shown(), 0);
}

TEST_F(ShellTest, ReleaseOnCloseUnregistersTheTaggedIdTruncated) {
    // Tags are cut toward zero (7.9 to 7, -3.5 to -3), empty or unreadable text gives 0, and a
    // number past int's range ends at 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"7", 7}, {"7.9", 7}, {"-3.5", -3}, {"", 0}, {"abc", 0}, {"99999999999999999999", 2147483647},
    };
    for (const auto& [tag, id] : cases) {
        sys.hotkeys.unregistered.clear();
        ui[ControlId::标签_热键].tag = tag;
        shell.release_hotkey_on_close();
        ASSERT_EQ(sys.hotkeys.unregistered.size(), 1u) << tag;
        EXPECT_EQ(sys.hotkeys.unregistered[0].first, ui.window_handle(ControlId::MainWindow)) << tag;
        EXPECT_EQ(sys.hotkeys.unregistered[0].second, id) << tag;
    }
    // Closing is never refused or held up: the window itself is left to close.
    EXPECT_FALSE(ui[ControlId::MainWindow].destroyed);
}

TEST_F(ShellTest, ReleaseAfterStartUpFreesTheRegisteredHotkey) {
    sys.hotkeys.next_id = 12;
    start();
    shell.release_hotkey_on_close();
    ASSERT_EQ(sys.hotkeys.unregistered.size(), 1u);
    EXPECT_EQ(sys.hotkeys.unregistered[0].second, 12);
}

}  // namespace
}  // namespace sorvane
