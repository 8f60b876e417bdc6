#include "art/sharedjobs.h"

#include <array>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace trinka {
namespace {

constexpr int Jobs = 64;
using Counts = std::array<std::atomic<int>, Jobs>;

TEST(SharedJobs, FinishLeavesEveryJobDoneExactlyOnce) {
    // Finished at once, after the helper had time, and from two threads at the same moment.
    for (const int variant : {0, 1, 2}) {
        Counts runs{};
        SharedJobs jobs(Jobs, [&](int job) { ++runs[static_cast<std::size_t>(job)]; });
        if (variant == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (variant == 2) {
            std::thread other([&] { jobs.Finish(); });
            jobs.Finish();
            other.join();
        } else {
            jobs.Finish();
        }
        for (int job = 0; job < Jobs; ++job)
            EXPECT_EQ(runs[static_cast<std::size_t>(job)], 1) << "variant " << variant << " job " << job;
    }
}

TEST(SharedJobs, NoJobRunsOnceTheyAreGone) {
    // Left unfinished (the window closed mid start-up): what was taken completes, nothing more starts.
    Counts runs{};
    std::atomic<int> afterwards{0};
    std::atomic<bool> gone{false};
    {
        SharedJobs jobs(Jobs, [&](int job) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++runs[static_cast<std::size_t>(job)];
            if (gone) ++afterwards;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    gone = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(afterwards, 0);
    for (int job = 0; job < Jobs; ++job)
        EXPECT_LE(runs[static_cast<std::size_t>(job)], 1) << job;
}

TEST(SharedJobs, FinishDoesNotWaitForAHelperBusyElsewhere) {
    // The helper is held inside its first job; the finishing thread does all the others meanwhile
    // and then waits only for that one.
    std::atomic<bool> release{false};
    std::atomic<int> firstTaker{-1};
    Counts runs{};
    SharedJobs jobs(Jobs, [&](int job) {
        if (job == 0) {
            firstTaker = 1;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++runs[static_cast<std::size_t>(job)];
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (firstTaker < 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(firstTaker, 1) << "the helper never started";
    std::thread finisher([&] { jobs.Finish(); });
    // Everything but the held job gets done without the helper.
    const auto othersDone = [&] {
        for (int job = 1; job < Jobs; ++job)
            if (runs[static_cast<std::size_t>(job)] != 1) return false;
        return true;
    };
    while (!othersDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(othersDone());
    EXPECT_EQ(runs[0], 0);
    release = true;
    finisher.join();
    EXPECT_EQ(runs[0], 1);
}

} // namespace
} // namespace trinka
