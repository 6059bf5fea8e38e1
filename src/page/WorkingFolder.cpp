/*
 * Builds the paths and names of a page's picture files. The constructor settles the folder's form
 * once, so filePath can join by plain concatenation after refusing what base::IsBareName refuses.
 * The name functions only format a number into a bare name and touch no disk.
 */
#include "page/WorkingFolder.h"

#include "base/FolderOps.h"

#include <QDir>

using namespace kv::base;

namespace kv::page {

WorkingFolder::WorkingFolder(const QString& folder) : mFolder(folder)
{
    // An empty folder stays empty instead of becoming "/", because filePath and ensureExists take
    // emptiness to mean that no folder is set.
    if (!mFolder.isEmpty() && !mFolder.endsWith(QLatin1Char('/')))
        mFolder += QLatin1Char('/');
}

bool WorkingFolder::isBareName(const QString& name)
{
    return base::IsBareName(name);
}

std::optional<QString> WorkingFolder::filePath(const QString& name) const
{
    if (mFolder.isEmpty() || !isBareName(name))
        return std::nullopt;
    return mFolder + name;
}

bool WorkingFolder::ensureExists() const
{
    return !mFolder.isEmpty() && QDir().mkpath(mFolder);
}

QString ImgJpgFileName(int pictureSlot)
{
    return QStringLiteral("imgJPG_%1.png").arg(pictureSlot);
}

QString LastJpgFileName(int pictureSlot)
{
    return QStringLiteral("lastJPG_%1.png").arg(pictureSlot);
}

QString SavedOriginalFileName(int pictureSlot)
{
    return QStringLiteral("savedOriginal_%1.png").arg(pictureSlot);
}

QString SmlJpgFileName(int pictureSlot)
{
    return QStringLiteral("smlJPG_%1.png").arg(pictureSlot);
}

QString SavedImgFileName(int savedImageID)
{
    return QStringLiteral("savedImg_%1.png").arg(savedImageID);
}

QString StoredImgFileName(int savedImageID)
{
    return QStringLiteral("storedImg_%1.png").arg(savedImageID);
}

}  // namespace kv::page
