#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv::platform {

QString ChooserStart(const QString& start, const QString& documentsFolder)
{
    if (start.isEmpty())
        return documentsFolder;
    const QFileInfo info(start);
    // A bare name is a proposed file name with no folder of its own.
    if (info.isRelative())
        return QDir(documentsFolder).filePath(start);
    if (info.isDir() || info.absoluteDir().exists())
        return start;
    return documentsFolder;
}

QString ChooserStart(const QString& start)
{
    return ChooserStart(start, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace kv::platform
