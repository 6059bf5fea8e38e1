#include "shell/Preferences.h"

#include "shell/AppContext.h"
#include "shell/TextFiles.h"

bool WritePreferredFoldersFile(AppContext& app)
{
    const KVGlobals& s = app.settings;
    return WriteTextLines(app.paths.programDataDir + "PreferredFolders.txt",
                          {"PROJECTS=" + s.preferredProjectDir, "JPGS=" + s.preferredJPGDir,
                           "PNGS=" + s.preferredPNGDir, "LASTPROJECT=" + s.lastProjectDir,
                           "LASTOPENEDIMAGE=" + s.lastOpenedImageDir,
                           "LASTSAVEDJPGDIR=" + s.lastSavedImageDir,
                           "LASTSAVEDPNGDIR=" + s.lastSavedImageDir,
                           "LASTSAVEDHTMLDIR=" + s.lastSavedHTMLDir});
}

bool WritePreferredFontsFile(AppContext& app)
{
    return WriteTextLines(app.paths.programDataDir + "PreferredFonts.txt",
                          app.shell.preferredFonts);
}

bool WriteSavedColorsFile(AppContext& app)
{
    static const char* const keys[12] = {"Color1", "Color2", "Color3", "Color4",
                                         "Color5", "Color6", "Color7", "Color8",
                                         "Color9", "ColorA", "ColorB", "ColorC"};
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QString::fromLatin1(keys[i]) + "=" + QString::number(app.shell.savedColors[i]);
    return WriteTextLines(app.paths.programDataDir + "SavedColors.txt", lines);
}
