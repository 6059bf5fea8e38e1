#pragma once

#include "render/pixels/Bitmap.h"

#include <QPointF>
#include <QSize>

#include <array>

struct AppContext;

// The eraser: a soft round brush painted over the selected picture as shown on the page.
// What is erased lives in a mask of its own (white keeps, black erases), so the picture's
// own transparency is never touched where nothing was painted; up to four strokes can be
// undone, and Apply multiplies the object's picture by the mask stretched to its size.

inline constexpr int kEraserUndoLevels = 4;
inline constexpr const char* kSoftBrushFile = "SoftBrush.jpg";
inline constexpr const char* kApplyEraserQuestion = "Apply Eraser?";

struct EraserSession
{
    Bitmap picture;  // the object's picture at the display's size
    Bitmap mask;     // the display's size, white where nothing is erased
    Bitmap brush;    // its red byte is the strength: 0 erases fully
    std::array<Bitmap, kEraserUndoLevels> undoMasks;  // the mask after each kept stroke
    int undoCount = 0;
    bool brushDown = false;
};

// The brush of size 1..10 cut from the brush picture: each side truncated to size / 10 of
// the picture's, at least 1.
QSize EraserBrushSize(QSize brushPicture, int size);
Bitmap ScaledEraserBrush(const Bitmap& brushPicture, int size);

// A session over `objectPicture` shown at `display` (each side truncated, at least 1).
EraserSession StartEraser(const Bitmap& objectPicture, QSizeF display, const Bitmap& brush);
// One stamp of the brush centred on `at` (display pixels) while the button is held.
void EraserStamp(EraserSession& session, QPointF at);
// The button went up: the mask is kept as a new undo level (the oldest dropped past four).
void EraserStrokeEnd(EraserSession& session);
// Goes back one kept stroke; false when there is none.
bool EraserUndo(EraserSession& session);
// What the display shows: the picture times the mask.
Bitmap EraserView(const EraserSession& session);
// Multiplies object i's picture by the session's mask stretched to its size and stores it
// as the object's new version. Nothing happens without a kept stroke. false when nothing
// was stored.
bool ApplyEraserMask(AppContext& app, int i, const EraserSession& session);
