#pragma once

#include "page/Page.h"
#include "pixels/Bitmap.h"

#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <optional>

namespace kv::web {

// The pictures that the popups of an Action Page show: one per slide, popup photo, menu
// photo and graphic message, fitted into (or, for a panorama, scrollable in) the box the
// build measured for its holder, and one per flip-book page with its picture, buttons and
// cover drawn on. Sources are read from the page's working folder; every output is written
// into the build's own folder, so a build never overwrites a picture the page keeps (the
// slideshow editor's slides share the output names "SSImage<n>.png").

// Where the pictures come from and go to. Every folder ends in "/".
struct BuildFolders
{
    QString working;      // the open page's working folder: read only
    QString output;       // the build's folder: every picture below is written here
    QString programData;  // "BookAudioButton.png", "BookCloseButton.png"
    QString bookThemes;   // "<theme>-Page1.png", the cover of a themed book
};

inline constexpr const char* kSSResizeFailedMessage = "Failed in SS Resize";
inline constexpr const char* kPHResizeFailedMessage = "Failed in PH Resize";
inline constexpr const char* kMPHResizeFailedMessage = "Failed in MPH Resize";
inline constexpr const char* kGMResizeFailedMessage = "Failed in GM Resize";
inline constexpr const char* kBKResizeFailedMessage = "Failed in BK Resize";

// A panorama is scaled so that its short side fills the box less a 20 px scroll bar band,
// its sides at most this.
inline constexpr int kPanoramaMaxSide = 8100;

// The size the whole source is drawn at inside `box` with its aspect kept: as wide as the
// box when relatively wider than the box, as high when relatively higher; a source of the
// box's shape fits by its height when it is portrait, else by its width. Ratios in single
// precision, nearest integer with halves to even.
QSize FittedPictureSize(QSize source, QSize box);
// The size of a panorama picture for `box` (see kPanoramaMaxSide); each side at least 1.
QSize PanoramaPictureSize(QSize source, QSize box);

// `box` filled with `fill` (alpha-red-green-blue) and `source` drawn centred at its fitted
// size, smoothly.
pixels::Bitmap FittedPicture(const pixels::Bitmap& source, QSize box, QRgb fill);
// `source` resized to the panorama size for `box`.
pixels::Bitmap PanoramaPicture(const pixels::Bitmap& source, QSize box);

enum class PictureWrite { Written, Skipped, Failed };

// Slide n (0-based) of the slideshow editor's list as "SSImage<n+1>.png", fitted into
// `box` on the slideshow holder's fill colour; a panorama slide is read from the file the
// user added (the slide's fileSpec) and, when that file is gone, from the slide in the
// working folder.
// Skipped when the slide is not in the working folder.
PictureWrite ResizeSSImages(const page::Page& page, const BuildFolders& folders, int n, QSize box);
// The popup photo of object i (link kind 4) as "PHImage<i>.png" on the photo holder's
// fill colour.
PictureWrite ResizePHImages(const page::Page& page, const BuildFolders& folders, int i, QSize box);
// The photo of menu item i (type 2) as "MPHImage<i>.png" on the menu photo holder's fill
// colour.
PictureWrite ResizeMPHImages(const page::Page& page, const BuildFolders& folders, int i, QSize box);
// The graphic message of object i (link kind 14) as "GMImage<i>.png" on the message
// holder's fill colour.
PictureWrite ResizeGMImages(const page::Page& page, const BuildFolders& folders, int i, QSize box);

// The picture box of book page `record` on a page of `pageSize` pixels: its fractions
// times the page's sides, nearest integer. All zero when the page has no picture file;
// nothing when a fraction is not a number.
std::optional<QRect> ComputeBKImageCoordinates(const page::TBookPageRec& record, QSize pageSize);

enum class BookPageWrite {
    Written,
    PictureFailed,     // the background was written; the rest failed ("Failed in BK Resize")
    BackgroundFailed,  // the page picture could not be made or saved: the build stops
};

// Book page n (1..bookPageCount) at `pageSize`: "BKBGImage-<n>.jpg" (the background
// stretched over the page, or white), with the page's picture drawn at its box (a
// panorama page writes it alone as "BKImage<n>.jpg"), the theme's cover over page 1, the
// audio button on a page with audio (top right on odd pages, top left on even) and the
// close button on odd pages 3 .. bookPageCount - 1 when the book has it.
BookPageWrite ResizeBookImages(const page::Page& page, const BuildFolders& folders, int n,
                               QSize pageSize);

// The notices the build draws on the first and last book page pictures, in black Arial.
// The end notice is drawn upright on a book whose first page picture is turned
// (`firstPageRotation` not 0).
void DrawBookEndNotice(pixels::Bitmap& picture, int firstPageRotation);
void DrawBookTapToOpenNotice(pixels::Bitmap& picture);

// The source picture turned clockwise by `degrees` (any angle; right angles exactly).
pixels::Bitmap RotatedPicture(const pixels::Bitmap& source, int degrees);

}  // namespace kv::web
