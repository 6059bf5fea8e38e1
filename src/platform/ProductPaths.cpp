#include "platform/ProductPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kv::platform {

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

// The factory content of a program in `executableDir`: "resources" beside it, as in the
// build tree; else, for an installed program (<prefix>/bin/kolvane), <prefix>/share/kolvane.
// Where neither exists it is the one beside the executable, which start-up names as missing.
QString factoryContentFolder(const QString& executableDir)
{
    const QString beside = withSlash(QDir::cleanPath(executableDir)) + "resources/";
    if (QDir(beside).exists())
        return beside;
    // The installed layout: <prefix>/bin/kolvane and <prefix>/share/kolvane.
    const QString installed = withSlash(QDir::cleanPath(executableDir + "/../share/kolvane"));
    return QDir(installed).exists() ? installed : beside;
}

}  // namespace

QStringList ProductPaths::creationOrder() const
{
    return {libraryDir,   programDataDir, kvpDataDir,     programDocsDir, tempFilesDir,
            htmlPagesDir, tempHTMLDir,    masksDir,       gridsDir,       framesDir,
            texturesDir,  buttonsDir,     mediaButtonsDir, bookThemesDir, scriptsDir,
            slickDir};
}

ProductPaths ProductPaths::compute(const QString& dataRoot, const QString& executableDir)
{
    ProductPaths p;
    p.appDir = withSlash(QDir::cleanPath(executableDir));
    p.resourcesDir = factoryContentFolder(executableDir);
    p.libraryDir = withSlash(QDir::cleanPath(dataRoot)) + "KolvanePro/";
    p.programDataDir = p.libraryDir + "ProgramData/";
    p.kvpDataDir = p.libraryDir + "KVPData/";
    p.programDocsDir = p.kvpDataDir + "Program Docs/";
    p.scriptsDir = p.programDataDir + "Scripts/";
    p.tempFilesDir = p.libraryDir + "TempFiles/";
    p.tempFilesDirCopy = p.tempFilesDir;
    p.htmlPagesDir = p.libraryDir + "HTMLPages/";
    p.tempHTMLDir = p.libraryDir + "TempHTML/";
    p.masksDir = p.libraryDir + "Masks/";
    p.gridsDir = p.libraryDir + "Grids/";
    p.framesDir = p.libraryDir + "Frames/";
    p.texturesDir = p.libraryDir + "Textures/";
    p.buttonsDir = p.libraryDir + "Buttons/";
    p.mediaButtonsDir = p.libraryDir + "MediaButtons/";
    p.bookThemesDir = p.libraryDir + "BookThemes/";
    p.slickDir = p.libraryDir + "slick/";
    return p;
}

ProductPaths ProductPaths::forThisProcess()
{
    return compute(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                   QCoreApplication::applicationDirPath());
}

QStringList CreateProductFolders(const ProductPaths& paths)
{
    QStringList failed;
    for (const QString& folder : paths.creationOrder()) {
        QDir dir(folder);
        if (dir.exists())
            continue;
        // One level at a time: the parent exists by now, so mkdir (not mkpath) suffices,
        // and a missing parent shows up as a failure instead of being made silently. Only
        // the product folder itself may need the user's data folder made first (a fresh
        // account has none yet).
        const bool made = folder == paths.libraryDir ? QDir().mkpath(folder) : QDir().mkdir(folder);
        if (!made)
            failed << folder;
    }
    return failed;
}

QString GetDocumentsFolder()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (docs.size() > 1 && docs.endsWith('/'))
        docs.chop(1);
    return docs;
}

}  // namespace kv::platform
