#pragma once

#include <QRgb>
#include <QString>

namespace kv::page {

// An object's corners as fractions of the page: x of its width, y of its height.
struct PageCorners
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    bool operator==(const PageCorners&) const = default;
};

// Corners the program computes, each kept to 15 significant digits (RoundTo15Digits), as
// every corner that the program sets is.
PageCorners RoundedCorners(double x1, double y1, double x2, double y2);

// What an object is. The page file stores the number, so the values stay as they are; a
// number that names no kind here is kept as it was read.
enum class ObjectKind : int {
    None = 0,
    Picture = 1,  // photo, button, media button, mask, link tag, holder, guide
    TextBox = 2,
    Panel = 3,    // colour panel, drawn line, photo grid, photo frame
    // Read from older page files only.
    OldKind5 = 5,
    OldPictureHolderA = 7,
    OldPictureHolderB = 8,
    OldTextHolder = 9,
    OldEmbeddedPage = 13,
};

// Which holder or guide an object stands for; None for an ordinary object. The page file
// stores the number, so the values stay as they are; a number that names no kind here is
// kept as it was read.
enum class HolderType : int {
    None = 0,
    SlideshowHolder = 1,
    PhotoHolder = 2,
    TextHolder = 3,
    VideoHolder = 4,
    PdfHolder = 5,
    GraphicMessageHolder = 6,
    BookHolder = 7,
    BookPageGuide = 8,        // for a book that opens sideways
    BookPageGuideUpDown = 9,  // for a book that opens up or down
    UserGuide = 10,           // "Screen Data Guide" in messages
    TransparentUserGuide = 11,  // no caption; its own picture belongs to a guide copy
    EmbeddedPageHolder = 12,
    SlideshowGuide = 13,
    PopupPhotoGuide = 14,
    GraphicMessageGuide = 15,
    MenuPhotoHolder = 16,
    MenuPhotoGuide = 17,
};

// Holders and guides have positive numbers; None and the negative numbers an unreadable
// page-file value leaves are no holder.
inline bool IsHolderOrGuide(HolderType h) { return int(h) > 0; }

// Holders whose placeholder the user stretches freely (slideshow, photo, text, PDF,
// graphic message, book and embedded page holders): a picture object's aspect is locked
// unless it is one of these.
bool IsFreeAspectHolder(HolderType h);

// What a click on the object does in the web page; None for no link. The page file
// stores the number, so the values stay as they are; a number that names no kind here is
// kept as it was read.
enum class LinkType : int {
    None = 0,
    Audio = 1,
    PopupText = 2,
    ActionPage = 3,
    PopupPhoto = 4,
    SlideshowControl = 5,
    Menu = 6,
    Video = 7,
    Pdf = 8,
    Email = 9,
    HtmlCode = 10,
    SocialMedia = 11,
    Pinterest = 12,
    UserButton = 13,
    GraphicMessage = 14,
    BookLink = 15,
    EmbeddedPage = 16,
    ExternalUrl = 17,
    MenuPhoto = 18,
};

// An object's frame: a band around it, drawn before the object.
struct ObjectFrame
{
    int width = 0;     // page-view pixels at zoom 1; 0 is no frame
    int sizeStep = 0;  // the step of the frame size list that gave the width
    QRgb color = 0xFFFFFFFF;
    bool isTextured = false;  // painted with the texture file textureStr
    QString textureStr;

    bool operator==(const ObjectFrame&) const = default;
};

// An object's drop shadow; width 0 is none.
struct ObjectShadow
{
    int width = 0;
    int opacity = 0;
    int angle = 45;  // degrees

    bool operator==(const ObjectShadow&) const = default;
};

// How a text box sets its text.
struct TextStyle
{
    QString fontFamily = QStringLiteral("Arial");
    float fontSize = 24.0f;
    QString fontStyle;
    int justify = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QRgb color = 0xFF000000;
    int outline = 1;  // the outline's width in steps, 0 none: a number, not a flag
    QRgb outlineColor = 0xFF000000;

    bool operator==(const TextStyle&) const = default;
};

// The extrusion that gives a text box or panel depth.
struct Object3D
{
    int type = 0;
    int depth = 0;
    int angle = 2;
    int gradient = 0;
    QRgb color = 0xFF808080;
    int contrast = 0;
    bool useColor = false;  // the extrusion takes `color`

    bool operator==(const Object3D&) const = default;
};

// An upper and a lower caption band across a picture: an object's own captions and those
// of the popup photo its link shows are kept alike.
struct CaptionBands
{
    QString upper;        // "" draws no upper band
    QString lower;        // "" draws no lower band
    int textSize = 0;     // 0 (largest) .. 5
    int colorScheme = 0;  // 0 .. 10
    int semi = 0;         // band fill 0 solid, 1 40 %, 2 none: a number, not a flag
    int banner = 0;       // band size 0 .. 2: a number, not a flag
    bool outline = false;

    bool operator==(const CaptionBands&) const = default;
};

// What a click on the object does in the web page and how what it opens is shown.
struct ObjectLink
{
    LinkType type = LinkType::None;
    // A file name in the working folder, an address, a page name, an e-mail address or
    // one of the slideshow controls' words.
    QString target;
    // This object's popup is the one of its kind shown when the page opens.
    bool textShowOnOpen = false;
    bool photoShowOnOpen = false;
    bool messageShowOnOpen = false;
    bool pdfShowOnOpen = false;
    bool videoShowOnOpen = false;
    bool actionPageShowOnOpen = false;
    CaptionBands popupCaptions;  // of the popup photo
    QString popupText;           // file name of the text shown with a popup photo
    bool popupIsPano = false;    // the popup photo is a panorama or filmstrip
    QString videoStartMin;       // "" when not set
    QString videoStartSec;
    bool videoAutoPlay = false;
    bool videoLoop = true;
    bool actionPageFit = true;  // an embedded page is scaled to fit its holder
    bool mediaNewPage = true;   // a media link opens in a new browser tab

    bool operator==(const ObjectLink&) const = default;
};

// Where an object stands on the page, how it is turned and how its sides relate.
struct ObjectGeometry
{
    // Fractions of the page (x of the width, y of the height), neither sorted nor clamped;
    // the page file alone holds them as decimal text.
    PageCorners corners;
    float rotation = 0.0f;  // degrees, -180..180, positive clockwise on screen about the centre
    float imageRatio = 1.0f;
    float magnification = 1.0f;
    int proportional = -1;  // 1 keep ratio, 0 free, -1 not decided
    // The corners in page-view pixels, valid right after ComputeScreenCoordinates.
    float screenX1 = 0.0f;
    float screenY1 = 0.0f;
    float screenX2 = 0.0f;
    float screenY2 = 0.0f;
    // The page view a text box was sized in, which scales its text.
    float initialScreenW = 960.0f;
    float initialScreenH = 960.0f;
    // Kept by InitGraphic. A fresh record says 1 rather than 0 so that nothing that
    // scales text by it can divide by zero.
    float initialZoomFactor = 1.0f;

    bool operator==(const ObjectGeometry&) const = default;
};

// One page object: what it is, where it stands, how it is drawn and what a click on it
// does in the web page. Related fields are grouped (geometry, frame, dropShadow, textStyle,
// threeD, captions, link); the page file keys of every field are those of the page-file
// reader and writer. The defaults written here are those that InitGraphic gives; the
// fields InitGraphic keeps (lineThickness, gridSpec, maskSpec, geometry.initialZoomFactor,
// isCutout, tagID) start as a fresh program starts them. Colours are alpha-red-green-blue.
struct TCollageGraphic
{
    ObjectKind typeID = ObjectKind::None;
    HolderType holderType = HolderType::None;
    bool isLinkTag = false;  // an invisible hot spot of the web page, hit first
    bool disabled = false;   // locked, presses pass over it
    bool visible = false;    // shown and hit-testable
    bool isMainImage = false;
    bool isLoadedPhoto = false;  // made from a picture
    int stackOrder = 0;          // 1000: made by a family-tree builder
    int pictureSlot = 0;         // 1..150: imgJPG_<pictureSlot>.png holds its picture; 0 = none
    QString storedImageSpec;
    int savedImageID = 0;  // render-cache slot 1..150, 0 = none
    bool isMask = false;
    bool isGrid = false;
    bool isFrame = false;
    bool isLine = false;
    int lineThickness = 0;  // kept by InitGraphic
    QString gridSpec;       // kept by InitGraphic
    QString maskSpec;       // kept by InitGraphic
    int textID = 0;
    int toolID = 0;
    QString fileSpec;
    QString fileName;

    ObjectGeometry geometry;

    QRgb color = 0xFF000000;
    QRgb bgColor = 0xFFFFFFFF;
    bool solid = false;
    bool isTextured = false;  // a text box's letters or a panel take the texture textureStr
    QString textureStr;
    int blendMode = 0;
    bool isCutout = false;  // kept by InitGraphic
    float opacity = 1.0f;
    ObjectFrame frame;
    ObjectShadow dropShadow;

    QString text;
    TextStyle textStyle;
    Object3D threeD;

    CaptionBands captions;
    int captionBannerPos = 0;  // cleared for new pictures; nothing reads it
    int tagID = 0;             // kept by InitGraphic
    ObjectLink link;

    bool operator==(const TCollageGraphic&) const = default;
};

// The record's defaults, keeping lineThickness, gridSpec, maskSpec,
// geometry.initialZoomFactor, isCutout and tagID as they were. The record becomes hidden (visible 0).
void InitGraphic(TCollageGraphic& graphic);

// The destination takes every field of the source; the two share nothing afterwards.
void CopyGraphic(const TCollageGraphic& source, TCollageGraphic& destination);


// A holder or guide's caption drawn on the placeholder and the word used in messages, and
// the placeholder colour. None and unknown numbers give "" and 0.
QString HolderTypeName(HolderType holderType);
QRgb HolderPlaceholderColor(HolderType holderType);
// The holder a guide needs (for the book page, slideshow, popup photo, graphic message
// and menu photo guides); None for every other kind.
HolderType HolderOfGuide(HolderType holderType);

// The short name of a link kind the object panel shows: "" for None (and for unknown
// kinds), "Audio" .. "Menu Photo" for the others.
QString LinkTypeName(LinkType linkType);

// Which holders and guides are on the page; each flag but bookHolderAdded is true exactly
// while an object of its kind is on the page. bookHolderAdded is set only by the command
// that adds a Book Holder and cleared only by the page reset.
struct HolderPresentFlags
{
    bool embeddedPageHolder = false;
    bool videoHolder = false;
    bool slideshowHolder = false;
    bool bookHolderAdded = false;
    bool photoHolder = false;
    bool menuPhotoHolder = false;
    bool bookHolder = false;
    bool bookPageGuide = false;
    bool userGuide = false;
    bool slideshowGuide = false;
    bool popupPhotoGuide = false;
    bool menuPhotoGuide = false;
    bool graphicMessageGuide = false;
    bool pdfHolder = false;
    bool textHolder = false;
    bool graphicMessageHolder = false;

    bool operator==(const HolderPresentFlags&) const = default;
};

// The present flag that stands for objects of a holder type (nullptr for None and unknown
// kinds). Both user guides share one flag; both book page guides share one.
bool* HolderPresentFlag(HolderPresentFlags& flags, HolderType holderType);

// The fields every panel-like object starts with when a command makes it: no frame,
// shadow, texture, rotation, 3D or special kind; visible, opaque, enabled.
void SetPlainObjectFields(TCollageGraphic& g);

}  // namespace kv::page
