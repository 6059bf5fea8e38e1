#pragma once

// The page of the main window: its objects and their companions, the page size, the
// changed flags and the zoom. Subsystems that build on the page add what they own here.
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
};
