// Control properties on real controls built from a small layout.
#include "toolkit_fixture.h"

namespace sorvane::win32::testing {
namespace {

using enum ControlId;

// IsWindowVisible is true only when the window and every ancestor carry WS_VISIBLE. It therefore
// tells what is really on screen, unlike toolkit->visible, which the tests below show reads the
// control's own flag.
bool shown_on_screen(HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }

TEST_F(ToolkitTest, TextRoundTripsThroughEditBoxes) {
    open_main();
    std::string long_text;
    // Each pass adds two CJK characters and two ASCII letters. 25,000 passes give the 100,000
    // UTF-16 units checked at the end, which is 200,000 bytes as UTF-8 at 8 bytes per pass.
    for (int i = 0; i < 25000; ++i) long_text += "查询ab";   // 100,000 characters
    // The cases cover an empty text, plain ASCII, CJK with a space, quote, ampersand and percent
    // characters, and a character outside the BMP that needs a surrogate pair in UTF-16, so the
    // conversion must keep pairs whole both ways.
    const std::string cases[] = {"", "hello", "百度 一下", "a\"quote\" & 100%", "𠀀 outside the BMP",
                                 long_text};
    for (const auto& text : cases) {
        // The same box is reused for every case, so each set_text must replace whatever the
        // previous case left.
        toolkit->set_text(编辑框_百度, text);
        EXPECT_EQ(toolkit->text(编辑框_百度), text) << text.size() << " bytes";
    }
    // The last case written was long_text, so the box must hold all of it, not a text cut at some
    // limit.
    EXPECT_EQ(GetWindowTextLengthW(h(编辑框_百度)), 100000);
}

TEST_F(ToolkitTest, AppendTextGoesPastTheEditDefaultLimit) {
    open_main();
    // Two appends must join with nothing between them and nothing replaced. This box is one the
    // tests below show is hidden, so appending must not depend on it being shown.
    toolkit->append_text(编辑框_代码转换, "%E4");
    toolkit->append_text(编辑框_代码转换, "%B8%AD");
    EXPECT_EQ(toolkit->text(编辑框_代码转换), "%E4%B8%AD");
    // EM_REPLACESEL stops at the limit (30,000 by default); a long encoded
    // query must arrive whole.
    toolkit->set_text(编辑框_代码转换, "");
    // Four 10,000-byte chunks make 40,000 characters. At the default limit the text would stop at
    // 30,000, so the total shows the append gets past it.
    const std::string chunk(10000, 'x');
    for (int i = 0; i < 4; ++i) toolkit->append_text(编辑框_代码转换, chunk);
    EXPECT_EQ(toolkit->text(编辑框_代码转换).size(), 40000u);
}

TEST_F(ToolkitTest, RadioStateFollowsLayoutClicksAndWrites) {
    open_main();
    // As laid out, 百度_网页 starts selected and 百度_新闻 does not; selected reads 1 or 0.
    EXPECT_EQ(toolkit->selected(百度_网页), 1);
    EXPECT_EQ(toolkit->selected(百度_新闻), 0);

    // BM_CLICK makes the button go through a user's click, so the check covers the group behaviour
    // a click brings.
    SendMessageW(h(百度_新闻), BM_CLICK, 0, 0);
    EXPECT_EQ(toolkit->selected(百度_网页), 0);
    EXPECT_EQ(toolkit->selected(百度_新闻), 1);

    // Writing 1 keeps the group exclusive, as a click would.
    toolkit->set_selected(百度_网页, 1);
    EXPECT_EQ(toolkit->selected(百度_网页), 1);
    EXPECT_EQ(toolkit->selected(百度_新闻), 0);

    // Writing 0 clears without selecting another.
    toolkit->set_selected(百度_网页, 0);
    EXPECT_EQ(toolkit->selected(百度_网页), 0);
    EXPECT_EQ(toolkit->selected(百度_新闻), 0);
}

TEST_F(ToolkitTest, RadioGroupsOnOnePageStaySeparate) {
    open_main();
    // click_tab brings up page 1 of 高级选择夹1, whose controls are built at their first use.
    click_tab(h(高级选择夹1), 1);
    // Two groups side by side in one container, and one inside the group box.
    SendMessageW(h(Google_资讯), BM_CLICK, 0, 0);
    EXPECT_EQ(toolkit->selected(Google_资讯), 1);
    EXPECT_EQ(toolkit->selected(Google_地图), 0);
    EXPECT_EQ(toolkit->selected(Google_网页), 1);
    EXPECT_EQ(toolkit->selected(Google_所有网页), 1);

    SendMessageW(h(Google_图片), BM_CLICK, 0, 0);
    EXPECT_EQ(toolkit->selected(Google_网页), 0);
    EXPECT_EQ(toolkit->selected(Google_资讯), 1);
    EXPECT_EQ(toolkit->selected(Google_所有网页), 1);

    // A write into the group box's pair clears only its partner; Google_图片, selected by the click
    // above, stays.
    toolkit->set_selected(Google_中文网页, 1);
    EXPECT_EQ(toolkit->selected(Google_所有网页), 0);
    EXPECT_EQ(toolkit->selected(Google_图片), 1);
}

TEST_F(ToolkitTest, ListIndexStartsAsLaidOutAndFollowsTheSelection) {
    open_main();
    // -1 is what current_index gives when no entry is selected, and 组合框_百度 starts with none.
    EXPECT_EQ(toolkit->current_index(组合框_百度), -1);
    // The selection is set on the control itself, bypassing the toolkit, so the read that follows
    // must come from the control rather than a kept copy.
    SendMessageW(h(组合框_百度), CB_SETCURSEL, 4, 0);
    EXPECT_EQ(toolkit->current_index(组合框_百度), 4);

    // With false the call opens HotkeySettingsWindow without a modal wait and returns, so 组合框1 can
    // be read at once; its layout index is 3.
    toolkit->load_window(HotkeySettingsWindow, false);
    EXPECT_EQ(toolkit->current_index(组合框1), 3);
}

TEST_F(ToolkitTest, DroppedListShowsEveryEntry) {
    open_main();
    SendMessageW(h(组合框_百度), CB_SHOWDROPDOWN, TRUE, 0);
    // Pumping lets the dropped list take its final size before it is measured.
    pump();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(h(组合框_百度), &info));
    RECT dropped{};
    GetWindowRect(info.hwndList, &dropped);
    // With wParam 0, CB_GETITEMHEIGHT gives the height of the list's items. The list must then be
    // at least twelve of them tall, so up to twelve entries show without scrolling.
    auto item = static_cast<LONG>(SendMessageW(h(组合框_百度), CB_GETITEMHEIGHT, 0, 0));
    EXPECT_GE(dropped.bottom - dropped.top, 12 * item);
    // Closes the list it opened.
    SendMessageW(h(组合框_百度), CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ToolkitTest, HiddenControlsExistAndNeverShow) {
    open_main();
    // These two have windows right after open_main, unlike the page 1 controls, yet are laid out
    // hidden. window_handle must give the same HWND as h, and visible must read 0.
    for (auto id : {编辑框_代码转换, 标签_热键}) {
        EXPECT_NE(toolkit->window_handle(id), 0) << control_name(id);
        EXPECT_EQ(toolkit->window_handle(id), reinterpret_cast<NativeHandle>(h(id)));
        EXPECT_EQ(toolkit->visible(id), 0);
    }
    TabCtrl_SetCurSel(h(高级选择夹1), 1);
    // The notification is built by hand because TabCtrl_SetCurSel changes the tab without sending
    // TCN_SELCHANGE. Sending it to the main window drives the toolkit's page switch as a user
    // click would.
    NMHDR change{h(高级选择夹1), static_cast<UINT_PTR>(GetDlgCtrlID(h(高级选择夹1))),
                 static_cast<UINT>(TCN_SELCHANGE)};
    // Switching to page 1 and back to 0 must leave both hidden, so a page switch cannot simply
    // show every control of the page it brings up.
    for (int page : {1, 0}) {
        TabCtrl_SetCurSel(h(高级选择夹1), page);
        SendMessageW(h(MainWindow), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
        EXPECT_FALSE(shown_on_screen(h(编辑框_代码转换)));
        EXPECT_FALSE(shown_on_screen(h(标签_热键)));
    }
}

TEST_F(ToolkitTest, VisibleIsTheControlsOwnFlag) {
    open_main();
    // Page 1 is in the background, yet its button counts as shown.
    EXPECT_EQ(toolkit->visible(按钮_手气不错), 1);
    ASSERT_NE(h(按钮_手气不错), nullptr);
    EXPECT_FALSE(shown_on_screen(h(按钮_手气不错)));
    toolkit->set_visible(按钮_手气不错, 0);
    EXPECT_EQ(toolkit->visible(按钮_手气不错), 0);
    // The main window's own flag is set once open_main has run.
    EXPECT_EQ(toolkit->visible(MainWindow), 1);
}

// A page in the background is built when it is first shown or used: until
// then its controls have no window, and the first use finds them as laid out.
TEST_F(ToolkitTest, ABackgroundPageIsBuiltAtItsFirstUse) {
    // Controls built with the window have handles, while each of the eight page 1 controls has
    // none yet.
    open_main();
    EXPECT_NE(h(编辑框_代码转换), nullptr);
    EXPECT_NE(h(标签_热键), nullptr);
    const ControlId page_1[] = {Google_网页, Google_图片, Google_地图, Google_资讯, 分组框1,
                                Google_所有网页, Google_中文网页, 按钮_手气不错};
    for (auto id : page_1) EXPECT_EQ(h(id), nullptr) << control_name(id);

    // A write first: the group stays exclusive, the other groups as laid out.
    toolkit->set_selected(Google_图片, 1);
    for (auto id : page_1) EXPECT_NE(h(id), nullptr) << control_name(id);
    // Google_网页 is cleared by the exclusive write, while Google_地图 and Google_所有网页 keep their
    // layout selection. This shows the layout was applied before the write, not after.
    EXPECT_EQ(toolkit->selected(Google_网页), 0);
    EXPECT_EQ(toolkit->selected(Google_地图), 1);
    EXPECT_EQ(toolkit->selected(Google_所有网页), 1);
    EXPECT_EQ(toolkit->visible(分组框1), 1);
    EXPECT_FALSE(shown_on_screen(h(按钮_手气不错))) << "built in the background";

    // Bringing up the page shows the controls already built instead of rebuilding them, since the
    // written selection survives.
    click_tab(h(高级选择夹1), 1);
    EXPECT_TRUE(shown_on_screen(h(按钮_手气不错)));
    EXPECT_EQ(toolkit->selected(Google_图片), 1);
    // Its container lies over the tab control's body, not under it.
    HWND page = GetParent(h(按钮_手气不错));
    RECT body{};
    GetWindowRect(page, &body);
    POINT centre{(body.left + body.right) / 2, (body.top + body.bottom) / 2};
    ScreenToClient(h(MainWindow), &centre);
    EXPECT_EQ(ChildWindowFromPointEx(h(MainWindow), centre, CWP_SKIPINVISIBLE), page);
}

// The program's own main window: each control of a page in the background
// reads, at its first use, as its layout creates it, and each page holds its
// controls in the layout's order, which is their Tab order.
TEST(MainWindowPages, ReadAsLaidOutAndKeepTheLayoutsOrder) {
    // The toolkit is built here rather than taken from the fixture, and its event lookup returns
    // no table for any control, so the real main window loads with no handlers.
    Win32Toolkit toolkit(GetModuleHandleW(nullptr), layout_of,
                         [](ControlId) -> const EventTable* { return nullptr; });
    toolkit.load_window(MainWindow, false);
    const WindowLayout& layout = main_window_layout();
    int later = 0;
    // Every control on a page above 0 is still without a window. At least 61 must exist, so the
    // checks below have real work to do.
    for (const auto& control : layout.controls)
        if (control.page > 0) {
            ++later;
            EXPECT_EQ(toolkit.hwnd(control.id), nullptr) << control_name(control.id);
        }
    EXPECT_GT(later, 60);
    for (const auto& control : layout.controls) {
        if (control.page < 1) continue;
        auto name = control_name(control.id);
        // Each read here is the first use of a background control, so it must match the layout's
        // own values.
        EXPECT_EQ(toolkit.visible(control.id), control.visible ? 1 : 0) << name;
        if (control.kind == ControlKind::radio_button) {
            EXPECT_EQ(toolkit.selected(control.id), control.selected ? 1 : 0) << name;
        }
        if (control.kind == ControlKind::drop_down_list) {
            EXPECT_EQ(toolkit.current_index(control.id), control.current_index) << name;
        }
        // Each edit box starts empty and round-trips a CJK text.
        if (control.kind == ControlKind::edit_box) {
            EXPECT_EQ(toolkit.text(control.id), "") << name;
            toolkit.set_text(control.id, "查询");
            EXPECT_EQ(toolkit.text(control.id), "查询") << name;
        }
    }
    // For each page, the controls whose layout parent is 高级选择夹1 are collected in layout order.
    // Their container's children, walked from GW_CHILD through GW_HWNDNEXT in Z order, must equal
    // that list exactly: Tab order follows the layout, and the container holds nothing else.
    for (int page = 0; page < static_cast<int>(layout.pages.size()); ++page) {
        std::vector<HWND> laid_out;
        for (const auto& control : layout.controls)
            if (control.parent == 高级选择夹1 && control.page == page)
                laid_out.push_back(toolkit.hwnd(control.id));
        // An empty page would leave no control to find the container from.
        ASSERT_FALSE(laid_out.empty()) << page;
        std::vector<HWND> children;
        for (HWND child = GetWindow(GetParent(laid_out.front()), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        EXPECT_EQ(children, laid_out) << "page " << page;
    }
    // Destroying and pumping lets the teardown messages run before toolkit leaves scope.
    toolkit.destroy_window(MainWindow);
    pump();
}

TEST_F(ToolkitTest, HidingTheGroupBoxHidesItsRadiosAndKeepsTheirSelection) {
    open_main();
    TabCtrl_SetCurSel(h(高级选择夹1), 1);
    NMHDR change{h(高级选择夹1), static_cast<UINT_PTR>(GetDlgCtrlID(h(高级选择夹1))),
                 static_cast<UINT>(TCN_SELCHANGE)};
    // Page 1 comes up through the same TCN_SELCHANGE path as above, so the group box's radios are
    // on screen before the hide.
    SendMessageW(h(MainWindow), WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
    ASSERT_TRUE(shown_on_screen(h(Google_所有网页)));

    // Hiding 分组框1 takes both radios inside it off screen, while the selection stays as it was.
    toolkit->set_visible(分组框1, 0);
    EXPECT_EQ(toolkit->visible(分组框1), 0);
    EXPECT_FALSE(shown_on_screen(h(Google_所有网页)));
    EXPECT_FALSE(shown_on_screen(h(Google_中文网页)));
    EXPECT_EQ(toolkit->selected(Google_所有网页), 1);

    // Showing the box again brings the radios back with the same selection.
    toolkit->set_visible(分组框1, 1);
    EXPECT_TRUE(shown_on_screen(h(Google_所有网页)));
    EXPECT_EQ(toolkit->selected(Google_所有网页), 1);
}

TEST_F(ToolkitTest, AlwaysOnTopBothWays) {
    open_main();
    EXPECT_EQ(toolkit->always_on_top(MainWindow), 0);
    // The toolkit's value must agree with the window's real WS_EX_TOPMOST bit in both directions.
    toolkit->set_always_on_top(MainWindow, 1);
    EXPECT_EQ(toolkit->always_on_top(MainWindow), 1);
    EXPECT_TRUE(GetWindowLongW(h(MainWindow), GWL_EXSTYLE) & WS_EX_TOPMOST);
    toolkit->set_always_on_top(MainWindow, 0);
    EXPECT_EQ(toolkit->always_on_top(MainWindow), 0);
    EXPECT_FALSE(GetWindowLongW(h(MainWindow), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(ToolkitTest, MenuCheckMarksAndTags) {
    open_main();
    // Checking 置顶 leaves 退出程序 unchecked, so the check mark goes only to the item named.
    EXPECT_EQ(toolkit->checked(置顶), 0);
    toolkit->set_checked(置顶, 1);
    EXPECT_EQ(toolkit->checked(置顶), 1);
    EXPECT_EQ(toolkit->checked(退出程序), 0);
    toolkit->set_checked(置顶, 0);
    EXPECT_EQ(toolkit->checked(置顶), 0);

    // A tag starts empty and reads back what was written.
    EXPECT_EQ(toolkit->tag(标签_热键), "");
    toolkit->set_tag(标签_热键, "7");
    EXPECT_EQ(toolkit->tag(标签_热键), "7");
    // A window built anew starts with empty tags again.
    toolkit->destroy_window(MainWindow);
    open_main();
    EXPECT_EQ(toolkit->tag(标签_热键), "");
}

TEST_F(ToolkitTest, NormalStateOnAHiddenMinimisedWindowKeepsItHidden) {
    open_main();
    // The window is minimised, then hidden; writing state 0 must not show it again, as ShowWindow
    // with SW_RESTORE would.
    ShowWindow(h(MainWindow), SW_MINIMIZE);
    toolkit->set_visible(MainWindow, 0);
    toolkit->set_window_state(MainWindow, 0);
    pump();
    EXPECT_EQ(toolkit->visible(MainWindow), 0);
    EXPECT_FALSE(IsWindowVisible(h(MainWindow)));

    // Once shown, it is no longer minimised, so the normal state written while hidden is applied
    // at the show.
    toolkit->set_visible(MainWindow, 1);
    pump();
    EXPECT_EQ(toolkit->visible(MainWindow), 1);
    EXPECT_FALSE(IsIconic(h(MainWindow)));
}

TEST_F(ToolkitTest, NormalStateRestoresAShownMinimisedWindow) {
    open_main();
    ShowWindow(h(MainWindow), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(h(MainWindow)));
    // While shown, state 0 restores the window from minimised and leaves it visible.
    toolkit->set_window_state(MainWindow, 0);
    pump();
    EXPECT_FALSE(IsIconic(h(MainWindow)));
    EXPECT_EQ(toolkit->visible(MainWindow), 1);
}

TEST_F(ToolkitTest, FontsComeFromTheLayout) {
    open_main();
    // Reads the LOGFONTW of the font the control reports through WM_GETFONT.
    auto face_of = [](HWND hwnd) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        return font;
    };
    LOGFONTW tab = face_of(h(高级选择夹1));
    EXPECT_STREQ(tab.lfFaceName, L"宋体");
    // A negative lfHeight is a character height in pixels, here 12, not a cell height.
    EXPECT_EQ(tab.lfHeight, -12);
    EXPECT_EQ(tab.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(face_of(h(编辑框_百度)).lfHeight, -14);
    // No face in the layout: the system's dialog font, never the bitmap
    // SYSTEM_FONT a control has by default.
    LOGFONTW plain = face_of(h(按钮_百度一下));
    // WM_GETFONT returns NULL while a control uses the system font. GetObjectW then fails and
    // leaves the zeroed LOGFONTW with an empty face name, which this check rejects.
    EXPECT_NE(plain.lfFaceName[0], L'\0');
    EXPECT_STRNE(plain.lfFaceName, L"宋体");
}

TEST_F(ToolkitTest, HandCursorOnlyWhereLaidOut) {
    open_main();
    auto cursor_over = [](HWND hwnd) {
        // The arrow is set first, then WM_SETCURSOR is sent as on a mouse move over the client
        // area. GetCursor returns the hand only if the control's handling set it.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    // The radio and the button are laid out with the hand; the edit box keeps its own cursor.
    EXPECT_EQ(cursor_over(h(百度_网页)), hand);
    EXPECT_EQ(cursor_over(h(按钮_百度一下)), hand);
    EXPECT_NE(cursor_over(h(编辑框_百度)), hand);
}

// A write is a first use too: a text written to a box of a page never shown
// is not lost when the page is built.
TEST(MainWindowPages, ATextWrittenBeforeThePageIsShownIsKept) {
    Win32Toolkit toolkit(GetModuleHandleW(nullptr), layout_of,
                         [](ControlId) -> const EventTable* { return nullptr; });
    toolkit.load_window(MainWindow, false);
    toolkit.set_text(编辑框_搜狗, "q");
    // The read follows the write with no page switch, so the write must have built the page and
    // then set the text; a page built at the read would come up empty.
    EXPECT_EQ(toolkit.text(编辑框_搜狗), "q");
}

}  // namespace
}  // namespace sorvane::win32::testing
