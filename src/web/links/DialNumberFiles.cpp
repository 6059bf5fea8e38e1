#include "web/links/DialNumberFiles.h"

#include "base/AppContext.h"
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
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void SaveDialNumber(base::AppContext& app, const QString& fileName, const QString& number)
{
    if (!SaveDialNumber(app.paths.programDataDir, fileName, number))
        app.prompter.message(QStringLiteral("%1 could not be saved.").arg(fileName));
}

}  // namespace kv::web
