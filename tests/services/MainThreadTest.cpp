// The main-thread queue: calls from many threads arrive complete and in each thread's order;
// calls with a parameter run before those without; a call queued during a pass runs in it.

#include "tests/services/ServicesFixture.h"

#include "services/native/MainThread.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Drains what earlier tests may have left.
void Drain()
{
    MainThread::RunPass();
}

} // namespace

TEST(MainThreadQueue, SixteenThreadsTenThousandCallsEachArriveInOrder)
{
    constexpr int kThreads = 16;
    constexpr int kCalls = 10000;
    Drain();
    std::vector<std::vector<int>> seen(kThreads);  // written on this thread only, by the passes
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen, &running] {
            for (int i = 0; i < kCalls; ++i) {
                // Half the threads use each queue.
                if (t % 2 == 0)
                    MainThread::Call([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
                else
                    MainThread::Call([&seen, t](std::any p) { seen[static_cast<std::size_t>(t)].push_back(std::any_cast<int>(p)); }, i);
            }
            --running;
        });
    }
    while (running > 0)
        MainThread::RunPass();
    for (std::thread& th : threads)
        th.join();
    MainThread::RunPass();
    EXPECT_EQ(MainThread::pendingCount(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        const std::vector<int>& got = seen[static_cast<std::size_t>(t)];
        ASSERT_EQ(got.size(), static_cast<std::size_t>(kCalls)) << "thread " << t;
        for (int i = 0; i < kCalls; ++i)
            ASSERT_EQ(got[static_cast<std::size_t>(i)], i) << "thread " << t;
    }
}

TEST(MainThreadQueue, OnePassRunsParameterCallsFirstAndCallsQueuedDuringIt)
{
    Drain();
    std::string order;
    MainThread::Call([&] {
        order += "f";
        MainThread::Call([&] { order += "g"; });
    });
    MainThread::Call([&](std::any p) { order += std::any_cast<std::string>(p); }, std::string("p"));
    MainThread::Call([&](std::any) { throw std::runtime_error("broken"); }, 0);
    MainThread::Call([&](std::any) { order += "q"; }, 0);
    MainThread::RunPass();
    EXPECT_EQ(order, "pqfg");
    EXPECT_EQ(MainThread::pendingCount(), 0u);
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error, "MainThread: a queued call failed: broken"));
}

TEST_F(BootedGame, ExecutorRunsCallsFromAnotherThreadInOrderWithinAFewFrames)
{
    std::string order;
    std::thread worker([&] {
        for (const char* c : {"a", "b", "c"})
            MainThread::Call([&order, c] { order += c; });
    });
    worker.join();
    EXPECT_EQ(order, "");
    game.RunFrames(2);
    EXPECT_EQ(order, "abc");
}
