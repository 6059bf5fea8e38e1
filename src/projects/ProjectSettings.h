#pragma once

#include "projects/filmstrip/FilmstripSet.h"

#include <QRandomGenerator>
#include <QRgb>
#include <QString>

namespace kv::projects {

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
    // Draws the ids of new book pages; seeded once, like slideNames.
    QRandomGenerator bookPageIds{QRandomGenerator::securelySeeded()};
};

}  // namespace kv::projects
