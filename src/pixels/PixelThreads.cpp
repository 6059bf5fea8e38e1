#include "pixels/PixelThreads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// Below this much work per thread, a thread costs more to start than it saves.
constexpr qint64 kMinCostPerThread = 256 * 1024;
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
    // A band that fails (out of memory for its buffers) must not end the process from a
    // worker thread: its exception is carried back to the caller.
    std::exception_ptr failure;
    std::mutex failureLock;
    auto guarded = [&](int first, int end) {
        try {
            work(first, end);
        } catch (...) {
            std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(size_t(n - 1));
    auto bandStart = [&](qint64 i) { return int(items * i / n); };
    for (qint64 i = 1; i < n; ++i)
        pool.emplace_back(guarded, bandStart(i), bandStart(i + 1));
    guarded(0, bandStart(1));
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}
