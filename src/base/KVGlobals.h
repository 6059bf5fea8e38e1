#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

namespace kv::base {

// The default frame and shadow style ("FrameStyles.txt"): the style panel's "Apply" gives
// it to an object, "Save" takes it from one. shadowAngle holds a shadow direction (1 to
// 4; 0 until one was saved), frameWidth a frame size step.
struct FrameStyle
{
    int shadowWidth = 7;
    int shadowDensity = 150;
    int shadowAngle = 0;
    int frameWidth = 4;
    QRgb frameColor = 0xFFFFFFFF;
    int isFrameTextured = 0;
    QString frameTexture;
};

// The user's settings that every subsystem may read: remembered folders, fonts, recent
// pages, favourite folders, saved colours and the default frame style. Read from and
// written to the preference files in ProgramData by the shell.
struct KVGlobals
{
    // Remembered folders (read from and written to "PreferredFolders.txt"). The
    // preferred project, JPG and PNG folders are only carried from start to close.
    QString preferredProjectDir;
    QString preferredJPGDir;
    QString preferredPNGDir;
    QString lastProjectDir;
    QString lastOpenedImageDir;
    QString lastSavedImageDir;
    QString lastSavedHTMLDir;

    // Sorted, without duplicates.
    QStringList preferredFonts;
    QStringList systemFonts;
    QString lastFontSelected = QStringLiteral("Arial");

    QStringList recentPages;
    QStringList favoriteFolders;

    // Fill colours of the twelve saved-colour swatches (0 = empty swatch).
    std::array<QRgb, 12> savedColors{};

    FrameStyle frameStyle;
};

}  // namespace kv::base
