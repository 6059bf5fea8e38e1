#include "pixels/PixelThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kv::pixels {

namespace {
// Below this much work per thread, handing a band to another thread costs more than it saves.
constexpr qint64 kMinCostPerThread = 256 * 1024;
// The work is cut into a few bands per thread, none smaller than this: a helper that the
// machine stops in the middle of a band (another process took its core) holds the call up
// for at most that band, and the caller and the running helpers share out the rest.
constexpr int kBandsPerThread = 4;
constexpr qint64 kMinCostPerBand = 128 * 1024;

// One call's bands, taken one at a time by whichever thread asks next: the caller and the
// helpers that join it.
struct Job
{
    const std::function<void(int, int)>* work = nullptr;
    int items = 0;
    int bands = 0;
    int helpersWanted = 0;
    int helpersJoined = 0;  // guarded by the pool's lock
    std::atomic<int> next{0};

    std::mutex lock;
    std::condition_variable finished;
    int bandsDone = 0;
    std::exception_ptr failure;

    int bandStart(int i) const { return int(qint64(items) * i / bands); }

    // Runs bands until none is left.
    void runBands()
    {
        for (int i = next.fetch_add(1); i < bands; i = next.fetch_add(1)) {
            std::exception_ptr failed;
            // A band that fails (out of memory for its buffers) must not end the process
            // from a helper thread: its exception is carried back to the caller.
            try {
                (*work)(bandStart(i), bandStart(i + 1));
            } catch (...) {
                failed = std::current_exception();
            }
            std::lock_guard guard(lock);
            if (failed && !failure)
                failure = failed;
            if (++bandsDone == bands)
                finished.notify_all();
        }
    }
};

// Helper threads started once and kept for the life of the process. Starting threads for
// every call cost milliseconds on a busy machine (a new thread waits its turn behind
// everything runnable, and the call waits for its slowest band), more than a whole blend
// of a 12-megapixel picture; a waiting thread that is woken is run sooner. The caller
// always works through the bands itself, and a band belongs to a helper only once that
// helper has begun it, so a call never waits for a helper that has not started: the
// bands a helper never reached are the caller's.
class HelperPool
{
public:
    explicit HelperPool(int helpers)
    {
        for (int i = 0; i < helpers; ++i)
            std::thread([this] { serve(); }).detach();
    }

    void run(Job& job, const std::shared_ptr<Job>& shared)
    {
        {
            std::lock_guard guard(mLock);
            mJobs.push_back(shared);
        }
        if (job.helpersWanted == 1)
            mWork.notify_one();
        else
            mWork.notify_all();
        job.runBands();
        {
            // Helpers that have not joined yet find no band left; they must not take it.
            std::lock_guard guard(mLock);
            mJobs.erase(std::remove(mJobs.begin(), mJobs.end(), shared), mJobs.end());
        }
        std::unique_lock wait(job.lock);
        job.finished.wait(wait, [&] { return job.bandsDone == job.bands; });
    }

private:
    void serve()
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock wait(mLock);
                mWork.wait(wait, [&] { return !mJobs.empty(); });
                job = mJobs.front();
                if (++job->helpersJoined >= job->helpersWanted)
                    mJobs.pop_front();
            }
            job->runBands();
        }
    }

    std::mutex mLock;
    std::condition_variable mWork;
    std::deque<std::shared_ptr<Job>> mJobs;
};

HelperPool& helperPool()
{
    // Never destroyed: the helpers wait on it until the process ends.
    static HelperPool* pool = new HelperPool(std::max(1, int(std::thread::hardware_concurrency()) - 1));
    return *pool;
}
}  // namespace

int resolvedThreadCount(PixelThreads threads)
{
    if (threads.count > 0)
        return threads.count;
    return std::max(1u, std::thread::hardware_concurrency());
}

void forEachBand(int items, PixelThreads threads, qint64 costPerItem,
                 const std::function<void(int first, int end)>& work)
{
    if (items <= 0)
        return;
    const qint64 total = qint64(items) * std::max<qint64>(costPerItem, 1);
    qint64 n = std::min<qint64>(resolvedThreadCount(threads), items);
    n = std::min<qint64>(n, std::max<qint64>(1, total / kMinCostPerThread));
    if (n <= 1) {
        work(0, items);
        return;
    }
    // Every operation's result is the same whatever the bands (each band's rows are written
    // from inputs no band writes), so the bands can be as many as balance the work best.
    const qint64 bands = std::clamp<qint64>(std::min<qint64>(n * kBandsPerThread, total / kMinCostPerBand), n, items);
    auto job = std::make_shared<Job>();
    job->work = &work;
    job->items = items;
    job->bands = int(bands);
    job->helpersWanted = int(n - 1);
    helperPool().run(*job, job);
    if (job->failure)
        std::rethrow_exception(job->failure);
}

}  // namespace kv::pixels
