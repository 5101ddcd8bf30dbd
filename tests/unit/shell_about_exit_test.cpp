#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace sorvane {
namespace {

using testing::kAutorunPath;
using testing::kMakerPage;
using testing::ShellTest;

// ---- About window -----------------------------------------------------------

TEST_F(ShellTest, AboutOpensModallyOnTopAndEachPressOpensTheMakerPage) {
    start();
    ui[ControlId::MainWindow].always_on_top = 1;
    ui[ControlId::置顶].checked = 1;
    int openings = 0;
    ui.while_modal = [&](ControlId window) {
        ASSERT_EQ(window, ControlId::AboutWindow);
        ++openings;
        // Every opening builds the window anew, off top, then raises created.
        ui[ControlId::AboutWindow].always_on_top = 0;
        shell.keep_about_window_on_top();
        EXPECT_EQ(ui[ControlId::AboutWindow].always_on_top, 1);
        for (int press = 0; press < 3; ++press) shell.open_about_link();
    };

    shell.open_about_from_menu();
    shell.open_about_from_menu();

    EXPECT_EQ(openings, 2);
    EXPECT_EQ(ui.log.front(), "load_window AboutWindow modal");
    EXPECT_EQ(sys.browser.opened, std::vector<std::string>(6, kMakerPage));
    // The main window, its menu and the file are left as they were.
    EXPECT_EQ(on_top(), 1);
    EXPECT_EQ(top_checked(), 1);
    EXPECT_TRUE(sys.files.writes.empty());
    EXPECT_FALSE(ui[ControlId::AboutWindow].destroyed);
}

// ---- Exit ---------------------------------------------------------------------

struct ExitCase {
    const char* name;
    std::optional<std::string> stored;   // nothing: no Setup.ini
    int answer;
    int checked_after;
    int on_top_after;
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
};

class ExitConfirmation : public ShellTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitConfirmation, AsksOffTopThenExitsOrPutsTheStoredStateBack) {
    const auto& c = GetParam();
    if (c.stored) store_on_top(*c.stored);
    sys.registry.values[kAutorunPath] = "\"x\"";
    start();
    // 置顶 is on for this run, whatever was stored.
    ui[ControlId::置顶].checked = 1;
    ui[ControlId::MainWindow].always_on_top = 1;
    ui.answers = {c.answer};
    const auto registry_before = sys.registry.values;
    const NativeHandle main_window = ui.window_handle(ControlId::MainWindow);

    shell.confirm_exit();

    ASSERT_EQ(ui.message_boxes.size(), 1u);
    EXPECT_EQ(ui.message_boxes[0].text, "你确定退出本程序吗？");
    EXPECT_EQ(ui.message_boxes[0].style, 36);
    EXPECT_EQ(ui.message_boxes[0].title, "退出确认");
    // The window leaves the top before the question shows.
    EXPECT_EQ(ui.log.front(), "set_always_on_top MainWindow 0");
    EXPECT_EQ(ui.log.at(1), "message_box 退出确认");

    const bool exits = c.answer == 5;
    EXPECT_EQ(ui[ControlId::MainWindow].destroyed, exits);
    if (exits) {
        ASSERT_EQ(sys.hotkeys.unregistered.size(), 1u);
        // Released while the window was still there: its handle, not 0.
        EXPECT_EQ(sys.hotkeys.unregistered[0].first, main_window);
        EXPECT_EQ(sys.hotkeys.unregistered[0].second, 7);
        EXPECT_EQ(ui.log.back(), "destroy_window MainWindow");
    } else {
        EXPECT_TRUE(sys.hotkeys.unregistered.empty());
    }
    EXPECT_EQ(top_checked(), c.checked_after);
    EXPECT_EQ(on_top(), c.on_top_after);
    // Exiting or not, neither the file nor the registry is written.
    EXPECT_TRUE(sys.files.writes.empty());
    EXPECT_EQ(sys.registry.values, registry_before);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitConfirmation,
    ::testing::Values(ExitCase{"YesWithTrue", std::string("真"), 5, 1, 0},
                      ExitCase{"YesWithFalse", std::string("假"), 5, 1, 0},
                      ExitCase{"YesWithoutFile", std::nullopt, 5, 1, 0},
                      ExitCase{"NoWithTrue", std::string("真"), 6, 1, 1},
                      ExitCase{"NoWithFalse", std::string("假"), 6, 0, 0},
                      // Writing the file failed earlier: the mark stays, the window stays off top.
                      ExitCase{"NoWithoutFile", std::nullopt, 6, 1, 0},
                      ExitCase{"ClosedWithTrue", std::string("真"), 0, 1, 1},
                      ExitCase{"OtherAnswerWithFalse", std::string("假"), 2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorvane
