/*
 * Stores a page as lines of the form key=value and reads them back. The table built by bindings
 * ties a key to a kind of value and to a field of the page, and both directions go through it:
 * ComposeCompositeFile walks it section by section, while ReadCompositeText looks a key up in
 * knownKeys and stores through the same row. Records carry no number in the file; the first key of
 * a record section starts the next one, so the order of lines matters. WriteCompositeFile and
 * ReadCompositeFile add the file itself, the messages and the saving of the holder ratios.
 */
#include "pagefile/CompositeFile.h"

#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Numbers.h"
#include "base/Preferences.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "pagefile/PageReset.h"
#include "page/WorkingFolder.h"
#include "pagefile/PageContainer.h"
#include "platform/Errors.h"
#include "platform/Prompter.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <set>
#include <variant>
#include <vector>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;

namespace kv::pagefile {

namespace {

// How a key's value is written and read.
enum class KeyType {
    Integer,        // StrToIntOrSentinel
    Colour,         // unsigned decimal; read as 64 bits, low 32 kept
    CaptionColour,  // an Integer written as such, read without ever stopping the reading
    Float,          // written with the locale separator, read with either
    Corner,         // a Float written in the shortest form that reads back the same
    Boolean,        // "TRUE" / "FALSE"
    Flag,           // a bool written "1" / "0"; read as an Integer, true exactly when 1
    Text,           // one line as it stands
    MultiLineText,  // an object's text: its own line breaks, continued on the next lines
    EncodedText,    // the same text on one line, percent-encoded
    FileNamePart,   // the name after the last folder separator
    Proportional,   // an Integer written in the Float format
    StrictInteger,  // an integer or the reading stops
    Ignored,        // written, not read back
};

using FieldPtr = std::variant<int*, QRgb*, float*, double*, bool*, QString*, ObjectKind*,
                              HolderType*, LinkType*>;

// One row of the table. The pointer leads into the page the table was built for, so a row must not
// outlive that page. The C++ type of the field and the key's kind together decide the format: a
// bool is TRUE or FALSE as Boolean, but 1 or 0 as Flag.
struct Binding
{
    const char* key;
    KeyType type;
    FieldPtr field;
};

// The sections of the file, in write order; a record section repeats per record.
enum class Section {
    Version, Page, Holders, SlideshowCount, SlideshowSettings, Slide, MenuHead, MenuItem,
    MenuTail, WebColour, Book, BookPage, Object, Banner, TreeSlot, TreeTail,
};

// The fixed values of "SaveVersion" and "HASSLIDESHOW". Their keys are of type Ignored,
// which is only ever written, so the pointers below never write through.
const int kSaveVersion = 2;
const int kHasSlideshow = 1;

// Builds the rows of one section, pointing into the given record. Records count from 1; sections
// without records use 0, and a negative number is treated as 0 so that it cannot index outside the
// arrays. In a section that repeats, the first row has a special duty: its key tells the reader
// that a new record begins. A new key therefore belongs further down, and no other key may be
// moved to the top.
std::vector<Binding> bindings(Section section, Page& p, int record)
{
    PageWebSettings& w = p.webPage;
    PageProjectSettings& m = p.multiPage;
    PageTreeTemplate& t = p.treeTemplate;
    const size_t r = size_t(std::max(record, 0));
    using K = KeyType;
    switch (section) {
    case Section::Version:
        return {{"SaveVersion", K::Ignored, const_cast<int*>(&kSaveVersion)}};
    case Section::Page:
        return {
            {"BorderWidthNumber", K::Integer, &p.borderWidthNum},
            {"BorderColor", K::Colour, &p.borderColor},
            {"MainImageColor", K::Colour, &p.mainImageColor},
            {"IsBackgroundTextured", K::Boolean, &p.mainTexturized},
            {"MainTexture", K::Text, &p.mainTextureStr},
            {"ShadowDirection", K::Integer, &p.shadowDirection},
            {"KVPSpec", K::Text, &p.pageFileSpec},
            {"InternetPageName", K::Text, &p.internetPageName},
            {"internetPageTitle", K::Text, &w.internetPageTitle},
            {"InternetPageDescription", K::Text, &w.internetPageDescription},
            {"InternetPageKeywords", K::Text, &w.internetPageKeywords},
            {"IsKVPTemplate", K::Boolean, &p.isPageTemplate},
            {"HasTemplateVideoTutorial", K::Boolean, &p.hasTemplateVideoTutorial},
            {"VideoTutorialSpec", K::Text, &p.videoTutorialSpec},
            {"HasTemplateTextTutorial", K::Boolean, &p.hasTemplateTextTutorial},
            {"TextTutorialSpec", K::Text, &p.textTutorialSpec},
            {"PageCaptionUpper", K::Text, &m.pageCaptionUpper},
            {"PageCaptionLower", K::Text, &m.pageCaptionLower},
            {"PageCaptionOutline", K::Integer, &m.pageCaptionOutline},
            {"PageCaptionColor", K::CaptionColour, &m.pageCaptionColor},
            {"PageCaptionSemi", K::Integer, &m.pageCaptionSemi},
            {"PageCaptionBanner", K::Integer, &m.pageCaptionBanner},
            {"PageCaptionTextSize", K::Integer, &m.pageCaptionTextSize},
            {"ImgID", K::Integer, &p.imgID},
            {"InternetAudioFile", K::Text, &p.internetAudioFileStr},
        };
    case Section::Holders:
        return {
            {"VidClosingX", K::Integer, &w.vidClosingX},
            {"VidVisible", K::Integer, &w.vidVisible},
            {"PDFClosingX", K::Integer, &w.pdfClosingX},
            {"PDFVisible", K::Integer, &w.pdfVisible},
            {"PopupTextBold", K::Integer, &w.popupTextBold},
            {"PopupTextScript", K::Integer, &w.popupTextScript},
            {"PopupTextTransparent", K::Integer, &w.popupTextTransparent},
            {"PopupTextClosingX", K::Integer, &w.popupTextClosingX},
            {"PopupTextBorder", K::Integer, &w.popupTextBorder},
            {"PopupTextVisible", K::Integer, &w.popupTextVisible},
            {"PopupTextFixedPosition", K::Integer, &w.popupTextFixedPosition},
            {"PopupTextSizeMultiplier", K::Text, &w.popupTextSizeMultiplier},
            {"PopupTextDefaultColorID", K::Integer, &w.popupTextDefaultColorID},
            {"PopUpPhotoVisible", K::Integer, &m.photoHolder.visible},
            {"PopupPhotoClosingX", K::Integer, &m.photoHolder.closingX},
            {"PopupPhotoFlyoutBtn", K::Integer, &m.photoHolder.flyoutBtn},
            {"PopupPhotoBoundingRect", K::Integer, &m.photoHolder.boundingRect},
            {"PopupPhotoBoundingRectColor", K::Text, &m.photoHolder.boundingRectColor},
            {"PopupPhotoFixedPosition", K::Integer, &m.photoHolder.fixedPosition},
            {"PopupPhotoMouseover", K::Integer, &m.popupPhotoMouseover},
            {"PopupPhotoFillColor", K::Colour, &m.photoHolder.fillColor},
            {"PopupPhotoExt", K::Text, &m.photoHolder.ext},
            {"PHRatio", K::Float, &m.photoHolder.ratio},
            {"MsgVisible", K::Integer, &m.messageHolder.visible},
            {"MsgClosingX", K::Integer, &m.messageHolder.closingX},
            {"MsgFlyoutBtn", K::Integer, &m.messageHolder.flyoutBtn},
            {"MsgBoundingRect", K::Integer, &m.messageHolder.boundingRect},
            {"MsgBoundingRectColor", K::Text, &m.messageHolder.boundingRectColor},
            {"MsgFixedPosition", K::Integer, &m.messageHolder.fixedPosition},
            {"MsgFillColor", K::Colour, &m.messageHolder.fillColor},
            {"MsgExt", K::Text, &m.messageHolder.ext},
            {"MsgRatio", K::Float, &m.messageHolder.ratio},
        };
    case Section::SlideshowCount:
        // Written for information: the reader counts the slide blocks itself. The two can differ,
        // because the writer leaves out slides whose picture file is gone: with five slides and
        // one file missing, the file says 5 but holds four blocks, and four are read.
        return {{"SSCount", K::Ignored, &m.ssCount}};
    case Section::SlideshowSettings:
        return {
            {"HASSLIDESHOW", K::Ignored, const_cast<int*>(&kHasSlideshow)},
            {"SSType", K::Integer, &m.ssType},
            {"SSDuration", K::Float, &m.ssDuration},
            {"SSTransition", K::Float, &m.ssTransition},
            {"CAROUSELSTYLESS", K::Boolean, &m.carouselStyleSS},
            {"SSCarouselDirection", K::Integer, &m.ssCarouselDirection},
            {"LOOPSS", K::Boolean, &m.loopSS},
            {"SSRatio", K::Float, &m.slideshowHolder.ratio},
            {"SSSingleTap", K::Integer, &m.ssSingleTap},
            {"SSLRTap", K::Integer, &m.ssLRTap},
            {"SSVisible", K::Integer, &m.slideshowHolder.visible},
            {"SSClosingX", K::Integer, &m.slideshowHolder.closingX},
            {"SSFlyoutBtn", K::Integer, &m.slideshowHolder.flyoutBtn},
            {"SSFillColor", K::Colour, &m.slideshowHolder.fillColor},
            {"SSExt", K::Text, &m.slideshowHolder.ext},
        };
    case Section::Slide:
        return {
            {"SSImage", K::Text, &m.slides[r].image},
            {"SSFileSpec", K::Text, &m.slides[r].fileSpec},
            {"SSCaptionUpper", K::Text, &m.slides[r].captionUpper},
            {"SSCaptionLower", K::Text, &m.slides[r].captionLower},
            {"SSCaptionOutline", K::Integer, &m.slides[r].captionOutline},
            {"SSCaptionColor", K::Integer, &m.slides[r].captionColor},
            {"SSCaptionSemi", K::Integer, &m.slides[r].captionSemi},
            {"SSCaptionBanner", K::Integer, &m.slides[r].captionBanner},
            {"SSCaptionTextSize", K::Integer, &m.slides[r].captionTextSize},
            {"SSIsPano", K::Integer, &m.slides[r].isPano},
        };
    case Section::MenuHead:
        // The item count is not read back either; it grows with the MenuItem keys that arrive.
        return {
            {"NumMenuItems", K::Ignored, &w.menuItemCount},
            {"MenuPhotoRatio", K::Float, &m.menuPhotoHolder.ratio},
        };
    case Section::MenuItem:
        return {
            {"MenuItem", K::Text, &w.menuItemNames[r]},
            {"MenuItemType", K::Integer, &w.menuItemTypes[r]},
            {"MenuItemLink", K::Text, &w.menuItemLinks[r]},
            {"MenuItemIsPano", K::Integer, &w.menuItemIsPano[r]},
            {"MenuCaptionBanner", K::Integer, &w.menuCaptionBanner[r]},
            {"MenuCaptionTextSize", K::Integer, &w.menuCaptionTextSize[r]},
            {"MenuCaptionColor", K::Integer, &w.menuCaptionColor[r]},
            {"MenuCaptionUpper", K::Text, &w.menuCaptionUpper[r]},
            {"MenuCaptionLower", K::Text, &w.menuCaptionLower[r]},
            {"MenuCaptionSemi", K::Integer, &w.menuCaptionSemi[r]},
            {"MenuCaptionOutline", K::Integer, &w.menuCaptionOutline[r]},
        };
    case Section::MenuTail:
        return {
            {"MenuPhotoBoundingRect", K::Integer, &m.menuPhotoHolder.boundingRect},
            {"MenuPhotoRectColor", K::Text, &m.menuPhotoHolder.boundingRectColor},
            {"MenuPhotoFillColor", K::Colour, &m.menuPhotoHolder.fillColor},
            {"MenuTextSize", K::Text, &w.menuTextSize},
            {"MenuWidth", K::Text, &w.menuWidth},
        };
    case Section::WebColour:
        return {{"WebPageBGColor", K::Text, &w.webPageBGColor}};
    case Section::Book:
        // Unlike the slide and menu counts, this one is read back, then lowered at the end of the
        // reading if fewer page blocks were found.
        return {
            {"NumBKPages", K::Integer, &m.bookPageCount},
            {"BKRatio", K::Float, &m.bookHolderRatio},
            {"BKPageRatio", K::Float, &m.bookPageRatio},
            {"BKLayout", K::Integer, &m.bookLayout},
            {"BookStyle", K::Integer, &m.bookStyle},
            {"BookFlipSpeed", K::Integer, &m.bookFlipSpeed},
            {"BookLastPageNotice", K::Integer, &m.bookLastPageNotice},
            {"BookPageCloseBtn", K::Integer, &m.bookPageCloseBtn},
            {"BookVisibleAtOpen", K::Integer, &m.bookVisibleAtOpen},
            {"BookTapToOpenNotice", K::Integer, &m.bookTapToOpenNotice},
            {"BookOpenDirection", K::Integer, &m.bookOpenDirection},
            {"BKThemeName", K::Text, &m.bookThemeName},
        };
    case Section::BookPage: {
        TBookPageRec& b = m.bookPages[r];
        // BKIDStr opens a book page's block and gives it its place; the keys after it fill the
        // same record.
        return {
            {"BKIDStr", K::Text, &b.BKIDStr},
            {"ImageX1Str", K::Text, &b.ImageX1Str},
            {"ImageY1Str", K::Text, &b.ImageY1Str},
            {"ImageX2Str", K::Text, &b.ImageX2Str},
            {"ImageY2Str", K::Text, &b.ImageY2Str},
            {"BKBGFileSpec", K::Text, &b.BKBGFileSpec},
            {"BKImageFileSpec", K::Text, &b.BKimageFileSpec},
            {"BKPageAudioLink", K::Text, &b.BKPageAudioLink},
            {"BKIsPano", K::Integer, &b.BKisPano},
            {"BKHTMLSpec", K::Text, &b.BKHTMLSpec},
            {"BKImageRotation", K::Integer, &b.BKImageRotation},
            {"BKBGRotation", K::Integer, &b.BKBGRotation},
        };
    }
    case Section::Object: {
        // ObjectType starts the next object. TextEncoded has to stay ahead of Text: the reader
        // takes the plain copy for a repetition only when the encoded one has already been seen
        // for the same object.
        PageObject& o = p.object(int(r));
        TCollageGraphic& g = o.graphic;
        return {
            {"ObjectType", K::Integer, &g.typeID},
            {"IsLinkTag", K::Flag, &g.isLinkTag},
            {"Disabled", K::Flag, &g.disabled},
            {"Visible", K::Flag, &g.visible},
            {"StackOrder", K::Integer, &g.stackOrder},
            {"JpgID", K::Integer, &g.pictureSlot},
            {"ImgPtr", K::StrictInteger, &o.imgPtr},
            {"SavedImageID", K::Integer, &g.savedImageID},
            {"IsMask", K::Flag, &g.isMask},
            {"IsLine", K::Flag, &g.isLine},
            {"LineThickness", K::Integer, &g.lineThickness},
            {"FontFamily", K::Text, &g.textStyle.fontFamily},
            {"FontSize", K::Float, &g.textStyle.fontSize},
            {"FontJustify", K::Integer, &g.textStyle.justify},
            {"FontBold", K::Flag, &g.textStyle.bold},
            {"FontItalic", K::Flag, &g.textStyle.italic},
            {"FontUnderline", K::Flag, &g.textStyle.underline},
            {"FontStyle", K::Text, &g.textStyle.fontStyle},
            {"InitialScreenW", K::Float, &g.geometry.initialScreenW},
            {"InitialScreenH", K::Float, &g.geometry.initialScreenH},
            {"InitialZoomFactor", K::Float, &g.geometry.initialZoomFactor},
            {"FileSpec", K::Text, &g.fileSpec},
            {"FileName", K::Text, &g.fileName},
            {"X1Str", K::Corner, &g.geometry.corners.x1},
            {"Y1Str", K::Corner, &g.geometry.corners.y1},
            {"X2Str", K::Corner, &g.geometry.corners.x2},
            {"Y2Str", K::Corner, &g.geometry.corners.y2},
            {"TextEncoded", K::EncodedText, &g.text},
            {"Text", K::MultiLineText, &g.text},
            {"TextColor", K::Colour, &g.textStyle.color},
            {"FrameW", K::Integer, &g.frame.width},
            {"FrameIndex", K::Integer, &g.frame.sizeStep},
            {"FrameTextureStr", K::FileNamePart, &g.frame.textureStr},
            {"Color", K::Colour, &g.color},
            {"ToolID", K::Integer, &g.toolID},
            {"TextureStr", K::FileNamePart, &g.textureStr},
            {"FrameColor", K::Colour, &g.frame.color},
            {"Proportional", K::Proportional, &g.geometry.proportional},
            {"Opacity", K::Float, &g.opacity},
            {"Outline", K::Integer, &g.textStyle.outline},
            {"Shadow", K::Integer, &g.dropShadow.width},
            {"ShadowOpacity", K::Integer, &g.dropShadow.opacity},
            {"ShadowAngle", K::Integer, &g.dropShadow.angle},
            {"OLColor", K::Colour, &g.textStyle.outlineColor},
            {"CaptionUpper", K::Text, &g.captions.upper},
            {"CaptionLower", K::Text, &g.captions.lower},
            {"CaptionTextSize", K::Integer, &g.captions.textSize},
            {"CaptionColor", K::Integer, &g.captions.colorScheme},
            {"CaptionSemi", K::Integer, &g.captions.semi},
            {"CaptionBanner", K::Integer, &g.captions.banner},
            {"CaptionOutline", K::Flag, &g.captions.outline},
            {"Rotation", K::Float, &g.geometry.rotation},
            {"HolderType", K::Integer, &g.holderType},
            {"LinkType", K::Integer, &g.link.type},
            {"LinkPointer", K::Text, &g.link.target},
            {"TextShowOnOpen", K::Flag, &g.link.textShowOnOpen},
            {"PHShowOnOpen", K::Flag, &g.link.photoShowOnOpen},
            {"MSGShowOnOpen", K::Flag, &g.link.messageShowOnOpen},
            {"PDFShowOnOpen", K::Flag, &g.link.pdfShowOnOpen},
            {"PHCaptionUpper", K::Text, &g.link.popupCaptions.upper},
            {"PHCaptionLower", K::Text, &g.link.popupCaptions.lower},
            {"PHCaptionOutLine", K::Flag, &g.link.popupCaptions.outline},
            {"PHCaptionColor", K::Integer, &g.link.popupCaptions.colorScheme},
            {"PHCaptionSemi", K::Integer, &g.link.popupCaptions.semi},
            {"PHCaptionBanner", K::Integer, &g.link.popupCaptions.banner},
            {"PHCaptionTextSize", K::Integer, &g.link.popupCaptions.textSize},
            {"PHIsPano", K::Flag, &g.link.popupIsPano},
            {"PHPopupText", K::Text, &g.link.popupText},
            {"VidShowOnOpen", K::Flag, &g.link.videoShowOnOpen},
            {"VideoStartMin", K::Text, &g.link.videoStartMin},
            {"VideoStartSec", K::Text, &g.link.videoStartSec},
            {"VideoAutoPlay", K::Flag, &g.link.videoAutoPlay},
            {"VideoLoop", K::Flag, &g.link.videoLoop},
            {"ActionPageFit", K::Flag, &g.link.actionPageFit},
            {"ActionPageShowOnOpen", K::Flag, &g.link.actionPageShowOnOpen},
            {"MediaNewPage", K::Flag, &g.link.mediaNewPage},
            // Keys added after the first format: a reader that skips keys it does not
            // know reads the file as before, and a file without them keeps the defaults.
            {"Obj3DType", K::Integer, &g.threeD.type},
            {"Obj3DDepth", K::Integer, &g.threeD.depth},
            {"Obj3DAngle", K::Integer, &g.threeD.angle},
            {"Obj3DGradient", K::Integer, &g.threeD.gradient},
            {"Obj3DColor", K::Colour, &g.threeD.color},
            {"Obj3DContrast", K::Integer, &g.threeD.contrast},
            {"ObjUse3DColor", K::Flag, &g.threeD.useColor},
            {"IsTextured", K::Flag, &g.isTextured},
            {"BlendMode", K::Integer, &g.blendMode},
            {"IsMainImage", K::Flag, &g.isMainImage},
            {"IsFrameTexture", K::Flag, &g.frame.isTextured},
            {"IsGrid", K::Flag, &g.isGrid},
            {"IsFrame", K::Flag, &g.isFrame},
            {"GridSpec", K::Text, &g.gridSpec},
        };
    }
    case Section::Banner:
        return {
            {"BannerText", K::Text, &w.bannerText},
            {"BannerURLLink", K::Text, &w.bannerURLLink},
            {"BannerColor", K::Text, &w.bannerColor},
            {"BannerTextColor", K::Text, &w.bannerTextColor},
            {"HasBannerURLLink", K::Integer, &w.hasBannerURLLink},
            {"ScrollSpeed", K::Integer, &w.scrollSpeed},
            {"AddHistoryEventsBtn", K::Integer, &t.addHistoryEventsBtn},
        };
    case Section::TreeSlot:
        // The four edges of a slot lie in separate arrays, the first of them inside autoTreeRects;
        // the slot's number is the index in all four.
        return {
            {"AutoTreeX1", K::Float, &t.autoTreeRects.X1[r]},
            {"AutoTreeY1", K::Float, &t.treeTemplateY1[r]},
            {"AutoTreeX2", K::Float, &t.treeTemplateX2[r]},
            {"AutoTreeY2", K::Float, &t.treeTemplateY2[r]},
        };
    case Section::TreeTail:
        return {
            {"AutoTreeType", K::Integer, &t.autoTreeType},
            {"NumChildrenAutoTree", K::Integer, &t.numChildrenAutoTree},
        };
    }
    return {};
}

// The reader's key list is built from this array. A section added to the enum and to the writer
// but not here would be written, and its keys then skipped as unknown when the file is read.
constexpr Section kAllSections[] = {
    Section::Version,  Section::Page,      Section::Holders,  Section::SlideshowCount,
    Section::SlideshowSettings, Section::Slide, Section::MenuHead, Section::MenuItem,
    Section::MenuTail, Section::WebColour, Section::Book,     Section::BookPage,
    Section::Object,   Section::Banner,    Section::TreeSlot, Section::TreeTail,
};

QString fileNamePart(const QString& path)
{
    // Both separators are accepted on any platform. Without one, both searches give -1 and the
    // whole string is kept; a path that ends in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// A value other than an object's text keeps to one line: a line break would start a
// line that the reader takes for the text of the last object, or for a key.
QString oneLine(QString text)
{
    // The pair goes first, so that a Windows line break becomes one space and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// Turns the value of a row into text. The field's C++ type picks the branch when the code is
// compiled, and the key's kind decides within a branch.
QString formatValue(const Binding& b)
{
    return std::visit(
        [&](auto* field) -> QString {
            using T = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<T, QString>) {
                switch (b.type) {
                // The one kind whose value may run over several lines of the file.
                case KeyType::MultiLineText: return *field;
                case KeyType::EncodedText: return EncodeTextValue(*field);
                case KeyType::FileNamePart: return oneLine(fileNamePart(*field));
                default: return oneLine(*field);
                }
            } else if constexpr (std::is_same_v<T, float>) {
                return FormatGeneral15(double(*field));
            } else if constexpr (std::is_same_v<T, double>) {
                // The field's type decides here, so any double gets the shortest form, whatever
                // kind its row names.
                return FormatShortest(*field);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (b.type == KeyType::Flag)
                    return *field ? QStringLiteral("1") : QStringLiteral("0");
                return BoolToText(*field);
            } else if constexpr (std::is_same_v<T, QRgb>) {
                // The number is unsigned: opaque white, 0xFFFFFFFF, is written as 4294967295 and
                // not as -1.
                return QString::number(*field);
            } else if constexpr (std::is_enum_v<T>) {
                return QString::number(int(*field));
            } else {
                // An int that is written like a Float but read back as an Integer.
                if (b.type == KeyType::Proportional)
                    return FormatGeneral15(double(*field));
                return QString::number(*field);
            }
        },
        b.field);
}

// Adds one list entry per row. The entry for an object's Text can itself hold line breaks, so the
// number of entries is not the number of lines in the file.
void writeSection(QStringList& lines, Section section, Page& page, int record = 0)
{
    for (const Binding& b : bindings(section, page, record))
        lines << QLatin1String(b.key) + u'=' + formatValue(b);
}

// Reads a colour with 64 bits, so that both unsigned and negative decimal forms fit; applyValue
// then keeps the low 32 bits, and 4294967295 and -1 both become 0xFFFFFFFF. Empty text, spaces
// around the digits or a number beyond 64 bits raise ConversionError, which ends the reading of
// the file.
qint64 parseColourBits(const QString& value)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    bool ok = false;
    const qint64 v = integer.match(value).hasMatch() ? value.toLongLong(&ok) : 0;
    if (!ok)
        throw ConversionError(value);
    return v;
}

// As for colours, but within 32 bits: 2147483647 is accepted and 2147483648 raises
// ConversionError.
int parseStrictInteger(const QString& value)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    bool ok = false;
    const int v = integer.match(value).hasMatch() ? value.toInt(&ok) : 0;
    if (!ok)
        throw ConversionError(value);
    return v;
}

// An integer that never raises: text that is no integer (or lies outside 32 bits) is 0.
int tolerantInteger(const QString& value)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    bool ok = false;
    // Spaces around the number are allowed here, unlike in the two strict readers: " 7 " gives 7,
    // while "red" and an empty value give 0.
    const int v = integer.match(value.trimmed()).hasMatch() ? value.trimmed().toInt(&ok) : 0;
    return ok ? v : 0;
}

// Brings caption values read from a file into the ranges the caption drawer and the
// caption controls work in: text size 0..5, colour scheme 0..10, background 0..2, banner
// 0..2; an outline other than 1 draws none, and is kept as 0.
void clampCaption(int& textSize, int& color, int& semi, int& banner, int& outline)
{
    textSize = std::clamp(textSize, 0, 5);
    color = std::clamp(color, 0, 10);
    semi = std::clamp(semi, 0, 2);
    banner = std::clamp(banner, 0, 2);
    outline = outline == 1 ? 1 : 0;
}

// An object's caption bands, whose outline is read as a flag already.
void clampCaption(CaptionBands& bands)
{
    // The helper works on int references, so the flag travels in a local variable. It is not
    // copied back, because 0 and 1 come out of the helper unchanged.
    int outline = bands.outline ? 1 : 0;
    clampCaption(bands.textSize, bands.colorScheme, bands.semi, bands.banner, outline);
}

// Covers the page caption, the slides, the menu items and both caption sets of each object.
// Numbers that could not be read may have left an odd value in these fields, and a file can hold
// any integer; after this pass they lie within the ranges given at clampCaption.
void clampCaptionValues(Page& page)
{
    PageProjectSettings& m = page.multiPage;
    clampCaption(m.pageCaptionTextSize, m.pageCaptionColor, m.pageCaptionSemi,
                 m.pageCaptionBanner, m.pageCaptionOutline);
    for (SlideRecord& slide : m.slides)
        clampCaption(slide.captionTextSize, slide.captionColor, slide.captionSemi, slide.captionBanner,
                     slide.captionOutline);
    PageWebSettings& w = page.webPage;
    // The menu caption arrays run in parallel, and the length of one stands for the others.
    for (size_t i = 0; i < w.menuCaptionColor.size(); ++i)
        clampCaption(w.menuCaptionTextSize[i], w.menuCaptionColor[i], w.menuCaptionSemi[i],
                     w.menuCaptionBanner[i], w.menuCaptionOutline[i]);
    // Objects are numbered from 1, so the last one is graphicCount itself.
    for (int i = 1; i <= page.graphicCount; ++i) {
        TCollageGraphic& g = page.graphic(i);
        clampCaption(g.captions);
        clampCaption(g.link.popupCaptions);
    }
}

// Stores a value by its key's type; raises ConversionError where the reading must stop.
void applyValue(const Binding& b, const QString& value)
{
    std::visit(
        [&](auto* field) {
            using T = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_same_v<T, QString>) {
                if (b.type == KeyType::EncodedText) {
                    *field = DecodeTextValue(value);
                } else if (b.type == KeyType::FileNamePart) {
                    // The folder is cut off on reading as well as on writing, so a file that holds
                    // a full path still yields a bare name. A name that isBareName refuses leaves
                    // the field empty.
                    const QString name = fileNamePart(value);
                    *field = WorkingFolder::isBareName(name) ? name : QString();
                } else {
                    *field = value;
                }
            } else if constexpr (std::is_same_v<T, float>) {
                *field = float(StrToFloatEitherSeparator(value));
            } else if constexpr (std::is_same_v<T, double>) {
                *field = StrToFloatEitherSeparator(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                // A flag is on where the file says 1; any other number, an unreadable
                // value among them, reads as off and is written back as 0.
                *field = b.type == KeyType::Flag ? StrToIntOrSentinel(value) == 1
                                                 : TextToBool(value);
            } else if constexpr (std::is_same_v<T, QRgb>) {
                *field = QRgb(quint64(parseColourBits(value)) & 0xFFFFFFFFu);
            } else if constexpr (std::is_enum_v<T>) {
                *field = T(StrToIntOrSentinel(value));
            } else {
                // The remaining fields are ints, and the key's kind decides how strict the reading
                // is: a bad caption colour becomes 0, a bad StrictInteger ends the reading, and an
                // ordinary Integer takes whatever StrToIntOrSentinel gives for it.
                switch (b.type) {
                case KeyType::CaptionColour:
                    // A scheme that is no number is taken as the first one: a damaged
                    // caption colour is no reason to lose the rest of the page.
                    *field = tolerantInteger(value);
                    break;
                case KeyType::StrictInteger:
                    *field = parseStrictInteger(value);
                    break;
                case KeyType::Ignored:
                    break;
                default:
                    *field = StrToIntOrSentinel(value);
                    break;
                }
            }
        },
        b.field);
}

// Where a key stands in the table. The index is its row in the section's list; because that list
// has the same order for any record, a place found once fits them all, and index 0 marks the key
// that starts a record.
struct KeyPlace
{
    Section section;
    int index;
};

// Every key the reader knows, in upper case, with its section and place there.
const QHash<QString, KeyPlace>& knownKeys()
{
    // Built on the first call and kept for the rest of the run.
    static const QHash<QString, KeyPlace> keys = [] {
        QHash<QString, KeyPlace> map;
        // The table needs a page to take addresses from. This one lends them and goes away
        // afterwards; only the key names and positions are kept.
        auto scratch = std::make_unique<Page>();
        for (Section s : kAllSections) {
            const std::vector<Binding> list = bindings(s, *scratch, 0);
            // Names are stored in upper case and looked up the same way, so the case of a key in
            // the file does not matter. A key has to be unique across the sections: a second
            // insert under the same name would replace the first, and values would go to the wrong
            // field.
            for (int i = 0; i < int(list.size()); ++i)
                map.insert(QString::fromLatin1(list[size_t(i)].key).toUpper(), {s, i});
        }
        return map;
    }();
    return keys;
}

// The continuation lines that follow "Text=" for a text, as the writer puts them.
QStringList textContinuationLines(const QString& text)
{
    // For the text "ab", break, "cd", break, the split gives "ab" and "cd". The closing break adds
    // an empty line, and the first line is taken off because it stands behind "Text=" itself. What
    // is left to expect is "cd" and an empty line.
    QStringList lines = SplitCompositeText(text.toUtf8());
    // SplitCompositeText drops the empty line after a final break; the writer's own line
    // end follows it, so the file holds that empty line.
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        lines << QString();
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

// An optional without a value leaves the stored preference for that holder as it is.
void applyRatioSaves(const ProductPaths& paths, const HolderRatioSaves& ratios)
{
    if (ratios.photo)
        SavePhotoHolderRatio(paths, *ratios.photo);
    if (ratios.message)
        SaveGraphicMessageHolderRatio(paths, *ratios.message);
    if (ratios.slideshow)
        SaveSSHolderRatio(paths, *ratios.slideshow);
    if (ratios.book)
        SaveBookHolderRatio(paths, *ratios.book);
}

// Gives each object whose picture or render-cache slot is out of range, or held by an
// object below it, the lowest slot no other object holds.
void repairSlots(Page& page, const WorkingFolder* folder)
{
    // Works in two passes, so that an object in need does not take a slot that a later object
    // rightly holds. With slots 2, 2, 0, 1 the first and fourth objects keep theirs, and the
    // second and third get 3 and 4.
    auto repair = [&](int TCollageGraphic::*slot, bool isPictureSlot) {
        std::set<int> valid;
        std::vector<int> needing;
        for (int i = 1; i <= page.graphicCount; ++i) {
            const int id = page.graphic(i).*slot;
            // The range is tested before the insert, so the set holds usable slots only. The
            // insert reports false for a slot already there, which sends the later of two equal
            // objects to the repair list.
            if (id >= 1 && id <= kMaxObjectSlots && valid.insert(id).second)
                continue;
            needing.push_back(i);
        }
        int next = 1;
        for (int i : needing) {
            // The search needs no upper limit: there are at most kMaxObjectSlots objects, and the
            // one being served holds no slot yet, so a free one exists within the range.
            while (valid.count(next))
                ++next;
            page.graphic(i).*slot = next;
            valid.insert(next);
            if (isPictureSlot && folder) {
                // The slot's stored files belong to no object of this page: the object
                // starts with its picture missing rather than with a stranger's.
                for (const QString& name : {ImgJpgFileName(next), SmlJpgFileName(next)})
                    if (const auto path = folder->filePath(name))
                        QFile::remove(*path);
            }
        }
    };
    // Picture slots have stored files that must be cleared when a slot changes hands. For
    // render-cache slots no file is removed here, and without a folder none is removed for either
    // kind.
    repair(&TCollageGraphic::pictureSlot, true);
    repair(&TCollageGraphic::savedImageID, false);
}

// A tree that doubles with each generation has 2^n - 1 slots in n generations: 8 to 15 slots need
// 4, 16 to 31 need 5, and 32 to 63 need 6. One slot already counts as 2 generations. Zero, or more
// than 63, gives an empty string, which the reader takes as a sign to leave the generation text
// alone.
QString generationsForSlots(int slots)
{
    if (slots >= 32 && slots <= 63)
        return QStringLiteral("6");
    if (slots >= 16)
        return slots <= 31 ? QStringLiteral("5") : QString();
    if (slots >= 8)
        return QStringLiteral("4");
    if (slots >= 4)
        return QStringLiteral("3");
    return slots >= 1 ? QStringLiteral("2") : QString();
}

}  // namespace

QString BoolToText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// Spaces and case are ignored, so " true " is true. Anything else is false, "1" included, which is
// why Flag keys are read another way.
bool TextToBool(const QString& text)
{
    return text.trimmed().toUpper() == QLatin1String("TRUE");
}

// Replaces the two line break characters, the percent sign and the equals sign, and leaves the
// rest alone. "a=b", a Windows break and "50%" become "a%3Db%0D%0A50%25". Encoding the percent
// sign is what makes the way back unambiguous: a typed "%0A" is written as "%250A" and comes back
// as typed, not as a line break.
QString EncodeTextValue(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\r': out += QLatin1String("%0D"); break;
        case '\n': out += QLatin1String("%0A"); break;
        case '%': out += QLatin1String("%25"); break;
        case '=': out += QLatin1String("%3D"); break;
        default: out += c;
        }
    }
    return out;
}

// Undoes EncodeTextValue. The codes are accepted in either case; a percent sign that starts none
// of the four codes, as in "%41", is kept as it stands.
QString DecodeTextValue(const QString& encoded)
{
    QString out;
    out.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const QChar c = encoded[i];
        // Two more characters must follow the percent sign, so one near the end, as in "100%", is
        // copied unchanged.
        if (c == u'%' && i + 2 < encoded.size()) {
            const QString code = encoded.mid(i + 1, 2).toUpper();
            const char* decoded = code == QLatin1String("0D")   ? "\r"
                                  : code == QLatin1String("0A") ? "\n"
                                  : code == QLatin1String("25") ? "%"
                                  : code == QLatin1String("3D") ? "="
                                                                : nullptr;
            if (decoded) {
                out += QLatin1Char(decoded[0]);
                // Together with the loop's own step this passes over the three characters of the
                // code.
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Puts the whole file together in memory, so nothing on disk has changed if a later step fails.
// The page is not const because the table hands out writable pointers, but the writing only reads
// through them. The ratios worth remembering are handed back for the caller to save.
CompositeText ComposeCompositeFile(Page& page, const WorkingFolder& folder)
{
    CompositeText result;
    QStringList& lines = result.lines;
    PageProjectSettings& m = page.multiPage;
    PageWebSettings& w = page.webPage;
    PageTreeTemplate& t = page.treeTemplate;

    writeSection(lines, Section::Version, page);
    // Marks where the page section begins, so the search for the MainTexture line starts there and
    // does not run over lines before it.
    const qsizetype pageStart = lines.size();
    writeSection(lines, Section::Page, page);
    // The texture's path is written only while the background is a texture.
    for (qsizetype i = pageStart; i < lines.size() && !page.mainTexturized; ++i)
        if (lines[i].startsWith(QLatin1String("MainTexture=")))
            lines[i] = QStringLiteral("MainTexture=");
    writeSection(lines, Section::Holders, page);
    // A ratio of 0 or less is still written to the file but not offered for the preferences.
    if (m.photoHolder.ratio > 0)
        result.ratios.photo = m.photoHolder.ratio;
    if (m.messageHolder.ratio > 0)
        result.ratios.message = m.messageHolder.ratio;

    writeSection(lines, Section::SlideshowCount, page);
    // The settings block is left out when the page has no slideshow holder; the slides themselves
    // are written in any case. On reading, the HolderType key of an object sets this flag again.
    if (page.holderPresentFlags.slideshowHolder) {
        writeSection(lines, Section::SlideshowSettings, page);
        if (m.slideshowHolder.ratio > 0)
            result.ratios.slideshow = m.slideshowHolder.ratio;
    }
    // A count above the limit is cut so that the index stays inside the array. A slide whose name
    // gives no path, or whose file does not exist, is passed over, and the later ones move up when
    // the file is read.
    for (int i = 1; i <= std::min(m.ssCount, kMaxSlides); ++i) {
        const std::optional<QString> path = folder.filePath(m.slides[size_t(i)].image);
        if (path && QFile::exists(*path))
            writeSection(lines, Section::Slide, page, i);
    }

    writeSection(lines, Section::MenuHead, page);
    for (int i = 1; i <= std::min(w.menuItemCount, kMaxMenuItems); ++i)
        writeSection(lines, Section::MenuItem, page, i);
    writeSection(lines, Section::MenuTail, page);

    writeSection(lines, Section::WebColour, page);

    writeSection(lines, Section::Book, page);
    if (m.bookHolderRatio > 0)
        result.ratios.book = m.bookHolderRatio;
    for (int i = 1; i <= std::min(m.bookPageCount, kMaxBookPages); ++i)
        writeSection(lines, Section::BookPage, page, i);

    // An object's place in this sequence becomes its number when the file is read, so the order
    // must follow the page's own numbering.
    for (int i = 1; i <= page.graphicCount; ++i)
        writeSection(lines, Section::Object, page, i);

    writeSection(lines, Section::Banner, page);

    // The slots stay after writing: a second save and the recovery copy keep the template.
    if (page.isTemplate()) {
        // The slots and their tail are written for a template page only; the count is capped like
        // the others.
        for (int i = 1; i <= std::min(t.autoTreePointCount, kMaxTreeTemplateSlots); ++i)
            writeSection(lines, Section::TreeSlot, page, i);
        writeSection(lines, Section::TreeTail, page);
    }
    return result;
}

// Replaces the composite file in one step. The ratios go to the preferences after the file has
// been committed, so a failed save does not change them.
Status WriteCompositeFile(PageDocument& doc, const ProductPaths& paths)
{
    const WorkingFolder folder = doc.folder;
    const std::optional<QString> path = folder.filePath(QLatin1String(kCompositeFileName));
    if (!path || !folder.ensureExists())
        return Status::failure(QStringLiteral("There is no working folder."));
    const CompositeText text = ComposeCompositeFile(doc.page, folder);
    QByteArray bytes;
    for (const QString& line : text.lines) {
        // Lines end with a plain line feed, but the breaks inside an object's text go out as they
        // are. The file can therefore mix both kinds, which SplitCompositeText accepts.
        bytes += line.toUtf8();
        bytes += '\n';
    }
    QSaveFile file(*path);
    // An incomplete write returns before the commit, and a QSaveFile destroyed without a commit
    // drops its data; the earlier file stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.commit())
        return Status::failure(file.errorString());
    applyRatioSaves(paths, text.ratios);
    return Status::success();
}

// Cuts the bytes into lines at CR, LF or the pair of them. "a", CR LF, "b", CR, "c", LF gives a, b
// and c: a break at the very end adds no empty line, whereas two breaks in a row do give one.
// textContinuationLines depends on this when it works out what to expect.
QStringList SplitCompositeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // One invalid sequence is enough to read the whole text again as Latin-1. A lone byte E9
    // between plain letters is not UTF-8, for example, and becomes an e with an acute accent.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // The line feed of a pair is stepped over, or it would count as a second, empty line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The last line may lack a break; without this it would be lost.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// Resets the page's settings, then goes through the lines once. A key that opens a record moves
// that section's current record on, and the keys after it go there until the next one opens. A
// value that cannot be read may stop the loop, but what was stored before it stays on the page,
// and the trimming and repairs after the loop run in both cases. The folder may be null; then no
// picture files are removed.
CompositeReadOutcome ReadCompositeText(Page& page, const QStringList& lines,
                                       const WorkingFolder* folder)
{
    CompositeReadOutcome outcome;
    PageProjectSettings& m = page.multiPage;
    PageWebSettings& w = page.webPage;
    PageTreeTemplate& t = page.treeTemplate;

    // Has to come before the first line, because the record counts below go up from what the reset
    // leaves.
    ResetPageSettings(page, PageResetFor::Reading);
    HolderPresentFlags& flags = page.holderPresentFlags;
    // An object the file does not say is hidden is shown.
    for (int i = 1; i <= kMaxObjectSlots; ++i)
        page.graphic(i).visible = true;

    // The record that later keys of each kind go to; -1 while they are being left out
    // (before the first object, or past a limit).
    int object = -1;
    // These start at 0 and not at -1: a key that comes before its section's first record lands in
    // entry 0, which the writer leaves out.
    int slide = 0;
    int menuItem = 0;
    int bookRead = 0;
    int bookPage = 0;
    int treeSlot = 0;
    // Starting at 0 makes tree values that come before the first slot count as belonging to a bad
    // slot, so they are skipped.
    int badTreeSlot = 0;
    // The text continuation lines still expected after "TextEncoded" gave the whole text.
    QStringList expectedContinuation;
    // The object whose whole text has just come from TextEncoded, or -1.
    int encodedTextObject = -1;

    const QHash<QString, KeyPlace>& keys = knownKeys();
    int lineNumber = 0;
    try {
        for (const QString& line : lines) {
            ++lineNumber;
            // This test comes before the search for a key, because a line of the text may look
            // like one: "Color=5" typed into a text box would otherwise set the object's colour.
            // At the first line that differs, the expectation is dropped and that line is read in
            // the normal way.
            if (!expectedContinuation.isEmpty()) {
                if (line == expectedContinuation.front()) {
                    expectedContinuation.removeFirst();
                    continue;
                }
                expectedContinuation.clear();
            }
            const qsizetype eq = line.indexOf(u'=');
            // A line without an equals sign continues the current object's text and is joined to
            // it with a Windows line break. Before the first object, or past the object limit,
            // there is nothing to join it to and it is dropped.
            if (eq < 0) {
                if (object > 0)
                    page.graphic(object).text += QLatin1String("\r\n") + line;
                continue;
            }
            // The key is trimmed but the value is not, so leading spaces in a text are kept. The
            // cut is at the first equals sign; later ones belong to the value.
            const QString key = line.left(eq).trimmed().toUpper();
            const QString value = line.mid(eq + 1, kMaxCompositeValueChars);
            const auto found = keys.constFind(key);
            if (found == keys.constEnd())
                continue;
            const KeyPlace place = *found;

            // Stays 0 for the sections that do not repeat, which the table ignores.
            int record = 0;
            switch (place.section) {
            case Section::Object:
                if (place.index == 0) {
                    // Past the limit the current object becomes -1, so the rest of the surplus
                    // block, its text lines included, is left out instead of overwriting the last
                    // object that fitted.
                    if (page.graphicCount >= kMaxObjectSlots) {
                        outcome.surplusRecords = true;
                        object = -1;
                    } else {
                        object = ++page.graphicCount;
                    }
                }
                record = object;
                break;
            case Section::Slide:
                if (place.index == 0) {
                    if (value.isEmpty())
                        continue;
                    if (m.ssCount >= kMaxSlides) {
                        outcome.surplusRecords = true;
                        slide = -1;
                    } else {
                        slide = ++m.ssCount;
                        // The editor's count and file list grow together with the slides.
                        m.ssEditCount = m.ssCount;
                        m.ssEditorFiles << value;
                    }
                }
                record = slide;
                break;
            case Section::MenuItem:
                if (place.index == 0) {
                    if (w.menuItemCount >= kMaxMenuItems) {
                        outcome.surplusRecords = true;
                        menuItem = -1;
                    } else {
                        menuItem = ++w.menuItemCount;
                    }
                }
                record = menuItem;
                break;
            case Section::BookPage:
                if (place.index == 0) {
                    // Blocks are counted apart from bookPageCount, which holds the number the file
                    // claims; the two are compared after the loop.
                    if (bookRead >= kMaxBookPages) {
                        outcome.surplusRecords = true;
                        bookPage = -1;
                    } else {
                        bookPage = ++bookRead;
                    }
                }
                record = bookPage;
                break;
            case Section::TreeSlot:
                if (place.index == 0) {
                    if (t.autoTreeReadCount >= kMaxTreeTemplateSlots) {
                        outcome.surplusRecords = true;
                        treeSlot = -1;
                    } else {
                        treeSlot = ++t.autoTreeReadCount;
                        // The number of slots read is also the number of points the writer will
                        // put out again.
                        t.autoTreePointCount = t.autoTreeReadCount;
                        t.hasAutoTreePoints = true;
                    }
                }
                record = treeSlot;
                break;
            default:
                break;
            }
            if (record < 0)
                continue;

            // Built anew for the line, because the pointers have to lead into the current record.
            const std::vector<Binding> list = bindings(place.section, page, record);
            const Binding& b = list[size_t(place.index)];
            if (place.section == Section::TreeSlot) {
                // A slot value that is no number empties that slot (no person goes there)
                // and the reading goes on; the slots after it keep their numbers.
                if (record == badTreeSlot)
                    continue;
                // The inner handler keeps a bad slot value from reaching the outer one, which
                // would end the reading.
                try {
                    applyValue(b, value);
                } catch (const ConversionError&) {
                    // The whole slot is emptied, not just the bad edge. With a bad Y1 in slot 3,
                    // the X1 stored before is set back to 0, and the X2 and Y2 that follow are
                    // skipped by the test above.
                    badTreeSlot = record;
                    t.autoTreeRects.X1[size_t(record)] = 0;
                    t.treeTemplateY1[size_t(record)] = 0;
                    t.treeTemplateX2[size_t(record)] = 0;
                    t.treeTemplateY2[size_t(record)] = 0;
                }
                continue;
            }
            if (b.type == KeyType::EncodedText) {
                applyValue(b, value);
                // Noted so that the Text key that follows for the same object can be recognised as
                // a repetition.
                encodedTextObject = record;
                continue;
            }
            if (b.type == KeyType::MultiLineText) {
                // "TextEncoded" came first and holds the whole text: the plain copy that
                // follows is passed over, line by line, as long as it matches.
                const bool encoded = encodedTextObject == record;
                // Cleared whatever the outcome, so a second Text key for the same object is read
                // as a plain one.
                encodedTextObject = -1;
                const QString& text = page.graphic(record).text;
                // The first line decides: if it equals the first line of the decoded text, the
                // encoded version stands and the other lines are expected next. If not, the plain
                // value replaces it. An empty text matches an empty value, because value(0) of an
                // empty list is an empty string.
                if (encoded && SplitCompositeText(text.toUtf8()).value(0) == value) {
                    expectedContinuation = textContinuationLines(text);
                    continue;
                }
                applyValue(b, value);
                continue;
            }
            applyValue(b, value);

            if (place.section == Section::Object && key == QLatin1String("HOLDERTYPE")) {
                // Taken from the record that applyValue has just filled. The range test relies on
                // the order of the enum: a holder type added between SlideshowHolder and
                // BookHolder would be included without further change.
                const HolderType kind = page.graphic(record).holderType;
                if ((kind >= HolderType::SlideshowHolder && kind <= HolderType::BookHolder)
                    || kind == HolderType::EmbeddedPageHolder
                    || kind == HolderType::MenuPhotoHolder)
                    if (bool* flag = HolderPresentFlag(flags, kind))
                        *flag = true;
            } else if (key == QLatin1String("PHRATIO")) {
                // The ratios are collected here and not saved, so reading a text alone leaves the
                // preferences untouched.
                outcome.ratios.photo = m.photoHolder.ratio;
            } else if (key == QLatin1String("MSGRATIO")) {
                outcome.ratios.message = m.messageHolder.ratio;
            } else if (key == QLatin1String("SSRATIO")) {
                outcome.ratios.slideshow = m.slideshowHolder.ratio;
            } else if (key == QLatin1String("BKRATIO")) {
                if (m.bookHolderRatio > 0)
                    outcome.ratios.book = m.bookHolderRatio;
            } else if (key == QLatin1String("NUMBKPAGES")) {
                // Brought into range at once, because the count is used as an index after the
                // loop.
                if (m.bookPageCount > kMaxBookPages) {
                    outcome.surplusRecords = true;
                    m.bookPageCount = kMaxBookPages;
                } else if (m.bookPageCount < 0) {
                    m.bookPageCount = 0;
                }
            }
        }
    } catch (const ConversionError&) {
        // The line number is noted, and the code below still puts the partly read page in order.
        outcome.stopped = true;
        outcome.stoppedAtLine = lineNumber;
    }

    // A page without its block would have no id, and id-less pages would share their
    // files: the book has as many pages as the file has blocks, never more.
    if (m.bookPageCount > bookRead)
        m.bookPageCount = bookRead;
    for (int i = m.bookPageCount + 1; i < kBookPageEntries; ++i)
        InitBook(m.bookPages[size_t(i)]);

    if (t.autoTreeReadCount > 0) {
        const QString generations = generationsForSlots(t.autoTreeReadCount);
        if (!generations.isEmpty())
            t.numGenerationsText = generations;
        page.graphic(1).stackOrder = 0;
    }
    // These two come last, when the number of objects is final and the values can no longer
    // change. The repair in particular must see every object before it hands out a free slot.
    clampCaptionValues(page);
    repairSlots(page, folder);
    return outcome;
}

// Reads the file into the page and reports problems to the user. A missing file, or one that
// cannot be opened, leaves the page as it was, since the reset happens inside ReadCompositeText.
void ReadCompositeFile(PageDocument& doc, const ProductPaths& paths, Prompter& prompter)
{
    const WorkingFolder folder = doc.folder;
    const std::optional<QString> path = folder.filePath(QLatin1String(kCompositeFileName));
    QFile file(path.value_or(QString()));
    if (!path || !file.exists()) {
        prompter.message(QLatin1String(kCompositeMissingMessage));
        return;
    }
    CompositeReadOutcome outcome;
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened is reported with the same message as one whose reading
        // stopped midway.
        outcome.stopped = true;
    } else {
        const QByteArray bytes = file.readAll();
        outcome = ReadCompositeText(doc.page, SplitCompositeText(bytes), &folder);
    }
    // Ratios found before a stop are saved as well. After that both messages may appear, one after
    // the other, if the file stopped early and also held too many records.
    applyRatioSaves(paths, outcome.ratios);
    if (outcome.stopped)
        prompter.message(QLatin1String(kCompositeReadErrorMessage));
    if (outcome.surplusRecords)
        prompter.message(QLatin1String(kCompositeSurplusMessage));
}

}  // namespace kv::pagefile
