/*
 * Resets, copies and classifies page object records. Holder and link kinds are looked up by their
 * stored number in two constant tables whose row order is the numbering itself. Numbers read from
 * a page file may name no kind, so the lookups answer these with an empty, zero, None or null
 * result instead of indexing a table.
 */
#include "page/CollageGraphic.h"

#include "base/Numbers.h"

#include <array>

using namespace kv::base;

namespace kv::page {

PageCorners RoundedCorners(double x1, double y1, double x2, double y2)
{
    return {RoundTo15Digits(x1), RoundTo15Digits(y1), RoundTo15Digits(x2),
            RoundTo15Digits(y2)};
}

// Builds a default record, carries the surviving fields over and then replaces the whole argument.
// A new field is therefore reset to its default unless it is also carried over here. The moved
// strings are lost from the argument only until the final assignment gives them back.
void InitGraphic(TCollageGraphic& graphic)
{
    TCollageGraphic fresh;
    fresh.lineThickness = graphic.lineThickness;
    fresh.gridSpec = std::move(graphic.gridSpec);
    fresh.maskSpec = std::move(graphic.maskSpec);
    fresh.geometry.initialZoomFactor = graphic.geometry.initialZoomFactor;
    fresh.isCutout = graphic.isCutout;
    fresh.tagID = graphic.tagID;
    graphic = std::move(fresh);
}

void CopyGraphic(const TCollageGraphic& source, TCollageGraphic& destination)
{
    destination = source;
}

namespace {

// One row of the holder table; guideOf is None unless the kind is a guide that depends on a
// holder.
struct HolderKind
{
    const char* name;
    QRgb color;
    HolderType guideOf;
};

// Row n - 1 belongs to HolderType number n, so rows can't be reordered or dropped. PopupPhotoGuide
// is 14 and takes index 13, whose guideOf is PhotoHolder. A new kind needs its row here and a
// larger array size; until then holderKind finds nothing for it.
constexpr std::array<HolderKind, 17> kHolderKinds = {{
    {"Slideshow Holder", 0xFF008000, HolderType::None},
    {"Photo Holder", 0xFF0000FF, HolderType::None},
    {"Text Holder", 0xFF808080, HolderType::None},
    {"Video Holder", 0xFFFF0000, HolderType::None},
    {"PDF Holder", 0xFF00FFFF, HolderType::None},
    {"Graphic Message Holder", 0xFFFFA500, HolderType::None},
    {"Book Holder", 0xFF800000, HolderType::None},
    {"Book Page Guide", 0xFFF08080, HolderType::BookHolder},
    {"Book Page Guide", 0xFFF08080, HolderType::BookHolder},
    {"User Selected Guide", 0xFFFFA07A, HolderType::None},  // "Screen Data Guide" in messages
    {"User Selected Guide", 0xFFFFFFFF, HolderType::None},
    {"Embedded Page Holder", 0xFFF08080, HolderType::None},
    {"Slideshow Guide", 0xFF90EE90, HolderType::SlideshowHolder},
    {"Popup Photo Guide", 0xFFADD8E6, HolderType::PhotoHolder},
    {"Graphic Message Guide", 0xFFFAFAD2, HolderType::GraphicMessageHolder},
    {"Menu Photo Holder", 0xFF8B008B, HolderType::None},
    {"Menu Photo Guide", 0xFFE6E6FA, HolderType::MenuPhotoHolder},
}};

const HolderKind* holderKind(HolderType holderType)
{
    const int code = int(holderType);
    // Tested before the subtraction, because 0 or a negative code would turn into a huge size_t
    // index.
    if (code < 1 || code > int(kHolderKinds.size()))
        return nullptr;
    return &kHolderKinds[size_t(code - 1)];
}

// In LinkType order from 1, as with the holders: Pinterest is 12 and takes index 11.
constexpr std::array<const char*, 18> kLinkTypeNames = {
    "Audio",       "Popup Text", "Action Page",   "Popup Photo", "SS Control",    "Menu",
    "Video",       "PDF",        "Email",         "HTML Code",   "Soc. Media",    "Pinterest",
    "User Button", "Graphic Msg", "Book Link",    "Embedded Page", "External URL", "Menu Photo",
};

}  // namespace

QString HolderTypeName(HolderType holderType)
{
    const HolderKind* kind = holderKind(holderType);
    return kind ? QString::fromLatin1(kind->name) : QString();
}

QRgb HolderPlaceholderColor(HolderType holderType)
{
    const HolderKind* kind = holderKind(holderType);
    // The table's colours are all opaque, so 0, with its zero alpha, can't be mistaken for one of
    // them.
    return kind ? kind->color : 0;
}

HolderType HolderOfGuide(HolderType holderType)
{
    const HolderKind* kind = holderKind(holderType);
    return kind ? kind->guideOf : HolderType::None;
}

QString LinkTypeName(LinkType linkType)
{
    const int code = int(linkType);
    if (code < 1 || code > int(kLinkTypeNames.size()))
        return QString();
    return QString::fromLatin1(kLinkTypeNames[size_t(code - 1)]);
}

// Video and menu photo holders, like all the guides, fall to the default and are not free.
bool IsFreeAspectHolder(HolderType h)
{
    switch (h) {
    case HolderType::SlideshowHolder:
    case HolderType::PhotoHolder:
    case HolderType::TextHolder:
    case HolderType::PdfHolder:
    case HolderType::GraphicMessageHolder:
    case HolderType::BookHolder:
    case HolderType::EmbeddedPageHolder: return true;
    default: return false;
    }
}

// The pointer leads into the caller's own flags, so writing through it changes them, and it is
// valid only as long as they live. bookHolderAdded is never returned, since it doesn't follow the
// objects on the page.
bool* HolderPresentFlag(HolderPresentFlags& flags, HolderType holderType)
{
    switch (holderType) {
    case HolderType::SlideshowHolder: return &flags.slideshowHolder;
    case HolderType::PhotoHolder: return &flags.photoHolder;
    case HolderType::TextHolder: return &flags.textHolder;
    case HolderType::VideoHolder: return &flags.videoHolder;
    case HolderType::PdfHolder: return &flags.pdfHolder;
    case HolderType::GraphicMessageHolder: return &flags.graphicMessageHolder;
    case HolderType::BookHolder: return &flags.bookHolder;
    case HolderType::BookPageGuide:
    case HolderType::BookPageGuideUpDown: return &flags.bookPageGuide;
    case HolderType::UserGuide:
    case HolderType::TransparentUserGuide: return &flags.userGuide;
    case HolderType::EmbeddedPageHolder: return &flags.embeddedPageHolder;
    case HolderType::SlideshowGuide: return &flags.slideshowGuide;
    case HolderType::PopupPhotoGuide: return &flags.popupPhotoGuide;
    case HolderType::GraphicMessageGuide: return &flags.graphicMessageGuide;
    case HolderType::MenuPhotoHolder: return &flags.menuPhotoHolder;
    case HolderType::MenuPhotoGuide: return &flags.menuPhotoGuide;
    case HolderType::None: return nullptr;
    }
    // Reached by a number outside the enumeration, which a HolderType read from a page file can
    // hold.
    return nullptr;
}

// Overwrites only the fields below; kind, corners, colours and the rest stay as the caller set
// them, so this doesn't replace InitGraphic.
void SetPlainObjectFields(TCollageGraphic& g)
{
    g.frame.width = 0;
    g.isLinkTag = false;
    g.threeD.type = 0;
    g.threeD.color = 0xFF808080;
    g.geometry.rotation = 0.0f;
    g.opacity = 1.0f;
    g.dropShadow.width = 0;
    // With width 0 no shadow shows; opacity and angle are the values it has once a width is given.
    // The record's own default opacity is 0.
    g.dropShadow.opacity = 50;
    g.dropShadow.angle = 45;
    g.textureStr.clear();
    g.disabled = false;
    g.visible = true;
    g.isMask = false;
    g.isGrid = false;
    g.isFrame = false;
    g.isLine = false;
}

}  // namespace kv::page
