/*
 * Stores a typed number as a one-line text file; the second overload calls the first and reports a
 * failure through the prompter.
 */
#include "web/links/DialNumberFiles.h"

#include "platform/ProductPaths.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace kv::web {

bool SaveDialNumber(const QString& programDataDir, const QString& fileName, const QString& number)
{
    QString line = number;
    const qsizetype lineEnd = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0)
        line.truncate(lineEnd);
    const QByteArray bytes = line.toUtf8() + '\n';
    QSaveFile file(QDir(programDataDir).filePath(fileName));
    // The steps stop at the first failure. Without commit, QSaveFile discards what it wrote, so a
    // short write never replaces the old file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void SaveDialNumber(platform::Prompter& prompter, const platform::ProductPaths& paths, const QString& fileName,
                    const QString& number)
{
    if (!SaveDialNumber(paths.programDataDir, fileName, number))
        prompter.message(QStringLiteral("%1 could not be saved.").arg(fileName));
}

}  // namespace kv::web
