#pragma once

class QPainter;
class QRectF;

// The eight square grips of a frame, at its corners and the middles of its sides: `side`
// pixels square, white with a dark outline. Every frame the user can drag shows the same.
void DrawFrameGrips(QPainter& painter, const QRectF& frame, double side);
