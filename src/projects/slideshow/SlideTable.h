#pragma once

#include "page/Page.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace kv::page {
class WorkingFolder;
}  // namespace kv::page

namespace kv::projects {

// The slide table of the page (Page::multiPage) as the slideshow editor changes it. Slides
// are 1..ssEditCount; after every change here ssCount equals ssEditCount and the editor's
// list (ssEditorFiles) names the working pictures of slides 1..ssCount in order, so the
// show saved is the show the editor lists, whether or not the editor was left by "OK".

// The table holds at most this many slides.
inline constexpr int kSlideLimit = page::kMaxSlides;

// Slide k (an entry 0..100; k outside is taken as the nearest); SetSlide ignores a k
// outside 0..100.
page::SlideRecord SlideAt(const page::PageProjectSettings& m, int k);
void SetSlide(page::PageProjectSettings& m, int k, const page::SlideRecord& slide);

// The number of slides (ssEditCount, within 0..100).
int SlideCount(const page::PageProjectSettings& m);

// What the slide list shows for slide k: the file name of the photo it was made from, or,
// for a slide with no known source (pasted, or from an older page file), its picture's name.
QString SlideListName(const page::PageProjectSettings& m, int k);

// Makes ssCount and the editor's list follow the table's slides 1..ssEditCount.
void SyncSlideList(page::PageProjectSettings& m);

// Appends a slide; false when the table is full.
bool AppendSlide(page::PageProjectSettings& m, const page::SlideRecord& slide);

// Exchanges slide k with slide k + delta (delta -1 or 1), every field with it. Returns
// the slide's new number, or 0 when it cannot move (first up, last down, no such slide).
int MoveSlide(page::PageProjectSettings& m, int k, int delta);

// Removes slide k: its working picture is deleted from the folder, the slides above it
// move down one place with all their fields and the freed last entry is cleared.
// false when there is no slide k.
bool DeleteSlide(page::PageProjectSettings& m, const page::WorkingFolder& folder, int k);

// Deletes the working pictures of every entry that names one and clears every entry.
void ClearSlides(page::PageProjectSettings& m, const page::WorkingFolder& folder);

// Is "SSImage" + n + ".png" free: no file of that name in the folder, no slide naming it?
bool IsFreeSlideName(const page::PageProjectSettings& m, const page::WorkingFolder& folder,
                     const QString& name);

// A new working picture name "SSImage" + n + ".png": n is drawn from 101..9999 until the
// name is free, so it is never the editor's preview name "SSImage0.png" nor one of the
// built slides "SSImage1.png".."SSImage100.png", and no two slides share a file; "" when
// every number is taken.
QString DrawSlideName(const page::PageProjectSettings& m, const page::WorkingFolder& folder,
                      QRandomGenerator& generator);

}  // namespace kv::projects
