#pragma once

// Row kernels shared by the scaler (BMP_StretchDraw.cpp) and the smooth resize.

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

namespace kv::pixels {

// dw pixels, each the rounded mean (a + b + c + d + 2) >> 2 of the 2 x 2 block below it in
// rows r0 and r1 (each at least 2 dw pixels long).
void halveRow(const uint8_t* r0, const uint8_t* r1, uint8_t* out, int dw);

// Row y of a picture that may be made on demand; the pointer stays valid until the next
// call. Each band of a threaded job makes its own from the factory, so that the rows it
// computes go to buffers of its own.
using RowSource = std::function<const uint8_t*(int y)>;
using RowSourceFactory = std::function<RowSource()>;

// The weights of one scaling from `sourceSize` to `size`, made once and shared by the bands
// of a job; `halving` lets exactly half the size take the direct 2 x 2 mean.
struct StretchPlan;
std::shared_ptr<const StretchPlan> PlanStretch(QSize sourceSize, QSize size, bool halving = true);

// Rows of the picture given by `sourceRows` as BMP_StretchDraw scales it by `plan` (the
// same bytes), each made when it is asked for, in increasing order, from the source rows it
// needs, which are asked for in increasing order too. Chained, they give a cascade of
// resizes without making any picture between them.
RowSource stretchedRows(const std::shared_ptr<const StretchPlan>& plan, RowSource sourceRows);

// The general scaling of BMP_StretchDraw into dest's own pixels, from a picture of
// `sourceSize` given row by row (rows are asked for in increasing order within a band).
void stretchFromRowsInto(Bitmap& dest, QSize sourceSize, const RowSourceFactory& makeRows,
                         PixelThreads threads);

}  // namespace kv::pixels
