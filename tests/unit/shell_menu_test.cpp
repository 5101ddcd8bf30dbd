/*
 * Covers the shell's notification-icon events, the always-on-top switch and the start-at-logon
 * switch against the in-memory toolkit, settings file and registry. The on-top state lives in
 * three places: the 置顶 check mark, the window's on-top flag and the 是否置顶 item of the 操作 section.
 * The parameterised suite runs start-up, clicks and reloads against seven stored values to show
 * the three stay in step. Only the exact value 真 reads as on; any other value, a missing item or a
 * missing file reads as off. The autorun tests show the check mark follows what the registry holds
 * after the click.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace sorvane {
namespace {

using testing::kAutorunPath;
using testing::ShellTest;

// ---- Notification icon ---------------------------------------------------------

TEST_F(ShellTest, TrayKindTwoTogglesVisibilityWithoutTouchingTheWindowState) {
    ui[ControlId::MainWindow].window_state = 2;   // minimised
    // Kind 2 only flips visibility; the minimised state 2 survives both calls and nothing reaches
    // the log.
    shell.handle_tray_event(2);
    EXPECT_EQ(shown(), 0);
    shell.handle_tray_event(2);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(ui[ControlId::MainWindow].window_state, 2);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(ShellTest, TrayKindThreeAndTheTabsPopUpTheMenu) {
    shell.handle_tray_event(3);
    shell.show_menu_from_tabs();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"popup_menu MainWindow 菜单", "popup_menu MainWindow 菜单"}));
    EXPECT_EQ(shown(), 1);
}

TEST_F(ShellTest, OtherTrayKindsDoNothing) {
    // Kinds next to 2 and 3, negatives and int's upper end all fall through with no effect on
    // visibility.
    for (int kind : {0, 1, 4, 5, 0x400, -1, -2, 2147483647}) {
        for (int visible : {0, 1}) {
            ui[ControlId::MainWindow].visible = visible;
            shell.handle_tray_event(kind);
            EXPECT_EQ(shown(), visible) << kind;
        }
    }
    EXPECT_TRUE(ui.log.empty());
}

// ---- Always on top ---------------------------------------------------------------

struct StoredTop {
    const char* name;
    std::optional<std::string> file_value;   // nothing: no Setup.ini; "\x01": file without the item
    bool on;
    friend void PrintTo(const StoredTop& c, std::ostream* os) { *os << c.name; }
};

// Marks a file that exists but has no item, as opposed to one holding an empty value; SetUp only
// creates the file for it and never stores the marker.
constexpr const char* kNoItem = "\x01";

class AlwaysOnTop : public ShellTest, public ::testing::WithParamInterface<StoredTop> {
protected:
    void SetUp() override {
        const auto& c = GetParam();
        if (c.file_value && *c.file_value == kNoItem) sys.files.create(path());
        else if (c.file_value) store_on_top(*c.file_value);
    }
    // The check mark and the window agree, and the file says the same once written.
    void expect_places_agree(const std::string& when) {
        EXPECT_EQ(top_checked(), on_top()) << when;
        // The file is compared only when it exists and the item is non-empty, so the no-file and
        // no-item cases check just the mark against the window.
        if (sys.files.file_exists(path()) && !stored_on_top().empty()) {
            EXPECT_EQ(stored_on_top() == "真", top_checked() == 1) << when << ": " << stored_on_top();
        }
    }
};

TEST_P(AlwaysOnTop, StartUpAppliesTheStoredState) {
    const auto& c = GetParam();
    shell.initialise_main_window();
    ui.log.clear();
    // Clearing before run_all keeps only the worker's entries, and the worker is where the stored
    // top state is applied.
    sys.threads.run_all();
    EXPECT_EQ(top_checked(), c.on ? 1 : 0);
    EXPECT_EQ(on_top(), c.on ? 1 : 0);
    // The check mark is written only when there is a file; the window only to go on top.
    EXPECT_EQ(logged_starting("set_checked 置顶"), c.file_value.has_value());
    EXPECT_EQ(logged_starting("set_always_on_top"), c.on);
    expect_places_agree("after start");
}

TEST_P(AlwaysOnTop, EveryClickAndReloadKeepsTheThreePlacesTogether) {
    const auto& c = GetParam();
    start();
    const int first = top_checked();

    shell.toggle_always_on_top();
    // XOR with 1 flips the starting value: with 真 stored, first is 1, so one click unchecks and
    // stores 假.
    EXPECT_EQ(top_checked(), first ^ 1);
    EXPECT_EQ(stored_on_top(), first ? "假" : "真");
    expect_places_agree("after one click");

    shell.reload_always_on_top();
    expect_places_agree("after a reload");

    shell.toggle_always_on_top();
    EXPECT_EQ(top_checked(), first);
    EXPECT_EQ(stored_on_top(), first ? "真" : "假");
    expect_places_agree("after two clicks");

    shell.reload_always_on_top();
    // A reload repeated over unchanged state must change neither the mark nor the window.
    const auto once = std::make_pair(top_checked(), on_top());
    shell.reload_always_on_top();
    EXPECT_EQ(std::make_pair(top_checked(), on_top()), once) << "a second reload changes nothing";
    expect_places_agree("after two reloads");
    (void)c;
}

TEST_P(AlwaysOnTop, ReloadNeverTakesTheWindowOffTop) {
    const auto& c = GetParam();
    ui[ControlId::MainWindow].always_on_top = 1;   // as a click just left it
    shell.reload_always_on_top();
    EXPECT_EQ(on_top(), 1);
    // The mark still follows the file, even when that means unchecked over a window left on top.
    EXPECT_EQ(top_checked(), c.on ? 1 : 0);
    EXPECT_FALSE(logged("set_always_on_top MainWindow 0"));
}

INSTANTIATE_TEST_SUITE_P(
    StoredValues, AlwaysOnTop,
    ::testing::Values(StoredTop{"True", std::string("真"), true},
                      StoredTop{"False", std::string("假"), false},
                      StoredTop{"Empty", std::string(""), false},
                      StoredTop{"One", std::string("1"), false},
                      StoredTop{"Yes", std::string("是"), false},
                      StoredTop{"NoItem", std::string(kNoItem), false},
                      StoredTop{"NoFile", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, FirstClickWithoutSettingsCreatesTheFileWithTheOperationSectionOnly) {
    start();
    shell.toggle_always_on_top();
    // Only the one item is written, under the 操作 section; no other section goes into the new file.
    EXPECT_EQ(sys.files.writes, (std::vector<std::string>{"操作/是否置顶=真"}));
    EXPECT_EQ(ui.log, (std::vector<std::string>{"set_checked 置顶 1", "set_always_on_top MainWindow 1"}));
}

TEST_F(ShellTest, ClickThatCannotCreateTheFileStillSwitchesAndAReloadLeavesTheMark) {
    sys.files.refuse_writes = true;
    start();
    shell.toggle_always_on_top();
    EXPECT_EQ(top_checked(), 1);
    EXPECT_EQ(on_top(), 1);
    // The settings window went away: it had taken the window off top.
    ui[ControlId::MainWindow].always_on_top = 0;
    // With no file, the reload writes neither the mark nor the window, so the mark stays at 1
    // while the window stays off top; the next click flips from the mark, to 0.
    shell.reload_always_on_top();
    EXPECT_EQ(top_checked(), 1);
    EXPECT_EQ(on_top(), 0);
    shell.toggle_always_on_top();
    EXPECT_EQ(top_checked(), 0);
    EXPECT_EQ(on_top(), 0);
}

TEST_F(ShellTest, ReloadReadsTheFileBesideTheProgram) {
    // The reload builds the path from the program's directory.
    sys.files.put(sys.files.directory + "\\Setup.ini", "操作", "是否置顶", "真");
    shell.reload_always_on_top();
    EXPECT_EQ(top_checked(), 1);
    EXPECT_EQ(on_top(), 1);
}

// ---- Start at logon ---------------------------------------------------------------

struct AutorunCase {
    const char* name;
    int checked_before;
    bool value_before;
    bool refused;
    int checked_after;
    bool value_after;
};

TEST_F(ShellTest, AutorunMarkShowsWhatTheRegistryHoldsAfterTheClick) {
    const AutorunCase cases[] = {
        {"switch on", 0, false, false, 1, true},
        {"switch off", 1, true, false, 0, false},
        {"on over an existing value", 0, true, false, 1, true},
        {"off with the value already gone", 1, false, false, 0, false},
        {"on refused", 0, false, true, 0, false},
        {"off refused", 1, true, true, 1, true},
    };
    // The registry gets the program's full path in double quotes, built from the file service's
    // directory and file name.
    const std::string command = "\"C:\\Program Files\\Sorvane\\sorvane.exe\"";
    for (const auto& c : cases) {
        sys.registry.values.clear();
        if (c.value_before) sys.registry.values[kAutorunPath] = "\"old\"";
        sys.registry.refuse_writes = c.refused;
        // The click's direction comes from the mark: unchecked switches on even over an existing
        // value, and checked switches off even with none. Afterwards the mark shows whatever the
        // registry holds, so a refused write leaves it as it was.
        ui[ControlId::开机自动运行].checked = c.checked_before;

        shell.toggle_run_at_logon();

        EXPECT_EQ(ui[ControlId::开机自动运行].checked, c.checked_after) << c.name;
        EXPECT_EQ(sys.registry.values.count(kAutorunPath) > 0, c.value_after) << c.name;
        if (c.value_after && !c.value_before) {
            EXPECT_EQ(sys.registry.values[kAutorunPath], command) << c.name;
        }
    }
}

TEST_F(ShellTest, AutorunWritesTheWholeQuotedPathOverAnOldValue) {
    sys.files.directory = "D:\\My Tools\\搜索";
    sys.files.file_name = "Sorvane 2.exe";
    sys.registry.values[kAutorunPath] = "\"C:\\old.exe\"";
    shell.toggle_run_at_logon();
    EXPECT_EQ(sys.registry.values[kAutorunPath], "\"D:\\My Tools\\搜索\\Sorvane 2.exe\"");
    // The old value is replaced under the same name, not added beside it.
    EXPECT_EQ(sys.registry.values.size(), 1u);
}

}  // namespace
}  // namespace sorvane
