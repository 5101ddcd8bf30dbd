// Events reach the routines the window tables bind them to, through Program,
// over the fake toolkit seeded from the real layouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "fakes/fake_services.h"
#include "fakes/fake_toolkit.h"
#include "platform/layout.h"

namespace sorvane {
namespace {

using enum ControlId;
using enum EventKind;
using testing::FakeSystem;
using testing::FakeToolkit;

// Converts the name from control_name into a std::string so that gtest can stream it into failure
// messages.
std::string name(ControlId id) { return std::string(control_name(id)); }

// The program as it stands right after its windows were built.
struct World {
    // The members are initialised in the order they are declared, so ui and system exist before
    // program, which is built from references to both.
    FakeToolkit ui;
    FakeSystem system;
    Program program{ui, system.services};

    // Seeds all three real layouts into the toolkit before any event fires. Every control named in
    // the event tables therefore has state the handlers can read and change.
    World() {
        ui.seed(main_window_layout());
        ui.seed(hotkey_settings_window_layout());
        ui.seed(about_window_layout());
    }

    // Looks up the window's event table and returns the result of dispatch. The tests read true as
    // "a binding ran" and false as "nothing is bound". The window passed must be one that has a
    // table.
    bool fire(ControlId window, ControlId source, EventKind event, EventArgs args = {}) {
        return program.events_of(window)->dispatch(source, event, args);
    }
    // Shorthand for the main window, where most of the bindings live.
    bool fire(ControlId source, EventKind event, EventArgs args = {}) {
        return fire(MainWindow, source, event, args);
    }
    // Lists the addresses the system was asked to open, in order. A test can see which search ran
    // by the addresses it opened.
    const std::vector<std::string>& opened() const { return system.browser.opened; }
    // Looks for an exact, whole-line match in the toolkit's call log, such as "popup_menu
    // MainWindow 菜单".
    bool logged(const std::string& line) const {
        return std::find(ui.log.begin(), ui.log.end(), line) != ui.log.end();
    }
};

// Reads the static layout rather than the toolkit's live state. It collects the radio buttons
// whose parent is 高级选择夹1 and whose page field equals the given tab index.
std::vector<ControlId> category_radios_of_page(int page) {
    std::vector<ControlId> radios;
    for (const auto& c : main_window_layout().controls)
        if (c.kind == ControlKind::radio_button && c.parent == 高级选择夹1 && c.page == page)
            radios.push_back(c.id);
    return radios;
}

// Returns the selected flag a radio has in the layout. It returns false for an id that the main
// layout does not contain.
bool selected_at_start(ControlId radio) {
    for (const auto& c : main_window_layout().controls)
        if (c.id == radio) return c.selected;
    return false;
}

// Each of the three windows must have a table. Every binding in it must name the window or one of
// its laid-out controls, must be unique by source and event, and must carry a handler.
TEST(ProgramTables, EveryBoundSourceExistsInItsWindowAndIsBoundOnce) {
    World world;
    for (auto window : {MainWindow, HotkeySettingsWindow, AboutWindow}) {
        const EventTable* table = world.program.events_of(window);
        ASSERT_NE(table, nullptr) << name(window);
        // The set starts with the window's own id, because the window's own events (created,
        // may_close, tray_event) are bound with the window as their source.
        std::set<ControlId> laid_out{window};
        for (const auto& c : layout_of(window).controls) laid_out.insert(c.id);
        std::set<std::pair<ControlId, EventKind>> bound;
        for (const auto& b : table->bindings()) {
            EXPECT_TRUE(laid_out.count(b.source)) << name(b.source) << " not in " << name(window);
            // dispatch runs the first match only: a second line would be dead.
            EXPECT_TRUE(bound.insert({b.source, b.event}).second) << name(b.source) << " bound twice";
            // A binding whose handler tests false would pass the other checks and still run
            // nothing.
            EXPECT_TRUE(static_cast<bool>(b.handler)) << name(b.source);
        }
    }
    // Only windows own tables: a control id or none returns nullptr.
    EXPECT_EQ(world.program.events_of(编辑框_百度), nullptr);
    EXPECT_EQ(world.program.events_of(ControlId::none), nullptr);
}

// Key 65 still returns true because the binding is on key_down for any key. The handler filters on
// the key code, so only 13 opens an address.
TEST(ProgramRouting, EnterInTheBaiduBoxSearchesOtherKeysDoNot) {
    World world;
    world.ui[编辑框_百度].text = "ab";
    EXPECT_TRUE(world.fire(编辑框_百度, key_down, {65, 0}));
    EXPECT_TRUE(world.opened().empty());
    EXPECT_TRUE(world.fire(编辑框_百度, key_down, {13, 0}));
    ASSERT_EQ(world.opened().size(), 1u);
    // The web link carries the query encoded, twice.
    const auto& address = world.opened().front();
    // The second search starts one character past the first hit, so it passes only if the encoded
    // "ab" occurs in two separate places.
    EXPECT_NE(address.find("%61%62"), std::string::npos) << address;
    EXPECT_NE(address.find("%61%62", address.find("%61%62") + 1), std::string::npos) << address;
}

// Per page: Enter in the query box and a click on the search button run the
// page's own search, the pointer focuses the page's own box, and choosing a
// more entry clears the page's own radios. Each routine is compared with a
// direct call on a twin program, so a line bound to a neighbour's routine
// shows up as a different address.
struct PageWiring {
    // The page's index in 高级选择夹1. PageEventEmptiesOnlyThatPagesQueryBox compares it with the
    // page_event argument.
    int page;
    ControlId query_box;
    ControlId button;
    ControlId more_list;
    // These are member pointers into SearchPages, called on a twin World through .* to get the
    // address that the page's routine opens when run directly.
    void (SearchPages::*search)();
    void (SearchPages::*select_more)();
};

// Holds one row per tab, pages 0 to 6 in order. The page-event test relies on each row's page
// matching the tab index of its query box.
const PageWiring kPages[] = {
    {0, 编辑框_百度, 按钮_百度一下, 组合框_百度, &SearchPages::run_baidu_search, &SearchPages::select_baidu_more_item},
    {1, 编辑框_Google, 按钮_Google搜索, 组合框_Google, &SearchPages::run_google_search, &SearchPages::select_google_more_item},
    {2, 编辑框_雅虎, 按钮_雅虎, 组合框_雅虎, &SearchPages::run_yahoo_search, &SearchPages::select_yahoo_more_item},
    {3, 编辑框_有道, 按钮_有道, 组合框_有道, &SearchPages::run_youdao_search, &SearchPages::select_youdao_more_item},
    {4, 编辑框_搜搜, 按钮_搜搜, 组合框_搜搜, &SearchPages::run_soso_search, &SearchPages::select_soso_more_item},
    {5, 编辑框_搜狗, 按钮_搜狗, 组合框_搜狗, &SearchPages::run_sogou_search, &SearchPages::select_sogou_more_item},
    {6, 编辑框_狗狗, 按钮_狗狗, 组合框_狗狗, &SearchPages::run_gougou_search, &SearchPages::select_gougou_more_item},
};

// For each page, the routine is first run directly on a twin; then Enter, a click and a pointer
// move each run on a fresh World. A fresh World is used every time so that opened() never carries
// addresses from an earlier step.
TEST(ProgramRouting, EachPagesEventsRunThatPagesRoutines) {
    // Collects each page's empty-query address. A final size of 7 proves that no two pages share
    // one.
    std::set<std::string> home_pages;
    for (const auto& p : kPages) {
        SCOPED_TRACE(name(p.query_box));

        // Empty box: each page opens its own home page.
        World twin;
        (twin.program.pages().*p.search)();
        ASSERT_EQ(twin.opened().size(), 1u);
        home_pages.insert(twin.opened().front());

        World by_enter;
        EXPECT_TRUE(by_enter.fire(p.query_box, key_down, {13, 0}));
        EXPECT_EQ(by_enter.opened(), twin.opened());

        World by_button;
        EXPECT_TRUE(by_button.fire(p.button, clicked));
        EXPECT_EQ(by_button.opened(), twin.opened());

        World by_pointer;
        // Focus starts on an unrelated box, so the check after the event proves the handler moved
        // it.
        by_pointer.ui.focus = 编辑框_代码转换;
        EXPECT_TRUE(by_pointer.fire(p.query_box, mouse_moved, {3, 4, 0}));
        EXPECT_EQ(by_pointer.ui.focus, p.query_box);

        // A more entry with a query: the page's radios all read 0 afterwards,
        // no other page's radio changed, and the same address opened.
        World chooser, chooser_twin;
        // Both worlds get the same query and list index, so the bound handler and the direct call
        // must open identical addresses.
        for (World* w : {&chooser, &chooser_twin}) {
            w->ui[p.query_box].text = "q";
            w->ui[p.more_list].current_index = 1;
        }
        (chooser_twin.program.pages().*p.select_more)();
        EXPECT_TRUE(chooser.fire(p.more_list, item_chosen));
        EXPECT_FALSE(chooser.opened().empty());
        EXPECT_EQ(chooser.opened(), chooser_twin.opened());
        // The expected value for a radio is false on the chosen page and its layout default on
        // every other page, so one stray clear or set elsewhere fails.
        for (int page = 0; page < 7; ++page)
            for (auto radio : category_radios_of_page(page))
                EXPECT_EQ(chooser.ui[radio].selected, selected_at_start(radio) && page != p.page)
                    << name(radio);
    }
    EXPECT_EQ(home_pages.size(), 7u) << "two pages share a home page";
}

TEST(ProgramRouting, PageEventEmptiesOnlyThatPagesQueryBox) {
    // The range -1 to 7 runs one index past each end of the seven pages. For -1 and 7 the dispatch
    // still returns true, yet every box must keep "keep".
    for (int page = -1; page <= 7; ++page) {
        World world;
        for (const auto& p : kPages) world.ui[p.query_box].text = "keep";
        EXPECT_TRUE(world.fire(高级选择夹1, page_event, {page, 0, 0}));
        for (const auto& p : kPages)
            EXPECT_EQ(world.ui[p.query_box].text, p.page == page ? "" : "keep")
                << "page event " << page << ", " << name(p.query_box);
    }
}

// The twin calls run_google_lucky_search directly; the button's address must equal it. A normal
// search click on the same query must open a different address.
TEST(ProgramRouting, LuckyButtonRunsTheLuckySearchNotTheWebSearch) {
    World world, twin;
    world.ui[编辑框_Google].text = twin.ui[编辑框_Google].text = "abc";
    twin.program.pages().run_google_lucky_search();
    EXPECT_TRUE(world.fire(按钮_手气不错, clicked));
    EXPECT_EQ(world.opened(), twin.opened());

    World web;
    web.ui[编辑框_Google].text = "abc";
    web.fire(按钮_Google搜索, clicked);
    ASSERT_EQ(web.opened().size(), 1u);
    EXPECT_NE(web.opened(), world.opened());
}

TEST(ProgramRouting, GoogleCategoryClicksShowOrHideTheWebOptions) {
    const std::pair<ControlId, int> cases[] = {
        {Google_网页, 1}, {Google_图片, 0}, {Google_地图, 0},
        {Google_资讯, 0}, {Google_视频, 0}, {Google_音乐, 0},
    };
    for (auto [radio, shown] : cases) {
        World world;
        // Visibility starts at 1 - shown, the opposite of the expected value, so every case proves
        // a change. For example, 网页 starts hidden (0) and must end at 1.
        world.ui[分组框1].visible = world.ui[按钮_手气不错].visible = 1 - shown;
        EXPECT_TRUE(world.fire(radio, clicked)) << name(radio);
        EXPECT_EQ(world.ui[分组框1].visible, shown) << name(radio);
        EXPECT_EQ(world.ui[按钮_手气不错].visible, shown) << name(radio);
        // A category click only changes visibility; it never starts a search.
        EXPECT_TRUE(world.opened().empty());
    }
}

// With index 0 chosen, the single address must contain "&pid=hp&v=ks", and every radio on page 2
// must read 0 afterwards.
TEST(ProgramRouting, ItemChosenOnTheYahooListRunsItsMoreSearch) {
    World world;
    world.ui[编辑框_雅虎].text = "q";
    world.ui[组合框_雅虎].current_index = 0;
    EXPECT_TRUE(world.fire(组合框_雅虎, item_chosen));
    ASSERT_EQ(world.opened().size(), 1u);
    EXPECT_NE(world.opened().front().find("&pid=hp&v=ks"), std::string::npos);
    for (auto radio : category_radios_of_page(2)) EXPECT_EQ(world.ui[radio].selected, 0);
}

// A tray event with first argument 2 hides the main window. Argument 3 leaves it hidden and pops
// up the window's menu, as the log line shows.
TEST(ProgramRouting, TrayEventKindReachesTheShell) {
    World world;
    EXPECT_TRUE(world.fire(MainWindow, tray_event, {2, 0, 0}));
    EXPECT_EQ(world.ui[MainWindow].visible, 0);
    EXPECT_TRUE(world.fire(MainWindow, tray_event, {3, 0, 0}));
    EXPECT_EQ(world.ui[MainWindow].visible, 0);
    EXPECT_TRUE(world.logged("popup_menu MainWindow 菜单"));
}

// created registers one hotkey, whose id comes from the fake (next_id 7), and focuses the Baidu
// box. Only a notification carrying 7 hides the window. After that, id 8 makes it visible again.
TEST(ProgramRouting, HotkeyNotificationCarriesTheRegisteredId) {
    World world;
    world.system.hotkeys.next_id = 7;
    EXPECT_TRUE(world.fire(MainWindow, created));
    ASSERT_EQ(world.system.hotkeys.registered.size(), 1u);
    EXPECT_EQ(world.ui.focus, 编辑框_百度);

    EXPECT_TRUE(world.fire(标签_热键, notification, {8, 0, 0}));
    EXPECT_EQ(world.ui[MainWindow].visible, 1) << "another id must not hide the window";
    EXPECT_TRUE(world.fire(标签_热键, notification, {7, 0, 0}));
    EXPECT_EQ(world.ui[MainWindow].visible, 0);
    EXPECT_TRUE(world.fire(标签_热键, notification, {8, 0, 0}));
    EXPECT_EQ(world.ui[MainWindow].visible, 1);
}

// The window's own events, the menu and the tab control's right button, each
// by something only its routine does.
TEST(ProgramRouting, ShellEventsRunTheirRoutines) {
    // A case holds one event and the log line that only its own routine writes.
    struct Case {
        ControlId source;
        EventKind event;
        std::string expected_log;
    };
    const Case cases[] = {
        {置顶, clicked, "set_checked 置顶 1"},
        {快捷键设置, clicked, "load_window HotkeySettingsWindow modal"},
        {开机自动运行, clicked, "set_checked 开机自动运行 1"},
        {关于本软件, clicked, "load_window AboutWindow modal"},
        {退出程序, clicked, "message_box 退出确认"},
        {高级选择夹1, right_button_down, "popup_menu MainWindow 菜单"},
    };
    for (const auto& c : cases) {
        World world;
        // The same arguments {1, 2, 3} go to every case, so no routine can depend on a special
        // argument to pass.
        EXPECT_TRUE(world.fire(c.source, c.event, {1, 2, 3})) << name(c.source);
        EXPECT_TRUE(world.logged(c.expected_log)) << name(c.source) << ": " << c.expected_log;
    }

    World closing;
    // The tag of 标签_热键 holds the registered id as text. may_close parses it and unregisters id 7,
    // read from .second of the recorded entry.
    closing.ui[标签_热键].tag = "7";
    EXPECT_TRUE(closing.fire(MainWindow, may_close));
    ASSERT_EQ(closing.system.hotkeys.unregistered.size(), 1u);
    EXPECT_EQ(closing.system.hotkeys.unregistered.front().second, 7);
    EXPECT_TRUE(closing.ui.message_boxes.empty()) << "closing by the frame asks nothing";
}

// The stored 是否置顶 value 真 makes closing the settings window put the main window back on top
// without writing to the file.
TEST(ProgramRouting, HotkeySettingsWindowEvents) {
    World world;
    auto settings = world.system.files.settings_path();
    world.system.files.put(settings, "操作", "是否置顶", "真");

    EXPECT_TRUE(world.fire(HotkeySettingsWindow, HotkeySettingsWindow, may_close));
    EXPECT_EQ(world.ui[MainWindow].always_on_top, 1);
    EXPECT_TRUE(world.system.files.writes.empty());

    // Index 1 of 组合框1 is stored as "1", but index 47 of 组合框2 is stored as "123", so the handler
    // maps the list index to a key code. 复原 then stores "4" and "87".
    world.ui[组合框1].current_index = 1;
    world.ui[组合框2].current_index = 47;
    EXPECT_TRUE(world.fire(HotkeySettingsWindow, 确定, clicked));
    EXPECT_EQ(world.system.files.read_ini_item(settings, "快捷键设置", "功能键"), "1");
    EXPECT_EQ(world.system.files.read_ini_item(settings, "快捷键设置", "键代码"), "123");

    EXPECT_TRUE(world.fire(HotkeySettingsWindow, 复原, clicked));
    EXPECT_EQ(world.system.files.read_ini_item(settings, "快捷键设置", "功能键"), "4");
    EXPECT_EQ(world.system.files.read_ini_item(settings, "快捷键设置", "键代码"), "87");

    // These events have no binding in the settings window, so dispatch returns false.
    EXPECT_FALSE(world.fire(HotkeySettingsWindow, 组合框1, item_chosen));
    EXPECT_FALSE(world.fire(HotkeySettingsWindow, HotkeySettingsWindow, created));
}

TEST(ProgramRouting, AboutWindowEvents) {
    World world;
    EXPECT_TRUE(world.fire(AboutWindow, AboutWindow, created));
    EXPECT_EQ(world.ui[AboutWindow].always_on_top, 1);
    EXPECT_TRUE(world.opened().empty());
    EXPECT_TRUE(world.fire(AboutWindow, AboutWindow, left_button_down, {10, 20, 1}));
    EXPECT_TRUE(world.fire(AboutWindow, AboutWindow, left_button_down, {10, 20, 1}));
    ASSERT_EQ(world.opened().size(), 2u);
    EXPECT_EQ(world.opened()[0].rfind("http://", 0), 0u) << world.opened()[0];
    EXPECT_EQ(world.opened()[0], world.opened()[1]);
    EXPECT_FALSE(world.fire(AboutWindow, AboutWindow, may_close));
}

// Events nobody binds run nothing and change nothing.
TEST(ProgramRouting, UnboundEventsRunNothing) {
    // Each pair is a control that exists but has no binding for that event, including keys on a
    // list and clicks on an edit box.
    const std::pair<ControlId, EventKind> cases[] = {
        {百度_网页, mouse_moved},      {百度_网页, clicked},        {组合框_百度, key_down},
        {按钮_百度一下, mouse_moved},  {Google_所有网页, clicked},  {分组框1, clicked},
        {编辑框_代码转换, key_down},   {编辑框_百度, clicked},      {高级选择夹1, mouse_moved},
        {MainWindow, left_button_down}, {标签_热键, clicked},       {狗狗_全部, clicked},
    };
    for (auto [source, event] : cases) {
        World world;
        // Filled query boxes mean that a search run by mistake would open an address rather than
        // silently do nothing.
        for (const auto& p : kPages) world.ui[p.query_box].text = "q";
        // Copies every control's state, so the loop below can compare the text, selected and
        // visible flags one by one.
        auto before = world.ui.controls;
        // Argument 13 is the key that runs a search in the query boxes, so a key handler bound by
        // mistake would act on it.
        EXPECT_FALSE(world.fire(source, event, {13, 0, 0})) << name(source);
        EXPECT_TRUE(world.opened().empty()) << name(source);
        EXPECT_TRUE(world.ui.log.empty()) << name(source);
        for (const auto& [id, control] : before) {
            EXPECT_EQ(world.ui[id].text, control.text) << name(id);
            EXPECT_EQ(world.ui[id].selected, control.selected) << name(id);
            EXPECT_EQ(world.ui[id].visible, control.visible) << name(id);
        }
    }
}

}  // namespace
}  // namespace sorvane
