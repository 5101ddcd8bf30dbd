/*
 * Checks that start_thread runs its routine exactly once and on a thread other than the caller's.
 * The routine first waits on a manual-reset event, which the caller sets only after start_thread
 * has returned.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "platform/win32/services.h"

namespace sorvane::win32 {
namespace {

TEST(Win32Threads, RunsTheRoutineOnceOnAnotherThreadWithoutWaitingForIt) {
    Win32Threads threads;
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::promise<DWORD> ran_on;
    std::atomic<int> runs{0};
    threads.start_thread([&] {
        // Holds until the caller has its control back: start_thread must not wait.
        WaitForSingleObject(go, 10000);
        ++runs;
        ran_on.set_value(GetCurrentThreadId());
    });
    SetEvent(go);
    auto result = ran_on.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(result.get(), GetCurrentThreadId());
    // Leaves time for any second run to land before the count is read.
    Sleep(100);
    EXPECT_EQ(runs.load(), 1);
    CloseHandle(go);
}

}  // namespace
}  // namespace sorvane::win32
