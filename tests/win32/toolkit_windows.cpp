// Windows as wholes: the start window and its loop, modal windows, the
// message box, the popup menu, and writes that come from another thread.
#include <chrono>
#include <future>
#include <thread>

#include "toolkit_fixture.h"

namespace sorvane::win32::testing {
namespace {

using enum ControlId;
using K = EventKind;
using namespace std::chrono_literals;

TEST_F(ToolkitTest, StartWindowLoopEndsWhenTheWindowIsGone) {
    // load_start_window shows the main window; the posted WM_CLOSE is handled only once
    // run_message_loop runs. That loop returns 0 when the window is destroyed, after one
    // may_close.
    toolkit->load_start_window(MainWindow);
    ASSERT_TRUE(IsWindowVisible(h(MainWindow)));
    PostMessageW(h(MainWindow), WM_CLOSE, 0, 0);
    EXPECT_EQ(toolkit->run_message_loop(), 0);
    EXPECT_EQ(h(MainWindow), nullptr);
    EXPECT_EQ(of_kind(K::may_close).size(), 1u);
}

TEST_F(ToolkitTest, FocusGivenDuringCreatedSurvivesTheFirstShow) {
    bool activated_while_hidden = true;
    hook = [&](const RecordedEvent& event) {
        if (event.kind != K::created) return;
        // This runs inside created, before the window's first show; set_focus there must not
        // activate the still hidden window.
        toolkit->set_focus(编辑框_百度);
        // Activated unseen, the window is later drawn with an inactive caption.
        activated_while_hidden = GetActiveWindow() == h(MainWindow);
    };
    toolkit->load_start_window(MainWindow);
    pump();
    // After pumping, the shown window is active and focus sits on the box asked for in created, so
    // the focus is applied at the first show.
    EXPECT_FALSE(activated_while_hidden);
    EXPECT_EQ(GetActiveWindow(), h(MainWindow));
    EXPECT_EQ(GetFocus(), h(编辑框_百度));
    toolkit->destroy_window(MainWindow);
    EXPECT_TRUE(pump()) << "the start window's end posts the quit";
}

TEST_F(ToolkitTest, ModalWindowDisablesTheStartWindowUntilClosed) {
    toolkit->load_start_window(MainWindow);
    HWND main = h(MainWindow);
    bool main_enabled_while_open = true;
    bool on_top_when_created = false;
    hook = [&](const RecordedEvent& event) {
        if (event.source != AboutWindow) return;
        // WM_CLOSE is posted, not sent, so it is handled by the modal loop after created returns,
        // and may_close sees the window while the modal call still runs.
        if (event.kind == K::created) {
            toolkit->set_always_on_top(AboutWindow, 1);
            // The user closes it from its frame once it is up.
            PostMessageW(h(AboutWindow), WM_CLOSE, 0, 0);
        }
        if (event.kind == K::may_close) {
            main_enabled_while_open = IsWindowEnabled(main);
            on_top_when_created = toolkit->always_on_top(AboutWindow) == 1;
        }
    };
    // With true the call blocks until AboutWindow is gone. The checks after it therefore see the
    // window closed and the main window enabled again.
    toolkit->load_window(AboutWindow, true);
    // MainWindow's created from load_start_window is still in events, hence three entries in this
    // order.
    EXPECT_EQ(events, (std::vector<RecordedEvent>{{MainWindow, K::created, {}},
                                                  {AboutWindow, K::created, {}},
                                                  {AboutWindow, K::may_close, {}}}));
    EXPECT_FALSE(main_enabled_while_open);
    EXPECT_TRUE(on_top_when_created);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(h(AboutWindow), nullptr);

    // Opened again: built anew, its created event runs again.
    events.clear();
    // The window has no handle after closing, so this load builds it anew; the hook posts WM_CLOSE
    // again, so this call returns too.
    toolkit->load_window(AboutWindow, true);
    EXPECT_EQ(of_kind(K::created).size(), 1u);

    toolkit->destroy_window(MainWindow);
    // Destroying the start window posts the quit, so the loop returns 0 at once.
    EXPECT_EQ(toolkit->run_message_loop(), 0);
}

TEST_F(ToolkitTest, ModalWindowDestroyedByItsOwnHandlerEndsTheModalCall) {
    toolkit->load_start_window(MainWindow);
    // The click arrives through the modal loop, and its handler destroys HotkeySettingsWindow
    // directly. The modal call must end then with no may_close, since no close was asked, and the
    // main window must be enabled again.
    hook = [&](const RecordedEvent& event) {
        if (event.source == 确定 && event.kind == K::clicked)
            toolkit->destroy_window(HotkeySettingsWindow);
        if (event.source == HotkeySettingsWindow && event.kind == K::created)
            PostMessageW(h(确定), BM_CLICK, 0, 0);
    };
    toolkit->load_window(HotkeySettingsWindow, true);
    EXPECT_EQ(of_kind(K::clicked).size(), 1u);
    EXPECT_TRUE(of_kind(K::may_close).empty());
    EXPECT_TRUE(IsWindowEnabled(h(MainWindow)));
    toolkit->destroy_window(MainWindow);
    pump();
}

// Answers the next message box of this thread with a button, from a timer
// that its modal loop runs.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(int button) {
        // The button and title are static because the timer callback gets no pointer to the
        // object; each new answer resets them. A thread timer (null window, id 0) fires every 50
        // ms from whatever loop runs, here the message box's.
        button_ = button;
        title_.clear();
        timer_ = SetTimer(nullptr, 0, 50, &MessageBoxAnswer::tick);
    }
    // Killing the timer keeps later message boxes from being answered.
    ~MessageBoxAnswer() { KillTimer(nullptr, timer_); }
    static std::wstring title() { return title_; }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        // Each tick looks among this thread's windows for a visible one of the dialog class
        // #32770, the class message boxes use. It keeps its title, posts WM_COMMAND with the
        // button id as that button's press, and stops the walk; until the box is up, ticks find
        // nothing.
        EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM) -> BOOL {
            wchar_t name[16]{};
            GetClassNameW(hwnd, name, 16);
            if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
            wchar_t title[64]{};
            GetWindowTextW(hwnd, title, 64);
            title_ = title;
            PostMessageW(hwnd, WM_COMMAND, static_cast<WPARAM>(button_), 0);
            return FALSE;
        }, 0);
    }
    static inline int button_ = 0;
    static inline std::wstring title_;
    UINT_PTR timer_ = 0;
};

TEST_F(ToolkitTest, MessageBoxAnswersAsTheProgramCountsThem) {
    toolkit->load_start_window(MainWindow);
    struct Case {
        int style;
        int button;
        int answer;
    };
    // Each case pairs a style and the Win32 button pressed with the program's own answer value
    // message_box must return. The title check shows the third argument becomes the caption.
    for (auto c : {Case{kStyleYesNoQuestion, IDYES, kAnswerYes},
                   Case{kStyleYesNoQuestion, IDNO, kAnswerNo}, Case{kStyleOk, IDOK, kAnswerOk}}) {
        MessageBoxAnswer answer(c.button);
        EXPECT_EQ(toolkit->message_box("你确定退出本程序吗？", c.style, "退出确认"), c.answer)
            << "style " << c.style << " button " << c.button;
        EXPECT_EQ(MessageBoxAnswer::title(), L"退出确认");
    }
    toolkit->destroy_window(MainWindow);
    pump();
}

TEST_F(ToolkitTest, PopupMenuChoiceRaisesTheItemsClick) {
    open_main();
    // The menu's own loop reads the keyboard from this thread's queue.
    PostMessageW(h(MainWindow), WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(h(MainWindow), WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(h(MainWindow), WM_KEYDOWN, VK_RETURN, 1);
    // popup_menu blocks in the menu's loop, so the keys are queued first. The timer ends the menu
    // after 5 seconds if they never choose an item, so the test cannot hang.
    UINT_PTR safety = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    toolkit->popup_menu(MainWindow, 菜单);
    KillTimer(nullptr, safety);
    pump();
    // Down twice passes the separator: the second item is 退出程序.
    EXPECT_EQ(of_kind(K::clicked), (std::vector<RecordedEvent>{{退出程序, K::clicked, {}}}));
}

TEST_F(ToolkitTest, WritesFromAnotherThreadLandInOrderOnTheGuiThread) {
    open_main();
    auto worker = std::async(std::launch::async, [this] {
        toolkit->append_text(编辑框_代码转换, "a");
        toolkit->set_checked(置顶, 1);
        toolkit->append_text(编辑框_代码转换, "b");
        toolkit->set_always_on_top(MainWindow, 1);
        toolkit->set_checked(置顶, 0);
        // A write to a control absent from the layout must be dropped without stopping the writes
        // queued after it.
        toolkit->set_checked(开机自动运行, 1);   // not in this layout: ignored
        toolkit->append_text(编辑框_代码转换, "c");
    });
    // The GUI thread is not pumping: a write applied from the worker itself
    // (or a message sent and waited for) would show here or block it.
    bool finished_alone = worker.wait_for(10s) == std::future_status::ready;
    EXPECT_TRUE(finished_alone) << "the worker waited for the GUI thread";
    while (worker.wait_for(10ms) != std::future_status::ready) pump();
    if (!finished_alone) return;
    // Nothing has landed before the GUI thread pumps.
    EXPECT_EQ(toolkit->text(编辑框_代码转换), "");
    EXPECT_EQ(toolkit->always_on_top(MainWindow), 0);

    // One pump applies every write in order: the three appends give "abc", and 置顶 ends at 0
    // because its second write came later.
    pump();
    EXPECT_EQ(toolkit->text(编辑框_代码转换), "abc");
    EXPECT_EQ(toolkit->checked(置顶), 0);
    EXPECT_EQ(toolkit->always_on_top(MainWindow), 1);
}

TEST_F(ToolkitTest, ReadsFromAnotherThreadSeeThatThreadsEarlierWrites) {
    open_main();
    auto worker = std::async(std::launch::async, [this] {
        toolkit->set_checked(置顶, 1);
        toolkit->set_tag(标签_热键, "12");
        return std::make_pair(toolkit->checked(置顶), toolkit->tag(标签_热键));
    });
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // The test pumps while the worker runs, so reads served through the GUI thread can complete.
    // The reads must reflect the worker's earlier writes, applied before them.
    while (worker.wait_for(10ms) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline)
        pump();
    ASSERT_EQ(worker.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(worker.get(), std::make_pair(1, std::string("12")));
}

}  // namespace
}  // namespace sorvane::win32::testing
