#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv::platform {

QString ChooserStart(const QString& start, const QString& documents)
{
    // A Documents folder that was never made would be taken by the chooser for a file
    // name ("Documents") proposed in the home folder: its parent is offered instead.
    const QString documentsFolder =
        documents.isEmpty() || QFileInfo(documents).isDir() ? documents : QFileInfo(documents).absolutePath();
    if (start.isEmpty() || start == documents)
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
