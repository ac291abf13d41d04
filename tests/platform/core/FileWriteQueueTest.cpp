#include "platform/core/FileWriteQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(FileWriteQueue, RunsJobsInOrderAndWaitSeesWhatTheyDid)
{
    auto order = std::make_shared<std::vector<int>>();
    {
        FileWriteQueue queue;
        for (int i = 0; i < 50; ++i)
            queue.Run([order, i] { order->push_back(i); });
        queue.Wait();
        ASSERT_EQ(order->size(), 50u);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ((*order)[static_cast<std::size_t>(i)], i);
        queue.EndFrame();  // nothing queued: returns at once
        queue.Run([order] { order->push_back(50); });
    }  // the queue runs what is left before it goes
    EXPECT_EQ(order->size(), 51u);
}

} // namespace
