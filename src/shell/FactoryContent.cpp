#include "shell/FactoryContent.h"

#include "platform/Prompter.h"
#include "platform/ProductPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <functional>
#include <iterator>

using namespace kv::platform;

namespace kv::shell {

namespace {

// A copy that failed stops its loader; the loader turns this into its message.
struct CopyFailed
{
};

// Copies `from` to `to` when `to` does not exist yet. QFile::copy writes a temporary file
// beside the target and renames it, so a copy cut short (a full disk) leaves no half
// file behind that later starts would take for the user's own.
void copyIfMissing(const QString& from, const QString& to, int& copied)
{
    if (QFileInfo::exists(to))
        return;
    if (!QFile::copy(from, to))
        throw CopyFailed{};
    // The copy belongs to the user, who may edit or replace it, even when the installed
    // factory file is read-only.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::ReadOwner |
                                  QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                  QFileDevice::WriteUser);
    ++copied;
}

// One pass of a pattern loader: every entry of `sourceFolder` whose name ends in
// `extension`, compared case-sensitively, in name order. Folders, pipes and devices are
// not pictures and are passed over; a file or link that cannot be read fails the copy.
void copyPattern(const QString& sourceFolder, const QString& extension, const QString& destFolder,
                 int& copied)
{
    const QDir source(sourceFolder);
    if (!source.exists())
        return;
    const QStringList names = source.entryList(
        {"*" + extension}, QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive,
        QDir::Name);
    for (const QString& name : names) {
        const QFileInfo entry(sourceFolder + name);
        if (!name.endsWith(extension, Qt::CaseSensitive) || (!entry.isFile() && !entry.isSymLink()))
            continue;
        copyIfMissing(sourceFolder + name, destFolder + name, copied);
    }
}

// Runs one loader's body under its guard: the first failure stops it and shows its
// message once. Returns how many files it copied before it ended.
int guarded(Prompter& prompter, const char* message, const std::function<void(int&)>& body)
{
    int copied = 0;
    try {
        body(copied);
    } catch (const CopyFailed&) {
        prompter.message(QString::fromUtf8(message));
    } catch (const std::exception&) {
        prompter.message(QString::fromUtf8(message));
    }
    return copied;
}

int patternLoader(Prompter& prompter, const QString& sourceFolder, const QString& destFolder,
                  const char* message)
{
    return guarded(prompter, message,
                   [&](int& copied) { copyPattern(sourceFolder, ".jpg", destFolder, copied); });
}

}  // namespace

int LoadTextures(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return patternLoader(prompter, sourceFolder, paths.texturesDir, FactoryMessages::kTextures);
}

int LoadMasks(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return patternLoader(prompter, sourceFolder, paths.masksDir, FactoryMessages::kMasks);
}

int LoadFrames(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return patternLoader(prompter, sourceFolder, paths.framesDir, FactoryMessages::kFrames);
}

int LoadGrids(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return patternLoader(prompter, sourceFolder, paths.gridsDir, FactoryMessages::kGrids);
}

int LoadButtons(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return guarded(prompter, FactoryMessages::kButtons, [&](int& copied) {
        copyPattern(sourceFolder, ".jpg", paths.buttonsDir, copied);
        copyPattern(sourceFolder, ".png", paths.buttonsDir, copied);
    });
}

int LoadMediaButtons(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return guarded(prompter, FactoryMessages::kMediaButtons, [&](int& copied) {
        copyPattern(sourceFolder, ".png", paths.mediaButtonsDir, copied);
    });
}

int LoadBookThemes(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return patternLoader(prompter, sourceFolder, paths.bookThemesDir, FactoryMessages::kBookThemes);
}

int LoadSlick(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return guarded(prompter, FactoryMessages::kSlick, [&](int& copied) {
        for (const char* file : kSlickFiles) {
            const QString name = QString::fromUtf8(file);
            if (QFileInfo::exists(sourceFolder + name))
                copyIfMissing(sourceFolder + name, paths.slickDir + name, copied);
        }
    });
}

int LoadProgramData(const ProductPaths& paths, Prompter& prompter, const QString& sourceFolder)
{
    return guarded(prompter, FactoryMessages::kProgramData, [&](int& copied) {
        for (const ProgramDataFile& row : kProgramDataFiles) {
            const QString name = QString::fromUtf8(row.name);
            const QString& destFolder = row.target == ProgramDataTarget::Buttons
                                            ? paths.buttonsDir
                                            : paths.programDataDir;
            if (QFileInfo::exists(sourceFolder + name))
                copyIfMissing(sourceFolder + name, destFolder + name, copied);
        }
    });
}

std::vector<std::pair<QString, int>> CopyFactoryContent(const ProductPaths& paths, Prompter& prompter)
{
    using Loader = int (*)(const ProductPaths&, Prompter&, const QString&);
    struct Step
    {
        const char* name;
        Loader load;
    };
    // In the order of kFactorySubfolders.
    static constexpr Step kSteps[] = {
        {"LoadTextures", LoadTextures},
        {"LoadMasks", LoadMasks},
        {"LoadFrames", LoadFrames},
        {"LoadGrids", LoadGrids},
        {"LoadButtons", LoadButtons},
        {"LoadSlick", LoadSlick},
        {"LoadMediaButtons", LoadMediaButtons},
        {"LoadBookThemes", LoadBookThemes},
        {"LoadProgramData", LoadProgramData},
    };
    static_assert(std::size(kSteps) == std::size(kFactorySubfolders));
    std::vector<std::pair<QString, int>> report;
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const QString source = paths.resourcesDir + QString::fromUtf8(kFactorySubfolders[i]);
        report.emplace_back(QString::fromUtf8(kSteps[i].name), kSteps[i].load(paths, prompter, source));
    }
    return report;
}

}  // namespace kv::shell
