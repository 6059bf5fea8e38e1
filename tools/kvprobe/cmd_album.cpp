// kvprobe album: web pages gathered into an album beside the home page, as the album
// builder's "Build The Album" does, in a scratch program of its own.
#include "Probe.h"
#include "ProbePrompter.h"

#include "base/AppContext.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "platform/ProductPaths.h"
#include "projects/album/AlbumBuilder.h"
#include "shell/AppInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::projects;
using namespace kv::shell;

// Sets up a headless program on a scratch folder, collects the given pages into an AlbumBuilder,
// chooses the cover and name, and has BuildAlbum write the result. The home page comes first in
// the list, and pages must be added before the cover is set. Exit codes are 2 for bad usage and 1
// when no page was added or no file written.
static ProbeCommand albumCommand(
    "album",
    "<album-name|-> <home.html> [<page.html>...]: build the album beside the home page (\"-\": the "
    "home page's name) and print the files written",
    [](const QStringList& args, QTextStream& out) {
        if (args.size() < 2) {
            out << "usage: kvprobe album <album-name|-> <home.html> [<page.html>...]\n";
            return 2;
        }
        // Declared first so that it is destroyed last, after the program that keeps its data in
        // it.
        QTemporaryDir scratch;
        ProbePrompter prompter(&out);
        QtDesktop desktop;
        SessionCredentialStore credentials;
        HeadlessWindows windows;
        AppInstance instance(prompter, desktop, credentials,
                             ProductPaths::compute(scratch.path() + "/data", QCoreApplication::applicationDirPath()),
                             windows);
        AppContext& app = instance.context();
        QStringList files;
        for (const QString& file : args.mid(1))
            files << QFileInfo(file).absoluteFilePath();
        AlbumBuilder album;
        if (AddAlbumPages(app.prompter, album, files) == 0)
            return 1;
        // SetAlbumCover gets no page number of its own, so the first page is selected before the
        // call.
        album.selected = 0;
        SetAlbumCover(album);
        // With "-" the name already in the album stays.
        if (args[0] != QLatin1String("-"))
            album.albumName = args[0];
        const QStringList written = BuildAlbum(app.prompter, album);
        for (const QString& file : written)
            out << file << "\n";
        out << written.size() << " files written\n";
        return written.isEmpty() ? 1 : 0;
    });
