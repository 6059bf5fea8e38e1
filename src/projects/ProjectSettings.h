#pragma once

#include "pixels/Bitmap.h"

#include <QRandomGenerator>
#include <QRgb>
#include <QString>

#include <vector>

namespace kv::projects {

// One picture of the filmstrip maker (projects/filmstrip/FilmstripSet.h has what is done
// with the set).
struct FilmstripPicture
{
    pixels::Bitmap picture;
    QString fileSpec;  // the file it was loaded from, for "Restore Original Image"
    QString listName;  // what the window's list shows: that file's name
    int id = 0;        // 0..9999, names the working copy
    QString caption;
    int textSize = 0;
    int colorScheme = 0;
};

// The filmstrip maker's pictures, at most kFilmstripLimit, in strip order.
struct FilmstripSet
{
    std::vector<FilmstripPicture> pictures;
    // The picture the window's commands act on, 1-based; 0 when none is.
    int current = 0;
    // The window's pending adjustment steps (-10..10) and the result they gave last, which
    // "Apply" stores while it belongs to the current picture.
    int brightnessStep = 0;
    int contrastStep = 0;
    pixels::Bitmap adjusted;
    // The width / height saved by "Save Image Ratio"; 0 when none was.
    float savedRatio = 0;
    // Whether the window has been activated since it was last closed.
    bool windowOpen = false;
    // Draws working-copy ids and the numbers of pasted pictures and clipboard copies.
    // Seeded once, and every draw is repeated until it is free, so no two files collide.
    QRandomGenerator names{QRandomGenerator::securelySeeded()};

    int count() const { return int(pictures.size()); }
    bool hasCurrent() const { return current >= 1 && current <= count(); }
    FilmstripPicture& at(int k) { return pictures[size_t(k - 1)]; }
    const FilmstripPicture& at(int k) const { return pictures[size_t(k - 1)]; }
};

// The working state of the multi-page editors that is no part of the page file. The
// slideshow itself (slides and show settings) is page content: Page::multiPage.
struct ProjectSettings
{
    // The slide the slideshow editor edits (1..ssEditCount); 0 when none is.
    int currentSlide = 0;
    // The caption field clicked last, in the slideshow editor or the caption window:
    // 0 the upper one, 1 the lower one.
    int lastCaptionField = 0;
    // The pending brightness and contrast steps (-10..10) of the current slide.
    int slideBrightnessStep = 0;
    int slideContrastStep = 0;
    // Draws the numbers of new slide pictures; seeded once, so names drawn one after the
    // other never repeat a sequence.
    QRandomGenerator slideNames{QRandomGenerator::securelySeeded()};
    // The filmstrip maker's pictures, kept while the program runs.
    FilmstripSet filmstrip;
    // Draws the numbers of holder pictures ("PH-", "GM-", "MP-") and of pasted pictures
    // ("PhotoImage"); seeded once, each name drawn again until no file of the working
    // folder has it.
    QRandomGenerator holderNames{QRandomGenerator::securelySeeded()};

    // The book page the book editor shows and edits (1..bookPageCount); 0 while none is
    // shown (after a page was deleted, until one is picked from the list).
    int currentBookPage = 0;
    // The folder of the file last chosen in the book editor's choosers.
    QString lastBookPhotoDir;
    // The colour of the background a new book page is given ("Set Blank Page Color").
    QRgb blankBookPageColor = 0xFFFFFFFF;
    // The fill of the book editor's page area, seen where no background covers it: white
    // each time the editor opens, a swatch's colour after that swatch's handler.
    QRgb bookPageAreaFill = 0xFFFFFFFF;
    // Draws the ids of new book pages; seeded once, like slideNames.
    QRandomGenerator bookPageIds{QRandomGenerator::securelySeeded()};
};

}  // namespace kv::projects
