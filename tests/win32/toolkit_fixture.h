// A small window built by the real toolkit, with an event table that records
// every event it is given, for the toolkit's tests.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/toolkit.h"

namespace sorvane::win32::testing {

// One event as the table's handler received it. Equality compares source, kind and all arguments,
// so tests can compare whole vectors of these.
struct RecordedEvent {
    ControlId source;
    EventKind kind;
    EventArgs args;
    bool operator==(const RecordedEvent&) const = default;
};

// gtest calls this to print a RecordedEvent in a failed expectation: the control's name, the kind
// as its number, then the three arguments.
inline void PrintTo(const RecordedEvent& event, std::ostream* out) {
    *out << control_name(event.source) << " event " << static_cast<int>(event.kind) << " ("
         << event.args[0] << ", " << event.args[1] << ", " << event.args[2] << ")";
}

// Designated initializers name only what each control needs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// Two pages: the first with a radio group, a more list, a query box, a button
// and the two hidden controls; the second with two radio groups side by side,
// a group box holding a third group, and a button. A popup menu of two items.
inline const WindowLayout& test_main_layout() {
    using enum ControlId;
    using K = ControlKind;
    // A single Font object, shared by several controls below.
    static const Font song14{"宋体", 14, 400};
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid for as long as the toolkit uses it. Each group_start opens a new radio
    // group. Page 1 therefore holds three groups, each with one selected button. The two buttons
    // inside the group box take the box as their parent and give no page.
    static const WindowLayout layout{
        .window = MainWindow,
        .title = "搜索测试",
        .rect = {40, 40, 480, 200},
        .has_program_icon = true,
        .pages = {{"百度", 0}, {"Google", 1}},
        .page_title_font = {"宋体", 12, 400},
        .controls = {
            {.id = 高级选择夹1, .kind = K::tab_control, .parent = MainWindow, .rect = {8, 7, 456, 150}},
            {.id = 百度_网页, .kind = K::radio_button, .parent = 高级选择夹1, .page = 0,
             .rect = {8, 37, 60, 20}, .caption = "网页", .font = song14, .selected = true,
             .group_start = true, .hand_cursor = true},
            {.id = 百度_新闻, .kind = K::radio_button, .parent = 高级选择夹1, .page = 0,
             .rect = {72, 37, 60, 20}, .caption = "新闻", .font = song14, .hand_cursor = true},
            {.id = 组合框_百度, .kind = K::drop_down_list, .parent = 高级选择夹1, .page = 0,
             .rect = {389, 37, 56, 20}, .entries = {"一", "二", "三", "四", "五", "六", "七", "八",
                                                     "九", "十", "十一", "十二"}},
            {.id = 编辑框_百度, .kind = K::edit_box, .parent = 高级选择夹1, .page = 0,
             .rect = {24, 64, 328, 24}, .font = song14},
            {.id = 按钮_百度一下, .kind = K::button, .parent = 高级选择夹1, .page = 0,
             .rect = {360, 64, 72, 24}, .caption = "百度一下", .hand_cursor = true},
            {.id = 编辑框_代码转换, .kind = K::edit_box, .parent = 高级选择夹1, .page = 0,
             .rect = {32, 112, 16, 16}, .visible = false},
            {.id = 标签_热键, .kind = K::label, .parent = 高级选择夹1, .page = 0,
             .rect = {8, 112, 16, 16}, .visible = false},
            {.id = Google_网页, .kind = K::radio_button, .parent = 高级选择夹1, .page = 1,
             .rect = {8, 37, 48, 20}, .caption = "网页", .selected = true, .group_start = true},
            {.id = Google_图片, .kind = K::radio_button, .parent = 高级选择夹1, .page = 1,
             .rect = {72, 37, 48, 20}, .caption = "图片"},
            {.id = Google_地图, .kind = K::radio_button, .parent = 高级选择夹1, .page = 1,
             .rect = {136, 37, 48, 20}, .caption = "地图", .selected = true, .group_start = true},
            {.id = Google_资讯, .kind = K::radio_button, .parent = 高级选择夹1, .page = 1,
             .rect = {200, 37, 48, 20}, .caption = "资讯"},
            {.id = 分组框1, .kind = K::group_box, .parent = 高级选择夹1, .page = 1,
             .rect = {24, 64, 328, 40}},
            {.id = Google_所有网页, .kind = K::radio_button, .parent = 分组框1,
             .rect = {4, 14, 72, 16}, .caption = "所有网页", .selected = true, .group_start = true},
            {.id = Google_中文网页, .kind = K::radio_button, .parent = 分组框1,
             .rect = {76, 14, 72, 16}, .caption = "中文网页"},
            {.id = 按钮_手气不错, .kind = K::button, .parent = 高级选择夹1, .page = 1,
             .rect = {360, 64, 72, 24}, .caption = "手气不错"},
            {.id = 菜单, .kind = K::menu, .parent = MainWindow, .visible = false},
            {.id = 置顶, .kind = K::menu_item, .parent = 菜单, .caption = "置顶"},
            {.kind = K::menu_separator, .parent = 菜单},
            {.id = 退出程序, .kind = K::menu_item, .parent = 菜单, .caption = "退出程序"},
        }};
    // Every call returns the same object.
    return layout;
}

inline const WindowLayout& test_settings_layout() {
    using enum ControlId;
    // The drop-down starts at entry 3, "Alt", of its four entries.
    static const WindowLayout layout{
        .window = HotkeySettingsWindow,
        .title = "快捷键设置",
        .rect = {50, 50, 150, 99},
        .controls = {
            {.id = 组合框1, .kind = ControlKind::drop_down_list, .parent = HotkeySettingsWindow,
             .rect = {8, 8, 56, 20}, .entries = {"无", "Ctrl", "Shift", "Alt"}, .current_index = 3},
            {.id = 确定, .kind = ControlKind::button, .parent = HotkeySettingsWindow,
             .rect = {16, 40, 48, 24}, .caption = "确定", .font = {"宋体", 12, 400}},
        }};
    return layout;
}

inline const WindowLayout& test_about_layout() {
    // No controls and no has_program_icon, so this window has no icon bytes.
    static const WindowLayout layout{
        .window = ControlId::AboutWindow, .title = "关于", .rect = {60, 60, 406, 330}};
    return layout;
}

#pragma GCC diagnostic pop

// Chooses a layout by window id. Any id other than the settings and about windows gets the main
// layout.
inline const WindowLayout& test_layout_of(ControlId window) {
    if (window == ControlId::HotkeySettingsWindow) return test_settings_layout();
    if (window == ControlId::AboutWindow) return test_about_layout();
    return test_main_layout();
}

// Every message waiting for this thread, handled; a quit is remembered.
inline bool pump() {
    // PeekMessageW does not block, so the loop ends as soon as the queue is empty.
    bool quit = false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is neither dispatched nor allowed to stop the loop. Messages queued after it are
        // still handled, and the quit is only reported through the return value.
        if (message.message == WM_QUIT) {
            quit = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return quit;
}

// The user's click on a tab header, as the tab control itself handles it.
inline void click_tab(HWND tab, int page) {
    // The tab control's own mouse handling moves the selection and raises its notifications, so
    // the toolkit sees the same path as a real click.
    RECT item{};
    TabCtrl_GetItemRect(tab, page, &item);
    // The centre of the header item: an item {left 2, top 2, right 52, bottom 22} gives the point
    // (27, 12).
    LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tab, WM_LBUTTONUP, 0, at);
}

// Each test gets a fresh toolkit whose event tables record into events. The toolkit is torn down
// again after the test.
class ToolkitTest : public ::testing::Test {
protected:
    using Hook = std::function<void(const RecordedEvent&)>;

    void SetUp() override { toolkit = make_toolkit(); }

    // The tray argument lets a test build its own toolkit with a notification area. The lambda
    // hands each window its table, giving the settings table to any window other than the main and
    // about windows.
    std::unique_ptr<Win32Toolkit> make_toolkit(NotificationArea tray = {}) {
        return std::make_unique<Win32Toolkit>(
            GetModuleHandleW(nullptr), test_layout_of,
            [this](ControlId window) -> const EventTable* {
                return window == ControlId::MainWindow ? &main_events
                       : window == ControlId::AboutWindow ? &about_events
                                                          : &settings_events;
            },
            std::move(tray));
    }

    void TearDown() override {
        // The toolkit is destroyed first. Pumping afterwards handles what its destruction posted,
        // so nothing stays in the thread's queue for the next test.
        toolkit.reset();
        pump();
    }

    // The main window shown, as load_window builds it, without ending the
    // test's message queue when it closes.
    void open_main() {
        // pump then handles what showing the window posted. Clearing drops the created event and
        // other start-up events, so each test sees only its own.
        toolkit->load_window(ControlId::MainWindow, false);
        pump();
        events.clear();
    }

    // Null when the control has not been built yet or has been destroyed.
    HWND h(ControlId id) const { return toolkit->hwnd(id); }

    // Keeps the order in which the events were recorded.
    std::vector<RecordedEvent> of_kind(EventKind kind) const {
        std::vector<RecordedEvent> found;
        for (const auto& event : events)
            if (event.kind == kind) found.push_back(event);
        return found;
    }

    // Binds the source and kind to a handler that appends the arguments to events and then calls
    // the hook. The handler captures this, so it must not run after the fixture is gone.
    EventBinding record(ControlId source, EventKind kind) {
        return {source, kind, [this, source, kind](const EventArgs& args) {
                    RecordedEvent event{source, kind, args};
                    events.push_back(event);
                    if (hook) hook(event);
                }};
    }

    std::unique_ptr<Win32Toolkit> toolkit;
    std::vector<RecordedEvent> events;
    Hook hook;   // runs inside the handler, after the event is recorded

    // Built in member initialisers by calling record. Only these source and kind pairs reach
    // events. Anything else the toolkit raises, such as a move over a radio button, goes
    // unrecorded.
    EventTable main_events{
        record(ControlId::MainWindow, EventKind::created),
        record(ControlId::MainWindow, EventKind::may_close),
        record(ControlId::MainWindow, EventKind::tray_event),
        record(ControlId::置顶, EventKind::clicked),
        record(ControlId::退出程序, EventKind::clicked),
        record(ControlId::标签_热键, EventKind::notification),
        record(ControlId::高级选择夹1, EventKind::page_event),
        record(ControlId::高级选择夹1, EventKind::right_button_down),
        record(ControlId::编辑框_百度, EventKind::mouse_moved),
        record(ControlId::编辑框_百度, EventKind::key_down),
        record(ControlId::按钮_百度一下, EventKind::clicked),
        record(ControlId::组合框_百度, EventKind::item_chosen),
        record(ControlId::百度_新闻, EventKind::clicked),
        record(ControlId::Google_资讯, EventKind::clicked),
    };
    // The about window records only its lifetime events and a left-button press.
    EventTable about_events{
        record(ControlId::AboutWindow, EventKind::created),
        record(ControlId::AboutWindow, EventKind::may_close),
        record(ControlId::AboutWindow, EventKind::left_button_down),
    };
    // The settings window records its lifetime events and its one button.
    EventTable settings_events{
        record(ControlId::HotkeySettingsWindow, EventKind::created),
        record(ControlId::HotkeySettingsWindow, EventKind::may_close),
        record(ControlId::确定, EventKind::clicked),
    };
};

}  // namespace sorvane::win32::testing
