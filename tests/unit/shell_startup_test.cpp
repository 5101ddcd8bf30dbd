/*
 * Checks the order and arguments of the shell's start-up, and what its background worker does once
 * it runs. The StartUp fixture swaps the skin, hotkey, thread and tray services for subclasses
 * that append to the toolkit's own log, so one vector records how toolkit calls and service calls
 * interleave. initialise_main_window attaches the skin, registers the hotkey read from the
 * settings, stores the returned id in the 标签_热键 tag, focuses 编辑框_百度 and starts the worker. The
 * worker runs only on run_all; it shows the tray icon, sets the autorun mark and then the top
 * state. HotkeyLoad shows which stored values get registered and which fall back to 4 and 87.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/fake_services.h"
#include "fakes/fake_toolkit.h"
#include "shell/shell.h"
#include "shell_fixture.h"

namespace sorvane {
namespace {

using testing::FakeSkin;
using testing::FakeHotkeys;
using testing::FakeThreads;
using testing::FakeToolkit;
using testing::FakeTray;
using testing::ShellTest;

// Services that also write into the toolkit's log, so one log shows the order
// of everything the start-up does.
struct LoggingSkin : FakeSkin {
    // A reference to the toolkit's log; ui is declared before the services, so the log exists by
    // the time they are built.
    std::vector<std::string>& log;
    explicit LoggingSkin(std::vector<std::string>& l) : log(l) {}
    void attach(std::string_view path, std::string_view second) override {
        log.push_back("skin " + std::string(path) + "|" + std::string(second));
        FakeSkin::attach(path, second);
    }
};
struct LoggingHotkeys : FakeHotkeys {
    std::vector<std::string>& log;
    explicit LoggingHotkeys(std::vector<std::string>& l) : log(l) {}
    int register_hotkey(NativeHandle w, NativeHandle r, int modifiers, int key_code) override {
        log.push_back("register_hotkey " + std::to_string(modifiers) + " " + std::to_string(key_code));
        return FakeHotkeys::register_hotkey(w, r, modifiers, key_code);
    }
};
struct LoggingThreads : FakeThreads {
    std::vector<std::string>& log;
    explicit LoggingThreads(std::vector<std::string>& l) : log(l) {}
    void start_thread(std::function<void()> routine) override {
        log.push_back("start_thread");
        FakeThreads::start_thread(std::move(routine));
    }
};
struct LoggingTray : FakeTray {
    std::vector<std::string>& log;
    explicit LoggingTray(std::vector<std::string>& l) : log(l) {}
    void set_tray_icon(ControlId window, std::string_view icon, std::string_view tip) override {
        log.push_back("set_tray_icon");
        FakeTray::set_tray_icon(window, icon, tip);
    }
};
// set_tag is logged so the tag write can be placed between registration and focus.
struct LoggingToolkit : FakeToolkit {
    void set_tag(ControlId id, std::string_view tag) override {
        log.push_back("set_tag " + name(id) + " " + std::string(tag));
        FakeToolkit::set_tag(id, tag);
    }
};

class StartUp : public ::testing::Test {
protected:
    LoggingToolkit ui;
    testing::FakeSystem sys;
    // Members are built in declaration order: ui first, so its log can be handed on; then sys and
    // the four logging services; then services, which takes the other four from sys; and shell
    // last, over the assembled services.
    LoggingSkin skin{ui.log};
    LoggingHotkeys hotkeys{ui.log};
    LoggingThreads threads{ui.log};
    LoggingTray tray{ui.log};
    Services services{sys.browser, sys.encoding, sys.files, sys.registry,
                      hotkeys,     tray,         threads,   skin};
    Shell shell{ui, services, testing::kMakerPage};
    // Read from the file service before start-up; the first test shows the shell settles on the
    // same path.
    std::string path = sys.files.settings_path();
};

TEST_F(StartUp, RunsItsStepsInOrderAndLeavesTheWorkerForLast) {
    // The values 1 and 112 differ from the fallback, so seeing them registered in the log proves
    // the file was read.
    sys.files.put(path, "快捷键设置", "功能键", "1");
    sys.files.put(path, "快捷键设置", "键代码", "112");
    shell.initialise_main_window();

    // Ctrl+F1 comes from the file, so the path was set before the hotkey was read.
    EXPECT_EQ(ui.log, (std::vector<std::string>{
                          "skin C:\\Program Files\\Sorvane\\Kelmo.she|",
                          "register_hotkey 1 112",
                          "set_tag 标签_热键 7",
                          "set_focus 编辑框_百度",
                          "start_thread",
                      }));
    EXPECT_EQ(shell.settings_path(), "C:\\Program Files\\Sorvane\\Setup.ini");
    EXPECT_EQ(ui.focus, ControlId::编辑框_百度);
    ASSERT_EQ(hotkeys.registered.size(), 1u);
    EXPECT_EQ(hotkeys.registered[0].window, ui.window_handle(ControlId::MainWindow));
    EXPECT_EQ(hotkeys.registered[0].receiver, ui.window_handle(ControlId::标签_热键));
    // Nothing of the worker has run yet.
    EXPECT_TRUE(tray.shown.empty());
    // The thread was started, but the routine is held until run_all.
    EXPECT_EQ(threads.started.size(), 1u);
}

TEST_F(StartUp, AttachesTheSkinByFullPathWhetherOrNotTheFileIsThere) {
    // A directory with non-ASCII characters and a space, where no skin file exists; the skin path
    // is still joined to it with a backslash as it stands.
    sys.files.directory = "D:\\绿色软件\\搜索 工具";
    shell.initialise_main_window();
    ASSERT_EQ(skin.attached.size(), 1u);
    EXPECT_EQ(skin.attached[0].first, "D:\\绿色软件\\搜索 工具\\Kelmo.she");
    EXPECT_EQ(skin.attached[0].second, "");
    EXPECT_EQ(shell.settings_path(), "D:\\绿色软件\\搜索 工具\\Setup.ini");
}

TEST_F(StartUp, WorkerShowsTheIconThenSetsAutorunThenAlwaysOnTop) {
    ui[ControlId::MainWindow].icon = std::string("\0\0\1\0ICON", 8);
    sys.registry.values[testing::kAutorunPath] = "\"x\"";
    sys.files.put(path, "操作", "是否置顶", "真");
    shell.initialise_main_window();
    ui.log.clear();

    // The worker's order: the tray icon, then the autorun mark from the registry value already
    // there, then the top mark and window from the stored 真.
    threads.run_all();

    EXPECT_EQ(ui.log, (std::vector<std::string>{
                          "set_tray_icon",
                          "set_checked 开机自动运行 1",
                          "set_checked 置顶 1",
                          "set_always_on_top MainWindow 1",
                      }));
    ASSERT_EQ(tray.shown.size(), 1u);
    EXPECT_EQ(tray.shown[0].window, ControlId::MainWindow);
    // The icon bytes reach the tray as they are, zero bytes included, and the tip is fixed text.
    EXPECT_EQ(tray.shown[0].icon, std::string("\0\0\1\0ICON", 8));
    EXPECT_EQ(tray.shown[0].tip, "KelmoSorvane");
}

TEST_F(StartUp, WorkerWithoutSettingsOrAutorunLeavesTopAloneAndUnchecksAutorun) {
    shell.initialise_main_window();
    ui.log.clear();
    threads.run_all();
    // The autorun mark is written either way; the top state only from a file.
    EXPECT_EQ(ui.log, (std::vector<std::string>{"set_tray_icon", "set_checked 开机自动运行 0"}));
    EXPECT_EQ(ui[ControlId::MainWindow].always_on_top, 0);
    EXPECT_EQ(ui[ControlId::置顶].checked, 0);
    // An empty icon is still handed over.
    ASSERT_EQ(tray.shown.size(), 1u);
    EXPECT_EQ(tray.shown[0].icon, "");
}

// ---- Loading and registering the hotkey -----------------------------------

struct HotkeyLoadCase {
    const char* name;
    bool file;
    const char* modifier;   // nullptr: item absent
    const char* key_code;
    // registered_* is what reaches the system; stored_* is what the shell keeps from the file.
    int registered_modifier;
    int registered_key_code;
    int stored_modifier;
    int stored_key_code;
    friend void PrintTo(const HotkeyLoadCase& c, std::ostream* os) { *os << c.name; }
};

class HotkeyLoad : public ShellTest, public ::testing::WithParamInterface<HotkeyLoadCase> {};

TEST_P(HotkeyLoad, RegistersWhatTheFileHoldsOrAltW) {
    const auto& c = GetParam();
    if (c.file) sys.files.create(path());
    if (c.modifier) store("快捷键设置", "功能键", c.modifier);
    if (c.key_code) store("快捷键设置", "键代码", c.key_code);

    shell.initialise_main_window();

    ASSERT_EQ(sys.hotkeys.registered.size(), 1u);
    // The registered pair and the stored pair can differ: the shell keeps the parsed values even
    // when it registers the fallback.
    EXPECT_EQ(sys.hotkeys.registered[0].modifiers, c.registered_modifier);
    EXPECT_EQ(sys.hotkeys.registered[0].key_code, c.registered_key_code);
    EXPECT_EQ(shell.hotkey_modifier(), c.stored_modifier);
    EXPECT_EQ(shell.hotkey_key_code(), c.stored_key_code);
    EXPECT_EQ(ui[ControlId::标签_热键].tag, "7");
}

// The key code decides the fallback: a missing, zero, negative or too-large (past 254) code
// registers 4 and 87 whatever the modifier, while a code from 1 to 254 registers the stored pair,
// any modifier included (-1, or 0 when absent). For example, ModifierOnly stores 1 and 0 but
// registers 4 and 87, and Fractions truncates 4.9 and 87.9 to 4 and 87.
INSTANTIATE_TEST_SUITE_P(
    Files, HotkeyLoad,
    ::testing::Values(
        HotkeyLoadCase{"NoFile", false, nullptr, nullptr, 4, 87, 0, 0},
        HotkeyLoadCase{"CtrlF1", true, "1", "112", 1, 112, 1, 112},
        HotkeyLoadCase{"Fractions", true, "4.9", "87.9", 4, 87, 4, 87},
        HotkeyLoadCase{"NoModifier", true, "", "123", 0, 123, 0, 123},
        HotkeyLoadCase{"CombinedBits", true, "3", "65", 3, 65, 3, 65},
        // A file the 置顶 switch created holds no hotkey: Alt+W, not key 0.
        HotkeyLoadCase{"FileWithoutItems", true, nullptr, nullptr, 4, 87, 0, 0},
        HotkeyLoadCase{"ModifierOnly", true, "1", nullptr, 4, 87, 1, 0},
        HotkeyLoadCase{"KeyCodeOnly", true, nullptr, "90", 0, 90, 0, 90},
        HotkeyLoadCase{"Garbage", true, "abc", "abc", 4, 87, 0, 0},
        // No key has these codes: Alt+W, as for a missing key code.
        HotkeyLoadCase{"Negative", true, "-1", "-1", 4, 87, -1, -1},
        HotkeyLoadCase{"TwentyDigits", true, "99999999999999999999", "99999999999999999999",
                       4, 87, 2147483647, 2147483647},
        HotkeyLoadCase{"PastTheLastKey", true, "1", "255", 4, 87, 1, 255},
        // The modifier is taken as it comes: -1 holds every bit.
        HotkeyLoadCase{"NegativeModifier", true, "-1", "87", -1, 87, -1, 87},
        HotkeyLoadCase{"LastKey", true, "2", "254", 2, 254, 2, 254}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, StoresTheRegistrationIdAsItComes) {
    sys.hotkeys.next_id = 0;   // the system refused
    shell.initialise_main_window();
    EXPECT_EQ(ui[ControlId::标签_热键].tag, "0");

    // A second shell over its own services shows that a large id is written to the tag in full
    // decimal.
    FakeToolkit other_ui;
    testing::FakeSystem other;
    other.hotkeys.next_id = 49153;
    Shell other_shell{other_ui, other.services, testing::kMakerPage};
    other_shell.initialise_main_window();
    EXPECT_EQ(other_ui[ControlId::标签_热键].tag, "49153");
}

}  // namespace
}  // namespace sorvane
