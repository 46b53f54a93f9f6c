// The worker pool (WorkerPool.h): its threads, how bands are handed to them
// and waited for, and how a band's exception comes back to the caller.
#include "platform/graphics/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/Cores.h"

namespace {

// Below this many bytes a band costs more to hand to another thread than it
// saves: waking a thread and waiting for it take some microseconds, and a
// core moves about a megabyte in that time.
constexpr std::int64_t kMinBandBytes = std::int64_t{1} << 20;

// Set while a thread runs a band, so that a call from inside a band runs on
// that thread instead of waiting for the pool it is part of.
thread_local bool insideBand = false;

int Cores()
{
    static const int cores = CoresThisProcessMayUse();
    return cores;
}

std::atomic<int> threadsInUse{0};  // 0: every core the process may use

// Band `band` of `bands` covers the items from this one on, up to the start of
// the next band: the bands differ in size by one item at most.
int BandStart(int count, int bands, int band)
{
    return static_cast<int>(std::int64_t{count} * band / bands);
}

using PlainBandWork = void (*)(const void* context, int first, int last);

class WorkerPool {
public:
    static WorkerPool& Shared()
    {
        static WorkerPool pool(Cores() - 1);
        return pool;
    }

    explicit WorkerPool(int workers)
    {
        try {
            workers_.reserve(static_cast<std::size_t>(workers));
            for (int index = 0; index < workers; ++index) {
                auto worker = std::make_unique<Worker>();
                worker->thread = std::thread([this, raw = worker.get()] { Work(*raw); });
                workers_.push_back(std::move(worker));  // reserved: cannot throw
            }
        } catch (...) {
            // The system gave fewer threads than asked: the bands share those it gave.
        }
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    ~WorkerPool()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        for (const auto& worker : workers_)
            worker->wake.release();
        for (const auto& worker : workers_)
            worker->thread.join();
    }

    int Workers() const { return static_cast<int>(workers_.size()); }

    // Only the helpers asked for are woken, so a piece of work in two bands
    // does not stir every core.
    void Run(int count, int bands, PlainBandWork work, const void* context, int helpers)
    {
        const std::lock_guard turn(runMutex_);
        {
            const std::lock_guard lock(mutex_);
            job_ = {work, context, count, bands};
            next_ = 0;
            finished_ = 0;
        }
        for (int index = 0; index < helpers; ++index)
            workers_[static_cast<std::size_t>(index)]->wake.release();
        TakeBands();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_ == job_.bands; });
        job_ = {};
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
    }

private:
    struct Job {
        PlainBandWork work = nullptr;
        const void* context = nullptr;
        int count = 0;
        int bands = 0;
    };

    struct Worker {
        // Counts, since a worker may be woken again before it has woken: the
        // second time it finds no band left.
        std::counting_semaphore<> wake{0};
        std::thread thread;
    };

    void Work(Worker& worker)
    {
        for (;;) {
            worker.wake.acquire();
            {
                const std::lock_guard lock(mutex_);
                if (stopping_)
                    return;
            }
            TakeBands();
        }
    }

    // Runs bands until none is left. After a band has failed, the bands not
    // yet started are counted as done without running.
    void TakeBands()
    {
        insideBand = true;
        for (;;) {
            Job job;
            int band = 0;
            bool skip = false;
            {
                const std::lock_guard lock(mutex_);
                if (next_ >= job_.bands)
                    break;
                job = job_;
                band = next_++;
                skip = error_ != nullptr;
            }
            if (!skip) {
                try {
                    job.work(job.context, BandStart(job.count, job.bands, band),
                             BandStart(job.count, job.bands, band + 1));
                } catch (...) {
                    const std::lock_guard lock(mutex_);
                    if (!error_)
                        error_ = std::current_exception();
                }
            }
            const std::lock_guard lock(mutex_);
            if (++finished_ == job_.bands)
                done_.notify_one();
        }
        insideBand = false;
    }

    std::mutex runMutex_;  // one call at a time
    std::mutex mutex_;     // everything below
    std::condition_variable done_;
    Job job_;
    int next_ = 0;
    int finished_ = 0;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace

void RunInBands(int count, int bands, PlainBandWork work, const void* context)
{
    const int threads = std::min(bands, ThreadsInUse());
    if (threads <= 1 || insideBand) {
        for (int band = 0; band < bands; ++band)
            work(context, BandStart(count, bands, band), BandStart(count, bands, band + 1));
        return;
    }
    WorkerPool& pool = WorkerPool::Shared();
    pool.Run(count, bands, work, context, std::min(threads - 1, pool.Workers()));
}

void ForEachBandOfRows(int rows, std::int64_t bytesPerRow, PlainBandWork work, const void* context)
{
    const auto worth = std::clamp<std::int64_t>(rows * bytesPerRow / kMinBandBytes, 1, ThreadsInUse());
    RunInBands(rows, static_cast<int>(std::min<std::int64_t>(rows, worth)), work, context);
}

int ThreadsInUse()
{
    const int set = threadsInUse.load(std::memory_order_relaxed);
    return set > 0 ? set : Cores();
}

void SetThreadsInUse(int threads)
{
    threadsInUse.store(std::max(1, threads), std::memory_order_relaxed);
}
