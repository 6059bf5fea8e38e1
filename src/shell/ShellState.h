#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

// The main window's own state that is not a widget: version, start-up defaults, the menu
// tables, the font and file lists, the saved colours and the contrast table.
struct ShellState
{
    QString versionText;
    bool firstActivationPending = true;
    bool fontListsPending = false;

    // Menu tables and the state of the open menus.
    QStringList MainDropdownItems;
    QStringList SecondDropdownItems;
    QStringList ThirdDropdownItems;
    int topMenuIndex = 0;
    QString sendingDropdownText;
    QString secondSendingDropdownText;
    bool pickPointMode = false;
    // Choices made in the menus for the commands that follow: the orientation of a video
    // holder (0 horizontal, 1 vertical) and the fold of a greeting card (1 side, 2 top).
    int videoOrientation = 0;
    int cardType = 0;

    // Sorted, without duplicates.
    QStringList preferredFonts;
    QStringList systemFonts;
    QStringList recentPages;
    QStringList favoriteFolders;

    // Fill colours of the twelve saved-colour swatches (0 = empty swatch).
    std::array<QRgb, 12> savedColors{};

    // The default frame and shadow style ("FrameStyles.txt"): the style panel's "Apply"
    // gives it to an object, "Save" takes it from one. defaultShadowAngle holds a shadow
    // direction (1 to 4; 0 until one was saved), defaultFrameWidth a frame size step.
    int defaultShadowWidth = 7;
    int defaultShadowDensity = 150;
    int defaultShadowAngle = 0;
    int defaultFrameWidth = 4;
    QRgb defaultFrameColor = 0xFFFFFFFF;
    int defaultIsFrameTextured = 0;
    QString defaultFrameTexture;

    // contrastOffset[level][channel value], levels 0..10.
    std::array<std::array<int, 256>, 11> contrastOffset{};

    // Defaults set by start-up before the first page exists.
    QString lastFontSelected = QStringLiteral("Arial");
    int shadowDirection = 1;
    bool startingNewProject = true;
    int newProjectSize = 0;
    int borderWidthNum = 0;
    QRgb borderColor = 0xFF000000;
    int thumbnailXOffset = 96;
    int thumbnailYOffset = 152;
    int thumbnailDY = 44;
    bool quickRecallRequested = false;
    QString quickRecallSpec;
    QString pendingTreePerson;
    QString clipboardImageName;

    // Family database lines and index entries.
    QStringList DBList;
    QStringList IndexList;
};
