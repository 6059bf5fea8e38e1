#pragma once

#include <QString>
#include <QStringList>

namespace kv::platform {

// The folders the application reads and writes, computed once at start-up and never
// changed afterwards. Every folder path ends in "/" so that file names join straight on.
struct ProductPaths
{
    QString appDir;          // the folder that holds the executable
    QString resourcesDir;    // factory content shipped beside the executable
    QString libraryDir;      // the product folder in the user's data folder
    QString programDataDir;  // preference, state and support files
    QString kvpDataDir;
    QString programDocsDir;
    QString scriptsDir;
    QString tempFilesDir;    // working folder of the open page
    QString tempFilesDirCopy;
    QString htmlPagesDir;
    QString tempHTMLDir;
    QString masksDir;
    QString gridsDir;
    QString framesDir;
    QString texturesDir;
    QString buttonsDir;
    QString mediaButtonsDir;
    QString bookThemesDir;
    QString slickDir;

    // The folders below the user's data folder in the order they are created.
    QStringList creationOrder() const;

    // The table for this environment: `dataRoot` is the user's data folder (XDG data
    // home), `executableDir` the folder of the running program.
    static ProductPaths compute(const QString& dataRoot, const QString& executableDir);
    // The table for the running process (QStandardPaths and the application's folder).
    static ProductPaths forThisProcess();
};

// Creates each missing folder of the tree one level at a time; existing folders and their
// files are never touched. Returns the folders that could not be created.
QStringList CreateProductFolders(const ProductPaths& paths);

// The user's Documents folder, without a trailing "/".
QString GetDocumentsFolder();

}  // namespace kv::platform
