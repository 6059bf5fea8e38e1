/*
 * Stores string lists as text in the system's 8-bit encoding and reads them back, also accepting
 * lines that end in a carriage return and line feed.
 */
#include "base/TextFiles.h"

#include <QFile>
#include <QSaveFile>

namespace kv::base {

bool WriteTextLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLocal8Bit();
        bytes += '\n';
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QStringList ReadTextLines(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QByteArray all = file.readAll();
    // The bytes "a\r\n\nb\n" split into "a\r", "", "b" and "", and only the final empty piece
    // goes. An empty file gives an empty list with `ok` true.
    QStringList lines = QString::fromLocal8Bit(all).split('\n');
    // A final line feed ends the last line; it does not start an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (ok)
        *ok = true;
    return lines;
}

}  // namespace kv::base
