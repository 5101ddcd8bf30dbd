// The notification icon against a taskbar that is not ready: the toolkit
// keeps trying until the icon is in, then stops.
#include <algorithm>
#include <thread>

#include "toolkit_fixture.h"

namespace sorvane::win32::testing {
namespace {

using enum ControlId;
using K = EventKind;

constexpr UINT kRetryMs = 30;

// How the taskbar answers one add.
enum class Answer {
    refuse,          // not ready: no icon
    late,            // timed out: the add fails, yet the icon lands
    take,
};

// A notification area that answers adds from a script (every add after the
// script is taken) and keeps what was asked of it.
struct FakeTaskbar {
    std::vector<Answer> adds;
    std::vector<DWORD> calls;        // NIM_ codes in call order
    std::vector<DWORD> call_times;   // GetTickCount at each call
    bool has_icon = false;
    NOTIFYICONDATAW icon{};          // as last added or modified
    UINT version = 0;

    BOOL notify(DWORD message, const NOTIFYICONDATAW& data) {
        calls.push_back(message);
        call_times.push_back(GetTickCount());
        switch (message) {
        case NIM_ADD: {
            if (has_icon) return FALSE;   // the same owner and id twice
            Answer answer = Answer::take;
            if (!adds.empty()) {
                answer = adds.front();
                adds.erase(adds.begin());
            }
            if (answer == Answer::refuse) return FALSE;
            has_icon = true;
            icon = data;
            return answer == Answer::take;
        }
        case NIM_MODIFY:
            if (has_icon) icon = data;
            return has_icon;
        case NIM_SETVERSION:
            if (has_icon) version = data.uVersion;
            return has_icon;
        case NIM_DELETE: {
            bool had = has_icon;
            has_icon = false;
            return had;
        }
        default:
            return FALSE;
        }
    }
};

class TrayTest : public ToolkitTest {
protected:
    // The main window open on a toolkit that talks to the fake taskbar, and
    // the icon asked for from another thread, as the start-up worker does.
    void start(std::vector<Answer> adds) {
        toolkit.reset();
        taskbar = FakeTaskbar{};
        taskbar.adds = std::move(adds);
        toolkit = make_toolkit(
            {[this](DWORD message, NOTIFYICONDATAW* data) { return taskbar.notify(message, *data); },
             kRetryMs});
        open_main();
        set_icon_from_worker();
    }

    void set_icon_from_worker() {
        std::thread worker([this, icon = toolkit->icon(MainWindow)] {
            toolkit->set_tray_icon(MainWindow, icon, "KelmoSorvane");
        });
        worker.join();
        pump();
    }

    // Messages handled, timers included, until the condition holds or the time is up.
    template <typename Condition>
    bool pump_until(Condition done, DWORD ms = 5000) {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > ms) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_TIMER && message.hwnd && message.hwnd == h(MainWindow))
                    ++ticks;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        return true;
    }

    // Time enough for many ticks of a timer that should not be running.
    void pump_a_while() { pump_until([] { return false; }, 12 * kRetryMs); }

    size_t count(DWORD message) const {
        return static_cast<size_t>(std::count(taskbar.calls.begin(), taskbar.calls.end(), message));
    }

    FakeTaskbar taskbar;
    int ticks = 0;   // timer messages the main window got
};

struct RetryCase {
    const char* name;
    std::vector<Answer> adds;
    std::vector<DWORD> calls;   // every call until the icon is in, and none after
};

TEST_F(TrayTest, AddThatFailsIsRetriedOnATimerUntilTheIconIsIn) {
    const RetryCase cases[] = {
        {"taken at once", {Answer::take}, {NIM_ADD, NIM_SETVERSION}},
        // Each tick first asks whether an earlier add landed after all.
        {"refused three times",
         {Answer::refuse, Answer::refuse, Answer::refuse},
         {NIM_ADD, NIM_MODIFY, NIM_ADD, NIM_MODIFY, NIM_ADD, NIM_MODIFY, NIM_ADD, NIM_SETVERSION}},
        {"timed out but taken", {Answer::late}, {NIM_ADD, NIM_MODIFY, NIM_SETVERSION}},
        {"refused, then timed out but taken",
         {Answer::refuse, Answer::late},
         {NIM_ADD, NIM_MODIFY, NIM_ADD, NIM_MODIFY, NIM_SETVERSION}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.adds);
        ASSERT_TRUE(pump_until([&] { return taskbar.version != 0; })) << "the icon never got in";
        const size_t in_at = taskbar.calls.size();
        ticks = 0;
        pump_a_while();
        EXPECT_EQ(taskbar.calls, c.calls) << "retries go on after the icon is in";
        EXPECT_EQ(ticks, 0) << "the timer still runs";
        EXPECT_EQ(taskbar.version, static_cast<UINT>(NOTIFYICON_VERSION_4));
        // One try per tick, not all at once.
        const size_t retries = count(NIM_MODIFY);
        EXPECT_GE(taskbar.call_times[in_at - 1] - taskbar.call_times[0],
                  retries * kRetryMs * 3 / 4);

        // The icon's clicks reach the window it names.
        events.clear();
        SendMessageW(taskbar.icon.hWnd, taskbar.icon.uCallbackMessage, 0,
                     MAKELPARAM(NIN_SELECT, taskbar.icon.uID));
        EXPECT_EQ(of_kind(K::tray_event),
                  (std::vector<RecordedEvent>{{MainWindow, K::tray_event, {2, 0, 0}}}));

        // A new image or tip for an icon that is in: one modify.
        taskbar.calls.clear();
        set_icon_from_worker();
        EXPECT_EQ(taskbar.calls, std::vector<DWORD>{NIM_MODIFY});
    }
}

TEST_F(TrayTest, RestartedTaskbarThatRefusesTheAddGetsItFromTheTimer) {
    start({Answer::take, Answer::refuse, Answer::refuse});
    ASSERT_TRUE(taskbar.has_icon);

    // Explorer restarted and has lost every icon; its first adds are refused.
    taskbar.has_icon = false;
    taskbar.version = 0;
    taskbar.calls.clear();
    SendMessageW(h(MainWindow), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_EQ(taskbar.calls, std::vector<DWORD>{NIM_ADD});

    ASSERT_TRUE(pump_until([&] { return taskbar.version != 0; })) << "the icon never came back";
    ticks = 0;
    pump_a_while();
    EXPECT_EQ(ticks, 0) << "the timer still runs";
    EXPECT_EQ(taskbar.calls, (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_ADD, NIM_MODIFY, NIM_ADD,
                                                 NIM_SETVERSION}));
    SendMessageW(taskbar.icon.hWnd, taskbar.icon.uCallbackMessage, 0,
                 MAKELPARAM(WM_CONTEXTMENU, taskbar.icon.uID));
    EXPECT_EQ(of_kind(K::tray_event),
              (std::vector<RecordedEvent>{{MainWindow, K::tray_event, {3, 0, 0}}}));
}

TEST_F(TrayTest, DestroyedWindowStopsTrying) {
    start(std::vector<Answer>(1000, Answer::refuse));
    ASSERT_TRUE(pump_until([&] { return count(NIM_ADD) >= 3; }));
    toolkit->destroy_window(MainWindow);
    pump();
    const auto calls = taskbar.calls;
    EXPECT_EQ(calls.back(), static_cast<DWORD>(NIM_DELETE));   // a late add leaves no ghost
    pump_a_while();
    EXPECT_EQ(taskbar.calls, calls);
}

}  // namespace
}  // namespace sorvane::win32::testing
