#pragma once

#include "page/CanvasState.h"
#include "page/CollageGraphic.h"
#include "page/MoveUndo.h"
#include "render/pixels/Bitmap.h"

#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <array>

// The object limit, the number of picture slots and of render-cache slots.
constexpr int kMaxObjectSlots = 150;

// One object of the page with everything that belongs to it, so that moving an object
// (delete, restack, merge) moves all of it at once.
struct PageObject
{
    TCollageGraphic graphic;
    // The working copy of the object's picture, fitted into 800 x 800 (picture slot
    // graphic.jpgID; the full picture is imgJPG_<jpgID>.png in the working folder).
    Bitmap picture;
    // The 56 x 56 layer-strip thumbnail of the same slot.
    Bitmap thumbnail;
    // The rendered object (render-cache slot graphic.savedImageID; a 10 x 10 placeholder
    // until the compositor first renders it).
    Bitmap renderCache;
    // The object must be rendered again; otherwise savedImg_<savedImageID>.png is reused.
    bool graphicChanged = false;
    // Marked as a member of the multi-selection.
    bool multiSelect = false;
    // Carried only for the page file (key ImgPtr).
    int imgPtr = 0;
    // The move-undo history of this object.
    MoveUndoHistory undoCoordinates;
};

// The page of the main window: its objects and their companions, the page size, the
// changed flags and the zoom, with the page-wide choices made before a page exists.
//
// Objects occupy indexes 1..graphicCount in drawing order, 1 at the bottom; index 0 holds
// no object (its history is scratch space for the restack commands) and currentGraphic 0
// means no selection. Every object holds a picture slot (jpgID) and a render-cache slot
// (savedImageID), each 1..150, no two objects share one, and a slot is free exactly when
// no object holds it; new objects take the lowest free number.
struct PageDocument
{
    int maxGraphics = kMaxObjectSlots;  // the object limit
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

    // Which holders and guides are on the page.
    HolderPresentFlags holderPresentFlags;
    // A copy of the text box being edited, so that the edit can be cancelled; a record
    // of its own, never one of the page's objects.
    PageObject textBoxBackup;

    // The page view as the main window shows it: the page image's size (Image1), the
    // visible part of the work area (ScrollBox1) and how far the work area is scrolled.
    // The window keeps them current; an empty size stands for the page's own size.
    QSizeF viewImageSize;
    QSizeF viewVisibleSize;
    QPointF viewScroll;
    // The values the object panel's shadow width and density controls show.
    int shadowWidthSetting = 0;
    int shadowDensitySetting = 50;
    // The selection was dragged since the page was last composed (a move not committed).
    bool didMove = false;
    // The rotation handle hit by the last press: 0 none, 1 upper right, 2 lower left,
    // 3 lower right, 4 upper left (as seen at rotation 0).
    int rotationHandle = 0;
    // Editing on the page view: the live selection, the multi-selection, the press cycle
    // and the layer strip (page/CanvasState.h).
    CanvasState canvas;

    // The running add-picture command.
    int numImagesToLoad = 0;  // pictures the command adds (1 for a single one)
    int numImagesLoaded = 0;  // pictures added so far
    int imageType = 2;        // 2: a loaded picture becomes an object; 1: the background
    QString loadedFileSpec;   // the picture file being added
    bool pasteInProgress = false;
    int copiedGuideLayer = 0;  // the guide whose page area was copied last; 0 none

    // Index 0..150; anything else raises std::out_of_range.
    PageObject& object(int index) { return mObjects.at(size_t(index)); }
    const PageObject& object(int index) const { return mObjects.at(size_t(index)); }
    TCollageGraphic& graphic(int index) { return object(index).graphic; }
    const TCollageGraphic& graphic(int index) const { return object(index).graphic; }
    // True for 1..graphicCount.
    bool isObjectIndex(int index) const { return index >= 1 && index <= graphicCount; }

    // The lowest picture slot (1..150) no object holds; 0 when all are taken.
    int lowestFreePictureSlot() const;
    // The lowest render-cache slot (1..150) no object holds; 0 when all are taken.
    int lowestFreeRenderSlot() const;
    // The object that holds picture slot `jpgID`; 0 when none does.
    int objectWithPictureSlot(int jpgID) const;

    // Puts `newObject` on top at graphicCount + 1 and returns its index, or 0 (changing
    // nothing) when the page is full or the object lacks a free picture or render-cache
    // slot of its own.
    int appendObject(PageObject newObject);
    // Removes object `index`: the objects above move down one index with everything they
    // hold, the freed top index gets InitGraphic and empty companions, and both of the
    // object's slots become free. The selection follows its object (0 when it was the
    // removed one). Indexes outside 1..graphicCount change nothing.
    void removeObject(int index);
    // No objects: every record 1..150 initialised, companions and histories emptied,
    // present flags cleared, nothing selected.
    void resetObjects();

private:
    std::array<PageObject, kMaxObjectSlots + 1> mObjects;
};

// Record `index` (0..150) takes its defaults (InitGraphic) and loses its pictures, marks
// and history; the shadow controls return to 0 and 50.
void InitGraphic(PageDocument& page, int index);

// True when at least one picture slot is free.
bool HasFreeImageSlot(const PageDocument& page);

// The alerts of the object and picture-slot limits.
inline constexpr const char* kObjectLimitMessage =
    "This action will increase the current number of objects beyond the limit allowed.  "
    "Please merge some objects to the background or flatten your page.";
inline constexpr const char* kPictureSlotLimitMessage =
    "This action will increase the current number of images beyond the limit allowed.  "
    "Please merge some images to the background or flatten your page.";
inline constexpr const char* kObjectLimitReachedMessage =
    "You have reached the maximum number of allowed objects.  Some of your selected images "
    "will not be loaded";
