#pragma once

#include "page/Page.h"

#include <QString>

namespace kv::page {

// What a command in progress carries between its steps, and what one command leaves for
// a later one: none of it is in the page file, and a page reset keeps it.
struct PageCommandState
{
    // The running add-picture command.
    int numImagesToLoad = 0;  // pictures the command adds (1 for a single one)
    int numImagesLoaded = 0;  // pictures added so far
    int imageType = 2;        // 2: a loaded picture becomes an object; 1: the background
    QString loadedFileSpec;   // the picture file being added
    bool pasteInProgress = false;
    int copiedGuideLayer = 0;  // the guide whose page area was copied last; 0 none

    // A copy of the text box being edited, so that the edit can be cancelled; a record
    // of its own, never one of the page's objects.
    PageObject textBoxBackup;

    // The texture file last chosen with the colour panel's texture buttons.
    QString colorPanelTextureStr;
    bool quickRecallRequested = false;
    QString quickRecallSpec;
    // The picture put on the clipboard by a copy, kept in ProgramData until the close.
    QString clipboardImageName;
};

}  // namespace kv::page
