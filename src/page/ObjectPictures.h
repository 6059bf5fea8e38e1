#pragma once

#include "pixels/Bitmap.h"
#include "pixels/PixelThreads.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::base {
struct AppContext;
struct KVGlobals;
}  // namespace kv::base

namespace kv::page {

struct Page;
struct PageDocument;
class WorkingFolder;

// Object pictures: every picture an object shows is stored three times, the full picture
// imgJPG_<pictureSlot>.png in the working folder, the working copy fitted into 800 x 800 and
// the 56 x 56 thumbnail (both in the object's record). The previous full picture survives
// as lastJPG_<pictureSlot>.png.

inline constexpr int kWorkingCopySide = 800;
inline constexpr int kThumbnailSide = 56;
// The most pictures one add command takes.
inline constexpr int kMaxPicturesAtOnce = 10;

inline constexpr const char* kImageLoadFailedMessage = "Image failed to load correctly.";
// The error alert for a picture file that could not be read, naming the file.
void ShowImageLoadFailed(platform::Prompter& prompter, const QString& file);
inline constexpr const char* kTooManyPicturesMessage =
    "You have selected more images than can be imported at once.  Maximum is 10";
inline constexpr const char* kNewPictureFailedMessage = "A program error has occurred-1";
// The open chooser's filters of the add-picture commands (in the chooser's own notation).
inline constexpr const char* kPictureFileFilter =
    "JPG/PNG/BMP/TIF Images (*.jpg *.jpeg *.png *.bmp *.tif)";
inline constexpr const char* kAddMenuPictureFilter =
    "JPG/PNG/BMP/TIF/KVIM Images (*.jpg *.jpeg *.png *.bmp *.tif *.kvim)";

// A picture file as a bitmap, as stored (no EXIF turn); the empty bitmap when it cannot be
// read. Pictures up to 1 GB of pixels load (the image reader refuses 128 MB by default).
pixels::Bitmap LoadPictureFile(const QString& fileName);

// The picture turned upright for the EXIF orientation code of its file: "3" a half turn,
// "6" a quarter turn clockwise, "8" a quarter turn anticlockwise; any other code leaves it.
pixels::Bitmap TurnedForOrientation(const pixels::Bitmap& picture, const QString& orientationCode);

// The size a picture of `source` is fitted to inside side x side: the longer side becomes
// `side`, the other keeps the ratio (nearest integer, halves to even) and is at least 1.
// An empty source gives an empty size.
QSize FittedSize(QSize source, int side);

// The working copy and the thumbnail of a picture, and, when `alsoReducedTo` is not
// empty, the picture smoothly resized to that size too (`reduced`), the three sharing
// their first halving step (made in `step`'s memory when it fits, see SmoothResizedTo).
struct ObjectPictureCopies
{
    pixels::Bitmap picture;
    pixels::Bitmap thumbnail;
    pixels::Bitmap reduced;
};
ObjectPictureCopies MakePictureCopies(const pixels::Bitmap& picture, pixels::PixelThreads threads = {},
                                      QSize alsoReducedTo = {}, pixels::Bitmap* step = nullptr);

// Writes a PNG of the working folder: fast compression (zlib level 1), no alpha channel
// when the picture is opaque, its bands compressed on `threads`. false when the file was
// not written.
bool WriteWorkingPng(const QImage& image, const QString& fileName, pixels::PixelThreads threads = {});

// Stores `picture` as the full picture of slot `id`: writes the new file beside the old
// one and only then renames it into place, after the old one became lastJPG_<id>.png, so
// that a failure leaves the slot's files as they were. Returns the working copy and the
// thumbnail, or nothing when the picture is empty or a file could not be written.
std::optional<ObjectPictureCopies> StoreObjectPicture(const WorkingFolder& folder,
                                                      const pixels::Bitmap& picture, int id);

// The one way a changed picture of an object is stored: StoreObjectPicture, then the
// object holding picture slot `id` takes the new working copy and thumbnail. false (and
// nothing changed) when the picture could not be stored.
bool SaveObjectImage(Page& page, const WorkingFolder& folder, const pixels::Bitmap& picture,
                     int id);

// Where a new picture of `pictureSize` stands on the page view: side by side with the
// other pictures of the running command (numImagesToLoad, numImagesLoaded, counted with
// this one), in a copied guide's area for a paste into one, or centred for another paste.
QRectF PlaceNewPicture(const PageDocument& doc, QSize pictureSize);

// Appends a picture object made from `bitmap` on top of the page: the lowest free picture
// and render-cache slots, its files, its working copy and thumbnail, its place. Returns
// its index; 0 after an alert when the page is full or the picture could not be stored,
// in which case the page and the working folder are as they were.
int LoadSubImage(PageDocument& doc, platform::Prompter& prompter, const pixels::Bitmap& bitmap);

// Adds `bitmap` as a new, selected picture object with the picture defaults and composes
// the page. Returns its index, 0 when nothing was added. A caller with menus closes them
// before and every panel once the picture is added.
int NewSubImageFromLibraryOrCamera(PageDocument& doc, platform::Prompter& prompter, const pixels::Bitmap& bitmap);

// The command that adds up to ten picture files at once, chosen with `filter`:
// ChoosePictureFiles, then AddPictureFiles.
void AddPicturesFromFiles(base::AppContext& app,
                          const QString& filter = QString::fromLatin1(kPictureFileFilter));
// The files the command adds: the limits checked, the chooser, no more than ten. Empty
// after an alert, or when the chooser was cancelled.
QStringList ChoosePictureFiles(base::AppContext& app, const QString& filter);

// Adds the picture files as AddPicturesFromFiles does after its chooser, each file read
// (ReadPictureToAdd) and then added (AddPictureFromFile), until the object limit or a
// file that fails. Returns the number added. The [Add] rows run the same steps, closing
// the menus between them for each file.
int AddPictureFiles(PageDocument& doc, platform::Prompter& prompter, base::KVGlobals& settings,
                    const QStringList& files);
// A file read for adding: loaded, reduced to two thirds when larger than 1.5 times the
// page and turned upright. Nothing after an alert when the page is full or the file
// cannot be read.
std::optional<pixels::Bitmap> ReadPictureToAdd(PageDocument& doc, platform::Prompter& prompter,
                                               const QString& file);
// The picture read from `file` made a new object that remembers its file. Its index, 0
// when nothing was added.
int AddPictureFromFile(PageDocument& doc, platform::Prompter& prompter, base::KVGlobals& settings, const QString& file,
                       const pixels::Bitmap& picture);

// Removes object `index` with its files in the working folder (after asking the web
// pages to clear its link files). The delete command builds on it.
void RemoveObjectAndFiles(PageDocument& doc, int index);

}  // namespace kv::page
