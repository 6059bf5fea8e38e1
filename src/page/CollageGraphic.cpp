#include "page/CollageGraphic.h"

#include "base/Numbers.h"

#include <array>

PageCorners RoundedCorners(double x1, double y1, double x2, double y2)
{
    return {RoundTo15Digits(x1), RoundTo15Digits(y1), RoundTo15Digits(x2),
            RoundTo15Digits(y2)};
}

void InitGraphic(TCollageGraphic& graphic)
{
    TCollageGraphic fresh;
    fresh.lineThickness = graphic.lineThickness;
    fresh.gridSpec = std::move(graphic.gridSpec);
    fresh.maskSpec = std::move(graphic.maskSpec);
    fresh.initialzoomFactor = graphic.initialzoomFactor;
    fresh.isCutout = graphic.isCutout;
    fresh.tagID = graphic.tagID;
    graphic = std::move(fresh);
}

void CopyGraphic(const TCollageGraphic& source, TCollageGraphic& destination)
{
    destination = source;
}

namespace {

struct HolderKind
{
    const char* name;
    QRgb color;
    int guideOf;
};

constexpr std::array<HolderKind, 17> kHolderKinds = {{
    {"Slideshow Holder", 0xFF008000, 0},
    {"Photo Holder", 0xFF0000FF, 0},
    {"Text Holder", 0xFF808080, 0},
    {"Video Holder", 0xFFFF0000, 0},
    {"PDF Holder", 0xFF00FFFF, 0},
    {"Graphic Message Holder", 0xFFFFA500, 0},
    {"Book Holder", 0xFF800000, 0},
    {"Book Page Guide", 0xFFF08080, 7},
    {"Book Page Guide", 0xFFF08080, 7},
    {"User Selected Guide", 0xFFFFA07A, 0},  // "Screen Data Guide" in messages
    {"User Selected Guide", 0xFFFFFFFF, 0},
    {"Embedded Page Holder", 0xFFF08080, 0},
    {"Slideshow Guide", 0xFF90EE90, 1},
    {"Popup Photo Guide", 0xFFADD8E6, 2},
    {"Graphic Message Guide", 0xFFFAFAD2, 6},
    {"Menu Photo Holder", 0xFF8B008B, 0},
    {"Menu Photo Guide", 0xFFE6E6FA, 16},
}};

const HolderKind* holderKind(int holderType)
{
    if (holderType < 1 || holderType > int(kHolderKinds.size()))
        return nullptr;
    return &kHolderKinds[size_t(holderType - 1)];
}

constexpr std::array<const char*, 18> kLinkTypeNames = {
    "Audio",       "Popup Text", "Action Page",   "Popup Photo", "SS Control",    "Menu",
    "Video",       "PDF",        "Email",         "HTML Code",   "Soc. Media",    "Pinterest",
    "User Button", "Graphic Msg", "Book Link",    "Embedded Page", "External URL", "Menu Photo",
};

}  // namespace

QString HolderTypeName(int holderType)
{
    const HolderKind* kind = holderKind(holderType);
    return kind ? QString::fromLatin1(kind->name) : QString();
}

QRgb HolderPlaceholderColor(int holderType)
{
    const HolderKind* kind = holderKind(holderType);
    return kind ? kind->color : 0;
}

int HolderOfGuide(int holderType)
{
    const HolderKind* kind = holderKind(holderType);
    return kind ? kind->guideOf : 0;
}

QString LinkTypeName(int linkType)
{
    if (linkType < 1 || linkType > int(kLinkTypeNames.size()))
        return QString();
    return QString::fromLatin1(kLinkTypeNames[size_t(linkType - 1)]);
}

bool* HolderPresentFlag(HolderPresentFlags& flags, int holderType)
{
    switch (holderType) {
    case 1: return &flags.slideshowHolder;
    case 2: return &flags.photoHolder;
    case 3: return &flags.textHolder;
    case 4: return &flags.videoHolder;
    case 5: return &flags.pdfHolder;
    case 6: return &flags.graphicMessageHolder;
    case 7: return &flags.bookHolder;
    case 8:
    case 9: return &flags.bookPageGuide;
    case 10:
    case 11: return &flags.userGuide;
    case 12: return &flags.embeddedPageHolder;
    case 13: return &flags.slideshowGuide;
    case 14: return &flags.popupPhotoGuide;
    case 15: return &flags.graphicMessageGuide;
    case 16: return &flags.menuPhotoHolder;
    case 17: return &flags.menuPhotoGuide;
    default: return nullptr;
    }
}

void SetPlainObjectFields(TCollageGraphic& g)
{
    g.frameW = 0;
    g.isLinkTag = 0;
    g.obj3DType = 0;
    g.obj3DColor = 0xFF808080;
    g.rotation = 0.0f;
    g.opacity = 1.0f;
    g.shadow = 0;
    g.shadowOpacity = 50;
    g.shadowAngle = 45;
    g.textureStr.clear();
    g.disabled = 0;
    g.visible = 1;
    g.isMask = 0;
    g.isGrid = 0;
    g.isFrame = 0;
    g.isLine = 0;
}
