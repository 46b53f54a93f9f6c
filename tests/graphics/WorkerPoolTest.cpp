// The worker threads: bands that cover every item once, failures passed back,
// bands within bands, and the one-thread and small-picture cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/WorkerPool.h"

namespace {

// Sets the threads in use for one test and gives the setting back after it.
class ThreadsInUseFor {
public:
    explicit ThreadsInUseFor(int threads) { SetThreadsInUse(threads); }
    ThreadsInUseFor(const ThreadsInUseFor&) = delete;
    ThreadsInUseFor& operator=(const ThreadsInUseFor&) = delete;
    ~ThreadsInUseFor() { SetThreadsInUse(before_); }

private:
    // Read by its initializer before the constructor's body runs, so it holds the setting from
    // before SetThreadsInUse.
    const int before_ = ThreadsInUse();
};

// The bands a run was given, in order of their first item.
std::vector<std::pair<int, int>> BandsOf(int count, int bands)
{
    std::mutex mutex;
    std::vector<std::pair<int, int>> ranges;
    RunInBands(count, bands, [&](int first, int last) {
        const std::lock_guard lock(mutex);
        ranges.emplace_back(first, last);
    });
    // Bands may finish in any order. Pairs compare by first and then by last, so an empty band (0,
    // 0) comes before (0, 1) and the chain of ends and starts still holds.
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

TEST(WorkerPoolTest, BandsCoverEveryItemOnceInNearlyEqualParts)
{
    // With fewer items than bands some bands are empty, yet each is still called: 1 item in 3
    // bands gives three ranges.
    for (int count : {0, 1, 7, 16, 17, 40, 1000, 1001}) {
        for (int bands : {1, 2, 3, 5, 16, 17, 40}) {
            const auto ranges = BandsOf(count, bands);
            ASSERT_EQ(ranges.size(), static_cast<std::size_t>(bands)) << count << " in " << bands;
            int next = 0;
            for (const auto& [first, last] : ranges) {
                EXPECT_EQ(first, next) << count << " in " << bands;
                // For 17 items in 5 bands, 17 / 5 is 3, so each band has 3 or 4 items.
                EXPECT_LE(last - first, count / bands + 1);
                EXPECT_GE(last - first, count / bands);
                next = last;
            }
            EXPECT_EQ(next, count) << count << " in " << bands;
        }
    }
}

TEST(WorkerPoolTest, FirstFailureIsRethrownOnceNoBandIsRunning)
{
    std::atomic<int> running{0};
    // Starts at -1 so that the last check fails too if the catch block is never reached.
    std::atomic<int> runningAtTheEnd{-1};
    try {
        RunInBands(64, 64, [&](int band, int) {
            ++running;
            // The pause makes it likely that other bands are still running when one throws.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            --running;
            // With 64 items in 64 bands each band's first item is its own number, so 13 bands
            // throw (3, 8, up to 63) and one exception must come out. The count drops before the
            // throw, so a failed band is not taken for a running one.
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
    RunInBands(16, 16, [&](int, int) { ++runs; });
    EXPECT_EQ(runs, 16);
}

TEST(WorkerPoolTest, ABandMayRunBandsOfItsOwn)
{
    std::atomic<int> runs{0};
    // The inner runs start while the outer bands hold their threads, so a run that waited for a
    // free thread could hang here.
    RunInBands(8, 8, [&](int, int) { RunInBands(8, 8, [&](int, int) { ++runs; }); });
    EXPECT_EQ(runs, 64);
}

TEST(WorkerPoolTest, OneThreadInUseRunsEveryBandOnTheCallingThread)
{
    const ThreadsInUseFor oneThread(1);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    RunInBands(16, 16, [&](int, int) { elsewhere += std::this_thread::get_id() != caller; });
    EXPECT_EQ(elsewhere, 0);
}

struct RowBandCase {
    int threads, rows;
    std::int64_t bytesPerRow;
    int bands;
};

TEST(WorkerPoolTest, RowsRunInABandForEachThreadButNoneUnderAMegabyte)
{
    constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;
    // The third case has 3146 bytes a row, 3,146,000 in all against 3,145,728 for three megabytes,
    // so three bands fit. The second has 1,000,000 bytes, less than 1,048,576.
    const RowBandCase cases[] = {
        {8, 1 << 20, kMegabyte, 8},          // worth any number: one band a thread
        {8, 1000, 1000, 1},                  // under a megabyte: the calling thread alone
        {8, 1000, 3 * kMegabyte / 1000 + 1, 3},  // just over three megabytes
        {8, 5, kMegabyte, 5},                // no more bands than rows
        {8, 0, kMegabyte, 0},                // no rows, no band
        {1, 1 << 20, kMegabyte, 1},
    };
    for (const RowBandCase& c : cases) {
        const ThreadsInUseFor threads(c.threads);
        std::atomic<int> bands{0};
        std::atomic<int> rows{0};
        ForEachBandOfRows(c.rows, c.bytesPerRow, [&](int first, int last) {
            ++bands;
            rows += last - first;
        });
        EXPECT_EQ(bands, c.bands) << c.rows << " rows of " << c.bytesPerRow << " bytes on " << c.threads;
        EXPECT_EQ(rows, c.rows);
    }
}

}  // namespace
