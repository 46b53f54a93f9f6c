#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/graphics/WorkerPool.h"

namespace {

TEST(WorkerPoolTest, RunsEveryBandOnceForAnyNumberOfBands)
{
    for (int bands = 0; bands <= 40; ++bands) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
        RunBands(bands, [&](int band) { runs[static_cast<std::size_t>(band)]++; });
        for (int band = 0; band < bands; ++band)
            EXPECT_EQ(runs[static_cast<std::size_t>(band)], 1) << band << " of " << bands;
    }
}

TEST(WorkerPoolTest, BandsCoverEveryItemOnceInNearlyEqualParts)
{
    for (int count : {0, 1, 7, 16, 17, 1000, 1001}) {
        for (int bands = 1; bands <= 16; ++bands) {
            int next = 0;
            for (int band = 0; band < bands; ++band) {
                const BandRange range = BandOf(count, bands, band);
                EXPECT_EQ(range.first, next);
                EXPECT_LE(range.last - range.first, count / bands + 1);
                EXPECT_GE(range.last - range.first, count / bands);
                next = range.last;
            }
            EXPECT_EQ(next, count) << count << " in " << bands;
        }
    }
}

TEST(WorkerPoolTest, FirstFailureIsRethrownOnceNoBandIsRunning)
{
    std::atomic<int> running{0};
    std::atomic<int> runningAtTheEnd{-1};
    try {
        RunBands(64, [&](int band) {
            ++running;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            --running;
            if (band % 5 == 3)
                throw std::runtime_error("band failed");
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        runningAtTheEnd = running.load();
        EXPECT_STREQ(error.what(), "band failed");
    }
    EXPECT_EQ(runningAtTheEnd, 0);

    // The pool works on after a failure.
    std::atomic<int> runs{0};
    RunBands(16, [&](int) { ++runs; });
    EXPECT_EQ(runs, 16);
}

TEST(WorkerPoolTest, ABandMayRunBandsOfItsOwn)
{
    std::atomic<int> runs{0};
    RunBands(8, [&](int) { RunBands(8, [&](int) { ++runs; }); });
    EXPECT_EQ(runs, 64);
}

TEST(WorkerPoolTest, OneThreadInUseRunsEveryBandOnTheCallingThread)
{
    const int threads = ThreadsInUse();
    SetThreadsInUse(1);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    RunBands(16, [&](int) { elsewhere += std::this_thread::get_id() != caller; });
    SetThreadsInUse(threads);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(BandsFor(std::int64_t{1} << 40), threads);
}

}  // namespace
