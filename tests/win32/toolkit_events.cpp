// Window messages reach the event table as the program's events.
#include "toolkit_fixture.h"

namespace sorvane::win32::testing {
namespace {

using enum ControlId;
using K = EventKind;

TEST_F(ToolkitTest, CreatedComesBeforeTheFirstShow) {
    // Starts true, so the expectation below also fails when no created event reaches the hook at
    // all.
    bool shown_during_created = true;
    hook = [&](const RecordedEvent& event) {
        // The hook runs inside the created handler, so this samples visibility at that moment,
        // before load_window has shown the window.
        if (event.kind == K::created) shown_during_created = IsWindowVisible(h(MainWindow));
    };
    toolkit->load_window(MainWindow, false);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (RecordedEvent{MainWindow, K::created, {}}));
    EXPECT_FALSE(shown_during_created);
    EXPECT_TRUE(IsWindowVisible(h(MainWindow)));
}

TEST_F(ToolkitTest, ButtonAndRadioClicks) {
    open_main();
    SendMessageW(h(按钮_百度一下), BM_CLICK, 0, 0);
    SendMessageW(h(百度_新闻), BM_CLICK, 0, 0);
    click_tab(h(高级选择夹1), 1);
    SendMessageW(h(Google_资讯), BM_CLICK, 0, 0);
    // Each click gives one clicked event, in order. Google_资讯 sits on page 1, so the tab is
    // switched to that page before the button is clicked.
    EXPECT_EQ(of_kind(K::clicked), (std::vector<RecordedEvent>{{按钮_百度一下, K::clicked, {}},
                                                  {百度_新闻, K::clicked, {}},
                                                  {Google_资讯, K::clicked, {}}}));
}

TEST_F(ToolkitTest, KeyDownInTheQueryBoxCarriesKeyAndModifiers) {
    open_main();
    SendMessageW(h(编辑框_百度), WM_KEYDOWN, VK_RETURN, 1);
    SendMessageW(h(编辑框_百度), WM_KEYDOWN, 'A', 1);
    // An input method's confirming Enter is VK_PROCESSKEY, not 13.
    SendMessageW(h(编辑框_百度), WM_KEYDOWN, VK_PROCESSKEY, 1);
    // The key code passes through unchanged as the first argument, with the other two zero:
    // VK_RETURN is 13 and VK_PROCESSKEY is 229.
    EXPECT_EQ(of_kind(K::key_down),
              (std::vector<RecordedEvent>{{编辑框_百度, K::key_down, {13, 0, 0}},
                                          {编辑框_百度, K::key_down, {'A', 0, 0}},
                                          {编辑框_百度, K::key_down, {229, 0, 0}}}));
}

TEST_F(ToolkitTest, EnterReachesTheQueryBoxThroughTheDialogNavigation) {
    open_main();
    toolkit->set_text(编辑框_百度, "查询");
    // Posted like real input, through the loop and IsDialogMessage, which
    // would otherwise turn Enter into the dialog's default button.
    PostMessageW(h(编辑框_百度), WM_KEYDOWN, VK_RETURN, 1);
    // The WM_CHAR that follows a real Enter key-down goes through the same loop.
    PostMessageW(h(编辑框_百度), WM_CHAR, '\r', 1);
    // The quit message is queued after the two key messages, so run_message_loop handles both of
    // them and then returns the quit code 0.
    PostQuitMessage(0);
    EXPECT_EQ(toolkit->run_message_loop(), 0);
    EXPECT_EQ(of_kind(K::key_down),
              (std::vector<RecordedEvent>{{编辑框_百度, K::key_down, {13, 0, 0}}}));
    // The text is unchanged, so the carriage-return character added nothing to the box.
    EXPECT_EQ(toolkit->text(编辑框_百度), "查询");
}

TEST_F(ToolkitTest, TabClickSwitchesPagesAndRaisesPageEvent) {
    open_main();
    ASSERT_TRUE(IsWindowVisible(h(编辑框_百度)));
    // hwnd gives null for a control that has not been built yet.
    ASSERT_EQ(h(按钮_手气不错), nullptr) << "built when its page is first shown";

    click_tab(h(高级选择夹1), 1);
    // The page event carries the newly selected page index as its first argument.
    EXPECT_EQ(of_kind(K::page_event),
              (std::vector<RecordedEvent>{{高级选择夹1, K::page_event, {1, 0, 0}}}));
    EXPECT_FALSE(IsWindowVisible(h(编辑框_百度)));
    EXPECT_TRUE(IsWindowVisible(h(按钮_手气不错)));

    click_tab(h(高级选择夹1), 0);
    EXPECT_EQ(of_kind(K::page_event).back(), (RecordedEvent{高级选择夹1, K::page_event, {0, 0, 0}}));
    EXPECT_TRUE(IsWindowVisible(h(编辑框_百度)));
}

TEST_F(ToolkitTest, HotkeyAtTheHiddenLabelRaisesNotification) {
    open_main();
    click_tab(h(高级选择夹1), 1);   // the label's page is in the background
    // Posted rather than sent, so it reaches the label only through pump. The hotkey id 7 comes
    // back as the notification's first argument.
    PostMessageW(h(标签_热键), WM_HOTKEY, 7, MAKELPARAM(MOD_ALT, 'W'));
    pump();
    EXPECT_EQ(of_kind(K::notification),
              (std::vector<RecordedEvent>{{标签_热键, K::notification, {7, 0, 0}}}));
}

TEST_F(ToolkitTest, MouseEvents) {
    open_main();
    SendMessageW(h(编辑框_百度), WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    SendMessageW(h(百度_网页), WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));   // nobody listens
    // The page body is the tab control's, for the right button.
    HWND page = GetParent(h(编辑框_百度));
    // Right-button downs on the page body and on the tab control both come out as the tab
    // control's event.
    SendMessageW(page, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 3));
    SendMessageW(h(高级选择夹1), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 10));
    // Coordinates stay as each message gave them and are not converted to the tab control's client
    // area, so the click on the page keeps (2, 3).
    EXPECT_EQ(events, (std::vector<RecordedEvent>{
                          {编辑框_百度, K::mouse_moved, {5, 6, 0}},
                          {高级选择夹1, K::right_button_down, {2, 3, 0}},
                          {高级选择夹1, K::right_button_down, {20, 10, 0}}}));

    toolkit->load_window(AboutWindow, false);
    // Loading the about window raises its created event, and clearing here leaves only the click
    // to compare.
    events.clear();
    SendMessageW(h(AboutWindow), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 80));
    EXPECT_EQ(events,
              (std::vector<RecordedEvent>{{AboutWindow, K::left_button_down, {100, 80, 0}}}));
}

// One event per choice, whichever notifications the list sends for it.
TEST_F(ToolkitTest, MoreListRaisesOneEventPerChoice) {
    open_main();
    HWND list = h(组合框_百度);
    auto key = [list](WPARAM code) { SendMessageW(list, WM_KEYDOWN, code, 1); };

    key(VK_DOWN);   // on the closed list
    // An arrow key on the closed list changes the selection at once, so it counts as a choice. One
    // step down gives index 0.
    EXPECT_EQ(of_kind(K::item_chosen).size(), 1u);
    EXPECT_EQ(toolkit->current_index(组合框_百度), 0);

    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(of_kind(K::item_chosen).size(), 1u) << "moving in the dropped list is no choice yet";
    // Enter confirms the dropped list: two steps down from index 0 give index 2, which is now
    // chosen.
    key(VK_RETURN);
    EXPECT_EQ(of_kind(K::item_chosen).size(), 2u);
    EXPECT_EQ(toolkit->current_index(组合框_百度), 2);

    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    // Escape and a plain close both shut the list without choosing anything, so no event is added
    // and the index stays at 2.
    key(VK_ESCAPE);
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    // Delivers whatever the list posted while it was opened and closed.
    pump();
    EXPECT_EQ(of_kind(K::item_chosen).size(), 2u) << "closing without a choice";
    EXPECT_EQ(toolkit->current_index(组合框_百度), 2);
}

TEST_F(ToolkitTest, MoreListClickInTheDroppedList) {
    open_main();
    HWND combo = h(组合框_百度);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    RECT entry{};
    // Item 3's rectangle in the drop-down's own list box. The mouse then moves to a point near its
    // left edge at mid-height, presses and releases there.
    SendMessageW(info.hwndList, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&entry));
    LPARAM at = MAKELPARAM(entry.left + 4, (entry.top + entry.bottom) / 2);
    SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
    SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
    pump();
    EXPECT_EQ(toolkit->current_index(组合框_百度), 3);
    // A single event for the click, whatever the list sent for it.
    EXPECT_EQ(of_kind(K::item_chosen),
              (std::vector<RecordedEvent>{{组合框_百度, K::item_chosen, {}}}));
}

struct TrayCase {
    const char* name;
    std::vector<LPARAM> messages;   // what the shell sends for one user action
    // The expected first arguments of the tray events for the action: 2 for a left click, 3 for a
    // right click, none for hover or a double click.
    std::vector<int> kinds;
};

TEST_F(ToolkitTest, TrayCallbackBecomesOneKindPerClick) {
    open_main();
    const UINT id = 1;   // the icon id the toolkit registers
    const TrayCase cases[] = {
        {"left click, version 4",
         {MAKELPARAM(WM_LBUTTONDOWN, id), MAKELPARAM(WM_LBUTTONUP, id), MAKELPARAM(NIN_SELECT, id)},
         {2}},
        {"right click, version 4",
         {MAKELPARAM(WM_RBUTTONDOWN, id), MAKELPARAM(WM_RBUTTONUP, id),
          MAKELPARAM(WM_CONTEXTMENU, id)},
         {3}},
        {"hover, version 4", {MAKELPARAM(WM_MOUSEMOVE, id), MAKELPARAM(NIN_POPUPOPEN, id)}, {}},
        {"left click, older shell", {WM_LBUTTONDOWN, WM_LBUTTONUP}, {2}},
        {"right click, older shell", {WM_RBUTTONDOWN, WM_RBUTTONUP}, {3}},
        {"double click, older shell", {WM_LBUTTONDBLCLK}, {}},
    };
    // Version 4 shells put the mouse message in the low word of lParam and the icon id in the high
    // word. Older shells send the bare message. Both forms must map to the same kinds.
    for (const auto& c : cases) {
        events.clear();
        for (LPARAM message : c.messages)
            SendMessageW(h(MainWindow), kTrayCallbackMessage, 0, message);
        std::vector<int> kinds;
        // Only the first argument of each tray event is compared.
        for (const auto& event : of_kind(K::tray_event)) kinds.push_back(event.args[0]);
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
}

TEST_F(ToolkitTest, CloseRequestIsHeardAndCannotBeRefused) {
    open_main();
    HWND main = h(MainWindow);
    SendMessageW(main, WM_CLOSE, 0, 0);
    // WM_CLOSE raises may_close once. The window is then destroyed whatever the handler does, and
    // the toolkit forgets the window and every child in it.
    EXPECT_EQ(events, (std::vector<RecordedEvent>{{MainWindow, K::may_close, {}}}));
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(h(MainWindow), nullptr);
    EXPECT_EQ(h(编辑框_百度), nullptr);
    // window_handle gives 0 for a control that no longer exists.
    EXPECT_EQ(toolkit->window_handle(编辑框_百度), 0);
}

TEST_F(ToolkitTest, DestroyWindowRaisesNoCloseRequest) {
    open_main();
    toolkit->destroy_window(MainWindow);
    EXPECT_EQ(h(MainWindow), nullptr);
    // destroy_window removes the window without going through may_close.
    EXPECT_TRUE(of_kind(K::may_close).empty());
}

}  // namespace
}  // namespace sorvane::win32::testing
