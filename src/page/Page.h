#pragma once

#include "page/CollageGraphic.h"
#include "page/MoveHistory.h"
#include "pixels/Bitmap.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

namespace kv::page {

// The object limit, the number of picture slots and of render-cache slots.
constexpr int kMaxObjectSlots = 150;

// --- What a page file carries besides its objects ------------------------------------
// The page file stores the page's share of the web-page, multi-page and family-tree
// settings. They live with the page, below the subsystems that use them, so that the
// page-file layer can write and read them whole before those subsystems' windows exist.

inline constexpr int kMaxSlides = 100;
inline constexpr int kMaxMenuItems = 30;
inline constexpr int kMaxBookPages = 65;
inline constexpr int kBookPageEntries = 67;  // bookPages entries 0..66
inline constexpr int kMaxTreeTemplateSlots = 64;

// One flip-book page: its picture box as fractions of the page background, the files of
// its background, picture and audio in the working folder (the audio may be a web
// address), its HTML file, panorama flag and rotations in degrees.
struct TBookPageRec
{
    QString BKIDStr;
    QString ImageX1Str = QStringLiteral("0.0");
    QString ImageY1Str = QStringLiteral("0.0");
    QString ImageX2Str = QStringLiteral("1.0");
    QString ImageY2Str = QStringLiteral("1.0");
    QString BKBGFileSpec;
    QString BKimageFileSpec;
    QString BKHTMLSpec;
    QString BKPageAudioLink;
    int BKisPano = 0;
    int BKImageRotation = 0;
    int BKBGRotation = 0;

    bool operator==(const TBookPageRec&) const = default;
};

// An empty book page with the picture box "0.0", "0.0", "1.0", "1.0".
inline void InitBook(TBookPageRec& page)
{
    page = TBookPageRec{};
}

// The page's web settings: page texts, the video, PDF and popup-text viewers, the
// drop-down menu (items 1..menuItemCount) and the scrolling banner.
struct PageWebSettings
{
    QString internetPageTitle;
    QString internetPageDescription;
    QString internetPageKeywords;
    QString webPageBGColor = QStringLiteral("$FFFFFFFF");

    int vidClosingX = 0;
    int vidVisible = 0;
    int pdfClosingX = 0;
    int pdfVisible = 0;

    int popupTextBold = 0;
    int popupTextScript = 0;
    int popupTextTransparent = 1;
    int popupTextClosingX = 0;
    int popupTextBorder = 0;
    int popupTextVisible = 1;
    int popupTextFixedPosition = 0;
    QString popupTextSizeMultiplier = QStringLiteral("1");
    int popupTextDefaultColorID = 0;
    bool captionForPopupPhoto = false;

    int menuItemCount = 0;  // 0..30
    std::array<QString, kMaxMenuItems + 1> menuItemNames;  // leading blanks: sub-levels
    std::array<int, kMaxMenuItems + 1> menuItemTypes{};    // 0 none, 1 page, 2 photo
    std::array<QString, kMaxMenuItems + 1> menuItemLinks;
    std::array<int, kMaxMenuItems + 1> menuItemIsPano{};
    std::array<QString, kMaxMenuItems + 1> menuCaptionUpper;
    std::array<QString, kMaxMenuItems + 1> menuCaptionLower;
    std::array<int, kMaxMenuItems + 1> menuCaptionTextSize{};
    std::array<int, kMaxMenuItems + 1> menuCaptionColor{};
    std::array<int, kMaxMenuItems + 1> menuCaptionSemi{};
    std::array<int, kMaxMenuItems + 1> menuCaptionBanner{};
    std::array<int, kMaxMenuItems + 1> menuCaptionOutline{};
    QString menuTextSize;
    QString menuWidth;  // "Narrow", "Standard", "Wide", "Extra Wide"

    QString bannerText;
    QString bannerURLLink;
    int hasBannerURLLink = 0;
    QString bannerColor = QStringLiteral("Blue on Blue");
    int scrollSpeed = 1;  // 0, 1, 2
    QString bannerTextColor;
    QString bannerBackgroundColor;

    bool operator==(const PageWebSettings&) const = default;
};

// One slide of the slideshow: its picture in the working folder (a bare name), the path
// of the file it was made from, its captions and whether it is a panorama; every field of
// a slide travels with it when slides move.
struct SlideRecord
{
    QString image;
    QString fileSpec;
    QString captionUpper;
    QString captionLower;
    int captionOutline = 0;
    int captionColor = 0;
    int captionSemi = 0;
    int captionBanner = 0;
    int captionTextSize = 0;
    int isPano = 0;

    bool operator==(const SlideRecord&) const = default;
};

// How a holder shows its pictures in the web page: shown at open, the closing X and the
// fly-out button, the bounding rectangle and its colour, a fixed position, the fill behind
// a picture and the extension of the pictures written for it, and the holder's width over
// height (0: not known). The slideshow, popup photo, graphic message and menu photo
// holders each have one; a holder the page file stores no key of a setting for keeps its
// default there.
struct HolderDisplay
{
    int visible = 1;
    int closingX = 0;
    int flyoutBtn = 0;
    int boundingRect = 0;
    QString boundingRectColor;
    int fixedPosition = 0;
    QRgb fillColor = 0xFF000000;
    QString ext = QStringLiteral(".jpg");
    float ratio = 0.0f;

    // The settings of a holder hidden when the page opens.
    static HolderDisplay hiddenAtOpen()
    {
        HolderDisplay d;
        d.visible = 0;
        return d;
    }

    bool operator==(const HolderDisplay&) const = default;
};

// The page's multi-page settings: the slideshow with its slides 1..ssCount, the popup
// photo, graphic message and menu photo holders, the page captions and the flip book
// with its pages 1..bookPageCount.
struct PageProjectSettings
{
    int ssCount = 0;  // 0..100
    int ssEditCount = 0;
    // Slides 1..100 (entry 0 is read and written like the others and holds no slide).
    std::array<SlideRecord, kMaxSlides + 1> slides;
    // The slideshow editor's file list (SSFilesListBox): one slide picture per slide.
    QStringList ssEditorFiles;
    int ssType = 0;
    float ssDuration = 2.5f;
    float ssTransition = 0.75f;
    bool carouselStyleSS = false;
    int ssCarouselDirection = 0;
    bool loopSS = false;
    int ssSingleTap = 0;
    int ssLRTap = 0;
    HolderDisplay slideshowHolder;

    HolderDisplay photoHolder;
    int popupPhotoMouseover = 0;
    int photoHolderPixelWidth = 0;
    int photoHolderPixelHeight = 0;

    HolderDisplay messageHolder = HolderDisplay::hiddenAtOpen();

    HolderDisplay menuPhotoHolder;

    QString pageCaptionUpper;
    QString pageCaptionLower;
    int pageCaptionOutline = 0;
    int pageCaptionColor = 0;  // colour scheme 0..10
    int pageCaptionSemi = 0;
    int pageCaptionBanner = 0;
    int pageCaptionTextSize = 0;

    int bookPageCount = 0;  // 0..65
    int bookBuildPageCount = 0;
    std::array<TBookPageRec, kBookPageEntries> bookPages;
    int bookLayout = 0;
    int bookStyle = 1;  // 0 plain, 1 spinal bound, 2 lay flat, 3 spiral
    int bookFlipSpeed = 1;  // 0 fast, 1 medium, 2 slow
    int bookLastPageNotice = 1;
    int bookPageCloseBtn = 0;
    int bookVisibleAtOpen = 1;
    int bookTapToOpenNotice = 1;
    int bookOpenDirection = 0;  // 0 side to side, 1 open down, 2 open up
    float bookHolderRatio = 0.0f;
    float bookPageRatio = 1.0f;
    QString bookThemeName;

    bool operator==(const PageProjectSettings&) const = default;
};

// The page's family-tree template: slots 1..64, each a box as fractions of the page
// (X1 in the first autoTreeRects array, then treeTemplateY1, treeTemplateX2,
// treeTemplateY2), and the choices the tree builders read with it.
struct PageTreeTemplate
{
    struct AutoTreeRects
    {
        std::array<float, kMaxTreeTemplateSlots + 1> X1{};

        bool operator==(const AutoTreeRects&) const = default;
    } autoTreeRects;
    std::array<float, kMaxTreeTemplateSlots + 1> treeTemplateY1{};
    std::array<float, kMaxTreeTemplateSlots + 1> treeTemplateX2{};
    std::array<float, kMaxTreeTemplateSlots + 1> treeTemplateY2{};
    int autoTreePointCount = 0;  // the template's slots, made or read; each save writes them
    int autoTreeReadCount = 0;   // slots read from the page file: what a fill fills
    bool hasAutoTreePoints = false;  // slots were read (a tree fill keeps it set)
    int autoTreeType = 0;  // 0 standard, 1 couples
    int numChildrenAutoTree = 0;
    int addHistoryEventsBtn = 0;
    QString treeName;
    // The generations that the family database window's NumGenerationsEF shows for the
    // slots read ("2".."6"); empty until a template is read.
    QString numGenerationsText;

    bool operator==(const PageTreeTemplate&) const = default;
};

// One object of the page with everything that belongs to it, so that moving an object
// (delete, restack, merge) moves all of it at once.
struct PageObject
{
    TCollageGraphic graphic;
    // The working copy of the object's picture, fitted into 800 x 800 (picture slot
    // graphic.pictureSlot; the full picture is imgJPG_<pictureSlot>.png in the working folder).
    pixels::Bitmap picture;
    // The 56 x 56 layer-strip thumbnail of the same slot.
    pixels::Bitmap thumbnail;
    // The rendered object (render-cache slot graphic.savedImageID; a 10 x 10 placeholder
    // until the compositor first renders it).
    pixels::Bitmap renderCache;
    // The object must be rendered again; otherwise savedImg_<savedImageID>.png is reused.
    bool graphicChanged = false;
    // Marked as a member of the multi-selection.
    bool multiSelect = false;
    // Carried only for the page file (key ImgPtr).
    int imgPtr = 0;
    // The move-undo history of this object.
    MoveUndoHistory undoCoordinates;
};

// The page as its page file holds it: its objects and their companions, its size, its
// background and the names, specs, web, multi-page and tree-template settings the file
// saves. What only shows the page (PageView), what a command in progress carries
// (PageCommandState) and where the page stands in its life (PageLifecycle) live beside it,
// so a fresh Page is a new page: resetting a page assigns one (ResetPageSettings), and the
// page-file reader reads into one.
//
// Objects occupy indexes 1..graphicCount in drawing order, 1 at the bottom; index 0 holds
// no object (its history is scratch space for the restack commands) and currentGraphic 0
// means no selection. Every object holds a picture slot (pictureSlot) and a render-cache slot
// (savedImageID), each 1..150, no two objects share one, and a slot is free exactly when
// no object holds it; new objects take the lowest free number.
struct Page
{
    int maxGraphics = kMaxObjectSlots;  // the object limit
    int graphicCount = 0;    // objects occupy 1..graphicCount, bottom first
    int currentGraphic = 0;  // 0: nothing selected

    int pageWidth = 0;  // pixels; 0 while no page exists
    int pageHeight = 0;
    float pageInchesWidth = -1.0f;  // -1: free
    float pageInchesHeight = -1.0f;

    int shadowDirection = 1;
    int borderWidthNum = 0;
    QRgb borderColor = 0xFF000000;

    // Which holders and guides are on the page.
    HolderPresentFlags holderPresentFlags;

    QRgb mainImageColor = 0xFFFFFFFF;  // the background colour
    bool mainTexturized = false;       // the background is a texture
    QString mainTextureStr;            // its path while mainTexturized
    QString pageFileSpec;              // the page file's path as last chosen for saving
    QString currentProjectSpec;
    QString savedFileSpec;
    QString savedPNGSpec;
    QString pageName;
    QString pageNameLower;
    QString internetPageName;
    int imgID = 0;
    QString internetAudioFileStr;
    bool isPageTemplate = false;
    bool hasTemplateVideoTutorial = false;
    QString videoTutorialSpec;
    bool hasTemplateTextTutorial = false;
    QString textTutorialSpec;
    PageWebSettings webPage;
    PageProjectSettings multiPage;
    PageTreeTemplate treeTemplate;

    // A family-tree template: the page has template slots, made here or read from its
    // file, and every save writes them.
    bool isTemplate() const { return treeTemplate.autoTreePointCount > 0; }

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
    // The object that holds picture slot `pictureSlot`; 0 when none does.
    int objectWithPictureSlot(int pictureSlot) const;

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
// and history.
void InitGraphic(Page& page, int index);

// True when at least one picture slot is free.
bool HasFreeImageSlot(const Page& page);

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

}  // namespace kv::page
