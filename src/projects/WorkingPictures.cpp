/*
 * Prepares and stores the pictures the multi-page editors work on. The two bitmap functions leave
 * their input alone and return the changed picture, so an editor can keep its source and apply new
 * steps to that instead of piling them up. The two path functions deal with the file on disk: one
 * replaces it, the other gives a short text that changes with its size or modification time.
 */
#include "projects/WorkingPictures.h"

#include "effects/ImageAdjust.h"
#include "page/ObjectPictures.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/PictureFiles.h"
#include "pixels/Primitives.h"

#include <QFile>

#include <filesystem>

using namespace kv::pixels;
using namespace kv::page;
using namespace kv::effects;

namespace kv::projects {

Bitmap TurnedPicture(const Bitmap& picture, PictureTurn turn)
{
    Bitmap turned = picture;
    switch (turn) {
    case PictureTurn::Clockwise:
        return rotatedQuarterTurns(picture, 1);
    case PictureTurn::Anticlockwise:
        return rotatedQuarterTurns(picture, -1);
    case PictureTurn::FlipHorizontal:
        FlipBitmapHorizontal(turned);
        break;
    case PictureTurn::FlipVertical:
        FlipBitmapVertical(turned);
        break;
    }
    return turned;
}

Bitmap PictureWithSteps(const Bitmap& picture, const Bitmap& mask, int brightnessStep, int contrastStep)
{
    if (picture.isEmpty() || (brightnessStep == 0 && contrastStep == 0))
        return picture;
    ImageAdjustLevels levels;
    levels.brightness = brightnessStep;
    levels.contrast = contrastStep;
    Bitmap alpha = mask;
    // Without a mask of the picture's own size, an opaque picture takes the path that needs none,
    // while one with transparency gets a mask made from its alpha.
    if (alpha.size() != picture.size()) {
        if (!HasTransparency(picture.image()))
            return AdjustedOpaquePicture(picture, levels, picture.width());
        alpha = Bitmap(picture.width(), picture.height(), 0xFFFFFFFF);
        MaskFromAlpha(alpha, picture);
    }
    return AdjustedPicture(picture, alpha, levels, picture.width());
}

QString WorkingPictureStamp(const QString& path)
{
    // The overloads taking an error code report a failure instead of throwing, so a missing file
    // ends in an empty stamp.
    std::error_code error;
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return QString();
    const auto time = std::filesystem::last_write_time(file, error);
    if (error)
        return QString();
    return QString::number(size) + u'/' + QString::number(qint64(time.time_since_epoch().count()));
}

bool ReplaceWorkingPicture(const QString& path, const Bitmap& picture, PixelThreads threads)
{
    if (picture.isEmpty() || path.isEmpty())
        return false;
    const QString fresh = path + QStringLiteral(".new");
    if (!WriteWorkingPng(picture.toImage(), fresh, threads)) {
        QFile::remove(fresh);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old picture has to be gone before
    // the finished one takes its name.
    QFile::remove(path);
    if (!QFile::rename(fresh, path)) {
        QFile::remove(fresh);
        return false;
    }
    return true;
}

}  // namespace kv::projects
