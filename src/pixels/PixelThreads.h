#pragma once

#include <QtGlobal>

#include <functional>

namespace kv::pixels {

// How many threads one pixel operation may use: 0 means one per core, 1 forces the
// calling thread alone. Every operation gives byte-identical results for any count: the
// work is split into fixed bands, each written by one thread from inputs no thread writes.
struct PixelThreads
{
    int count = 0;
};

inline constexpr PixelThreads kOneThread{1};

// The number of threads that `threads` stands for on this machine (at least 1).
int resolvedThreadCount(PixelThreads threads);

// Calls work(first, end) for consecutive bands that cover [0, items) exactly once, on up to
// the resolved number of threads, and returns when all are done. `costPerItem` (roughly
// the bytes touched per item) keeps small jobs on the calling thread, where starting
// threads would cost more than it saves.
void forEachBand(int items, PixelThreads threads, qint64 costPerItem,
                 const std::function<void(int first, int end)>& work);

}  // namespace kv::pixels
