#pragma once

#include <QRgb>
#include <QString>

// The page of the main window: its objects and their companions, the page size, the
// changed flags and the zoom, with the page-wide choices made before a page exists.
struct PageDocument
{
    int maxGraphics = 150;   // the object limit
    int graphicCount = 0;    // objects occupy 1..graphicCount, bottom first
    int currentGraphic = 0;  // 0: nothing selected

    int pageWidth = 0;  // pixels; 0 while no page exists
    int pageHeight = 0;
    float pageInchesWidth = -1.0f;  // -1: free
    float pageInchesHeight = -1.0f;

    bool pageChanged = false;
    bool openedProject = false;  // the page was opened from a file
    bool isCardProject = false;

    double zoomFactor = 1.0;

    int shadowDirection = 1;
    bool startingNewProject = true;
    int newProjectSize = 0;
    int borderWidthNum = 0;
    QRgb borderColor = 0xFF000000;
    // The layer strip's thumbnails: first place and step.
    int thumbnailXOffset = 96;
    int thumbnailYOffset = 152;
    int thumbnailDY = 44;
    bool quickRecallRequested = false;
    QString quickRecallSpec;
    // The picture put on the clipboard by a copy, kept in ProgramData until the close.
    QString clipboardImageName;
};
