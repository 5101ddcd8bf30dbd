/*
 * Tests the hotkey settings window through the ShellTest fixture, whose fake UI calls while_modal
 * while the modal window is loaded. open_and sets the two lists to Alt and W, as the window does
 * on opening, and then runs the test's action inside that callback. The tests check which items
 * are written, which message box is shown and in what order the logged steps run around closing.
 * They also check that the main window's top state is put back from the stored setting. Save and
 * restore only store the hotkey, and it is registered at the next start.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/hotkey_settings.h"
#include "shell_fixture.h"

namespace sorvane {
namespace {

using testing::ShellTest;

// The expected message texts, each paired with its title when compared through message_texts.
constexpr const char* kSaved = "快捷键设置成功，请重新启动本程序！";
constexpr const char* kRestored = "快捷键恢复为 Alt+W";
constexpr const char* kFailed = "快捷键设置保存失败，请确认程序目录下的 Setup.ini 可以写入。";

class HotkeyWindow : public ShellTest {
protected:
    // The dialog is built on the fixture's own UI, services and shell, so everything it does shows
    // up in ui.log, sys.files and sys.hotkeys.
    HotkeySettings settings{ui, sys.services, shell};

    // Opens the window the way the lists show at every opening.
    void open_and(const std::function<void()>& act) {
        // act is captured by value because the callback runs later, inside open_hotkey_settings.
        ui.while_modal = [&, act](ControlId window) {
            ASSERT_EQ(window, ControlId::HotkeySettingsWindow);
            // Index 3 is Alt and index 32 is W, matching the Alt+W default.
            ui[ControlId::组合框1].current_index = 3;
            ui[ControlId::组合框2].current_index = 32;
            act();
        };
        settings.open_hotkey_settings();
    }
    // The window's close box: its may_close handler.
    void close_box() { shell.reload_always_on_top(); }
    void choose(int modifier_index, int key_index) {
        ui[ControlId::组合框1].current_index = modifier_index;
        ui[ControlId::组合框2].current_index = key_index;
    }
    // Each box is flattened to "text | title" so a whole sequence of boxes compares in one check.
    std::vector<std::string> message_texts() const {
        std::vector<std::string> texts;
        for (const auto& box : ui.message_boxes) texts.push_back(box.text + " | " + box.title);
        return texts;
    }
};

// While the window is open the main window is off top, but the 置顶 mark stays checked. Taking it
// off top is logged before the window loads.
TEST_F(HotkeyWindow, OpeningTakesTheMainWindowOffTopButKeepsTheMark) {
    store_on_top("真");
    start();
    ASSERT_EQ(on_top(), 1);
    open_and([&] {
        EXPECT_EQ(on_top(), 0);
        EXPECT_EQ(top_checked(), 1);
        EXPECT_EQ(ui.log, (std::vector<std::string>{"set_always_on_top MainWindow 0",
                                                    "load_window HotkeySettingsWindow modal"}));
    });
}

struct SaveCase {
    int modifier_index;
    int key_index;
    std::vector<std::string> writes;
};

// An out-of-range index leaves its item unwritten, yet the success message is still shown. For
// example, {-1,-1} writes nothing and still reports success.
TEST_F(HotkeyWindow, SaveStoresWhatTheListsShow) {
    const SaveCase cases[] = {
        {3, 32, {"快捷键设置/功能键=4", "快捷键设置/键代码=87"}},    // as opened
        {0, 47, {"快捷键设置/功能键=", "快捷键设置/键代码=123"}},    // 无 + F12
        {2, 0, {"快捷键设置/功能键=2", "快捷键设置/键代码=48"}},     // Shift + 0
        {1, 35, {"快捷键设置/功能键=1", "快捷键设置/键代码=90"}},    // Ctrl + Z
        {1, 40, {"快捷键设置/功能键=1", "快捷键设置/键代码=116"}},   // Ctrl + F5
        {-1, 32, {"快捷键设置/键代码=87"}},                          // no modifier chosen
        {4, 10, {"快捷键设置/键代码=65"}},
        {3, -1, {"快捷键设置/功能键=4"}},
        {3, 48, {"快捷键设置/功能键=4"}},
        {-1, -1, {}},
    };
    for (const auto& c : cases) {
        // The write and message records are cleared so each case sees only its own save.
        sys.files.writes.clear();
        ui.message_boxes.clear();
        open_and([&] {
            choose(c.modifier_index, c.key_index);
            settings.save_hotkey_setting();
        });
        const std::string label = std::to_string(c.modifier_index) + "+" + std::to_string(c.key_index);
        EXPECT_EQ(sys.files.writes, c.writes) << label;
        EXPECT_EQ(message_texts(), std::vector<std::string>{std::string(kSaved) + " | 设置成功！"}) << label;
        // Both failure and success messages use style 0.
        EXPECT_EQ(ui.message_boxes.at(0).style, 0);
    }
    // The running hotkey is left alone: the new one applies at the next start.
    EXPECT_TRUE(sys.hotkeys.registered.empty());
    EXPECT_TRUE(sys.hotkeys.unregistered.empty());
}

// Ctrl+F5 is stored as 1/116, and that is what initialise_main_window later registers.
TEST_F(HotkeyWindow, SavedSettingIsWhatTheNextStartRegisters) {
    open_and([&] {
        choose(1, 40);
        settings.save_hotkey_setting();
    });
    shell.initialise_main_window();
    ASSERT_EQ(sys.hotkeys.registered.size(), 1u);
    EXPECT_EQ(sys.hotkeys.registered[0].modifiers, 1);
    EXPECT_EQ(sys.hotkeys.registered[0].key_code, 116);
}

// The stored Ctrl+F1 (1/112) and the lists showing 0/0 are both ignored, and 4/87 is written.
TEST_F(HotkeyWindow, RestoreStoresAltWWhateverTheListsShow) {
    store("快捷键设置", "功能键", "1");
    store("快捷键设置", "键代码", "112");
    open_and([&] {
        choose(0, 0);
        settings.restore_default_hotkey();
    });
    EXPECT_EQ(sys.files.writes, (std::vector<std::string>{"快捷键设置/功能键=4", "快捷键设置/键代码=87"}));
    EXPECT_EQ(message_texts(), std::vector<std::string>{std::string(kRestored) + " | 设置成功！"});
}

// Every way the window closes applies the stored top state again afterwards.
TEST_F(HotkeyWindow, EveryWayOfClosingPutsTheStoredTopStateBack) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"确定", [this] { settings.save_hotkey_setting(); }},
        {"复原", [this] { settings.restore_default_hotkey(); }},
        {"close box", [this] { close_box(); }},
    };
    for (const auto& [name, close] : ways) {
        ui.log.clear();
        // Clearing the files leaves only the 真 that store_on_top writes, so each way starts from
        // the same stored state.
        sys.files.files.clear();
        store_on_top("真");
        ui[ControlId::MainWindow].always_on_top = 1;
        ui[ControlId::置顶].checked = 1;
        // close is init-captured because a structured binding cannot be captured by name before
        // C++20.
        open_and([&, close = close] {
            EXPECT_EQ(on_top(), 0) << name;
            close();
        });
        EXPECT_EQ(on_top(), 1) << name;
        EXPECT_EQ(top_checked(), 1) << name;
        // The close box only reloads the top state. The test does not expect it to destroy the
        // window.
        const bool by_button = std::string(name) != "close box";
        // A button shows its message, then reloads, then closes the window.
        EXPECT_EQ(logged("destroy_window HotkeySettingsWindow"), by_button) << name;
        if (by_button) {
            EXPECT_LT(position("message_box 设置成功！"), position("set_always_on_top MainWindow 1")) << name;
            EXPECT_LT(position("set_always_on_top MainWindow 1"), position("destroy_window HotkeySettingsWindow"))
                << name;
        }
    }
}

// With no Setup.ini, the reload finds no stored state, so the main window stays off top and
// unchecked, and no file is created.
TEST_F(HotkeyWindow, ClosingWithoutAButtonAndWithoutSettingsWritesNothing) {
    start();
    open_and([&] { close_box(); });
    EXPECT_FALSE(sys.files.file_exists(path()));
    EXPECT_TRUE(sys.files.writes.empty());
    EXPECT_EQ(on_top(), 0);
    EXPECT_EQ(top_checked(), 0);
}

TEST_F(HotkeyWindow, AFailedWriteIsReportedAsAFailure) {
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"确定", [this] { settings.save_hotkey_setting(); }},
        {"复原", [this] { settings.restore_default_hotkey(); }},
    };
    for (const auto& [name, press] : buttons) {
        ui.log.clear();
        ui.message_boxes.clear();
        sys.files.files.clear();
        store_on_top("真");                 // an existing file that has become read-only
        sys.files.refuse_writes = true;
        ui[ControlId::置顶].checked = 1;
        open_and([&, press = press] { press(); });
        // Writes are allowed again once the window has closed, so only the button's writes were
        // refused.
        sys.files.refuse_writes = false;

        EXPECT_EQ(message_texts(), std::vector<std::string>{std::string(kFailed) + " | 设置失败"}) << name;
        EXPECT_EQ(ui.message_boxes.at(0).style, 0) << name;
        // The refused write left no key code in the file.
        EXPECT_EQ(sys.files.read_ini_item(path(), "快捷键设置", "键代码"), "") << name;
        // The window still closes and the main window goes back on top.
        EXPECT_TRUE(logged("destroy_window HotkeySettingsWindow")) << name;
        // The stored 真 is still readable, so the reload puts the main window back on top even
        // though the save failed.
        EXPECT_EQ(on_top(), 1) << name;
    }
}

}  // namespace
}  // namespace sorvane
