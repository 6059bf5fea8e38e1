#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QString>

namespace kv::projects {

// What the picture editors of the multi-page projects (the slideshow editor, the holder
// picture editor) do alike to a working picture: turn or mirror it, show it with pending
// brightness and contrast steps, and write it back in place.

enum class PictureTurn { Clockwise, Anticlockwise, FlipHorizontal, FlipVertical };

// "Rotate 90 deg. CW" / "CCW", "Flip H", "Flip V".
pixels::Bitmap TurnedPicture(const pixels::Bitmap& picture, PictureTurn turn);

// The picture with brightness (2 x step percent) and contrast steps (-10..10) applied;
// `mask` is its alpha as grey (an empty or mis-sized mask is made from the picture), so
// that transparent parts stay transparent. Both steps 0 give the picture itself.
pixels::Bitmap PictureWithSteps(const pixels::Bitmap& picture, const pixels::Bitmap& mask,
                                int brightnessStep, int contrastStep);

// What identifies one version of a picture file (its size and modification time, to the
// nanosecond); empty when the file is missing. A picture kept in memory with the stamp of
// the file it was read from or written to stands for that file while the stamp holds.
QString WorkingPictureStamp(const QString& path);

// Writes `picture` over the working picture at `path`: the new file is complete beside the
// old one before it replaces it, so a failed write leaves the old picture as it was.
bool ReplaceWorkingPicture(const QString& path, const pixels::Bitmap& picture, pixels::PixelThreads threads = {});

}  // namespace kv::projects
