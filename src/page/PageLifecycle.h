#pragma once

#include <QSize>
#include <QString>

namespace kv::page {

// Where the page stands in its life (made, opened, saved) and the choices that carry a
// new page from the menus to the colour panel's confirmation.
struct PageLifecycle
{
    // A page exists: the save, export and print commands need one.
    bool projectOpened = false;
    // The page was opened from a file (a reset clears it).
    bool openedProject = false;
    // The page has changes not saved yet.
    bool pageChanged = false;
    // The page is a card (a reset clears it).
    bool isCardProject = false;
    // The last open rebuilt its objects and composed the page.
    bool pageFileLoaded = false;

    // The new page's orientation (1 portrait, 0 landscape) and its kind when it is sized
    // by a holder's ratio; a kind chosen for one new page does not carry over.
    int projectOrientation = 0;
    bool isNewBookPage = false;
    int newBookPageOrientation = 0;  // 0 "Standard Book", 1 "Open Up/Dn Book"
    int newProjectSize = 0;  // the size code chosen for the new page
    bool isNewSSPage = false;
    bool isNewPhotoPage = false;
    bool isNewGraphicMessagePage = false;
    int customPageWidth = 0;
    int customPageHeight = 0;

    // The main window's work area below the tool bar; the size of a page of code 0 and
    // the room the page view is fitted into. The window keeps it current.
    QSize workspace{1300, 764};

    // The page file's folder (opened or saved under a new name) and the last exports.
    QString currentPageDir;
    QString lastJPEGExportDir;

    // The page named in the window's caption ("" none yet; "Untitled", "None", a path).
    QString captionName;

    // The page-size field of the main window (ProjectSizeTB) and FinalWidthTB.
    QString projectSizeText;
    QString finalWidthText;
};

}  // namespace kv::page
