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

// The general scaling's fixed point: weights of kResampleWeightBits fraction bits that sum
// to exactly one, kResampleMidBits kept between the horizontal and the vertical pass.
inline constexpr int kResampleWeightBits = 14;
inline constexpr int kResampleMidBits = 7;

// One axis of a scaling as the row kernels take it: output o is the sum over k < count of
// weights[o count + k] (never negative) times source pixel first[o] + k, which lies in
// [0, sourceLength). `pairs` holds the same weights two by two for the wide forms: its
// plane p (`outputs` values from pairs + p outputs) has weights 2p and 2p + 1 of each
// output in the low and high 16 bits, a weight past `count` being 0. `pairsByEight` has
// them as the widest form takes them: for each plane, for each eight outputs from a multiple
// of eight, the pairs of outputs 0, 2, 4, 6 and then of 1, 3, 5, 7, each four times (four
// values an output; outputs short of a whole eight at the end are zero there).
//
// Two shapes of reduction by about half have byte forms, where 16-bit lanes hold the sums
// exactly; both are set only where the outputs' first taps (of every whole four) step by
// two source pixels. `byteQuads` (three taps, a reduction of an odd length to less than half: each
// weight below 2^13, and the first and third of an output together at most 2^13 + 63):
// for every four outputs from a multiple of four, 128 bytes, the signed bytes that
// pmaddubsw takes, weights split as 64 high + low; for output j of the four and channel c,
// bytes 8 j + 2 c and 8 j + 2 c + 1 of the first 32 are the high parts of taps 0 and 2, of
// the next 32 tap 1's and 0, then the same with the low parts. `halvesExactly`: two taps
// of 2^13 each, an exact halving, (a + b) 64.
struct AxisTaps
{
    const int* first = nullptr;
    const int32_t* weights = nullptr;
    const int32_t* pairs = nullptr;
    const int32_t* pairsByEight = nullptr;
    const int8_t* byteQuads = nullptr;
    bool halvesExactly = false;
    int outputs = 0;
    int count = 1;
    int sourceLength = 0;
};

// A row of bytes to `taps.outputs` pixels of 16-bit channels with kResampleMidBits fraction
// bits, rounded.
void resampleRow(const uint8_t* src, const AxisTaps& taps, uint16_t* out);

// Two rows the same way, as two calls of resampleRow would (the wide forms read the weights
// once for both).
void resampleRows(const uint8_t* first, const uint8_t* second, const AxisTaps& taps, uint16_t* firstOut,
                  uint16_t* secondOut);

// `channels` (a multiple of 4) bytes, each the weighted sum of the same channel of
// rows[0 .. count) by weights[0 .. count), rounded.
void combineRows(const uint16_t* const* rows, const int32_t* weights, int count, int channels, uint8_t* out);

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
// resizes without making any picture between them. `rowsStay`: each row's pointer lasts
// until the source is gone (a bitmap's rows), not just until the next row is asked for.
RowSource stretchedRows(const std::shared_ptr<const StretchPlan>& plan, RowSource sourceRows, bool rowsStay = false);

// The general scaling of BMP_StretchDraw into dest's own pixels, from a picture of
// `sourceSize` given row by row (rows are asked for in increasing order within a band).
void stretchFromRowsInto(Bitmap& dest, QSize sourceSize, const RowSourceFactory& makeRows,
                         PixelThreads threads, bool rowsStay = false);

}  // namespace kv::pixels
