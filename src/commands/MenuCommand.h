#pragma once

#include <QString>

#include <span>

namespace kv::base {
struct AppContext;
class MenuHost;
}  // namespace kv::base

namespace kv::commands {

// The words of the command table (commands/CommandTable.h): the stable id of each menu
// row, a row with its text, handler, condition and list width, and a section of rows.
// The handlers of the menu files see only these, never the table itself, so the table can
// name every handler without a loop back.

enum class MenuLevel { First, Second, Third };

// One id per row. Separators and captions share two ids: they run nothing.
enum class CommandId {
    Separator,
    Caption,
    // [New]
    NewColorBackground, NewPicturePage, NewGreetingCard, NewMatchedObjectPage, NewOpenPage,
    NewOpenRecentPage, NewSavePage, NewClosePage, NewSaveForQuickRecall, NewOpenQuickRecallPage,
    NewRestoreLastPage, NewReverseAllChanges, NewSaveLayoutAsAJPEG, NewSaveLayoutAsAPNG, NewPrint,
    NewQuit,
    // [Add]
    AddPictures, AddFromFavoriteFolders, AddTextBox, AddColorPanel, AddLine, AddButton, AddLinkTag,
    AddPhotoGrid, AddPhotoFrame, AddImageMask, AddMediaHolders, AddMediaButton, AddSlideshowImages,
    AddBookPages, AddMediaHolderGuide, AddScrollingBanner, AddBorder,
    // [iEdit]
    EditCrop, EditCutoutMask, EditSetRotation, EditApplyRotation, EditAdjustImage, EditArtistic,
    EditFlipImage, EditBevelImage, EditConvertToImage, EditAllowSkewing, EditChangeLineThickness,
    EditRestorePreviousImage, EditRestoreOriginalImage, EditKeepAsOriginalImage,
    EditDuplicateImage, EditSaveObjectRatio, EditDeleteObject,
    // [Layer]
    LayerReSelect, LayerSelectAll, LayerReorderLayer, LayerGuideLines, LayerChangeBackground,
    LayerMergeSelected, LayerMergeAllLayers, LayerFlattenAll, LayerFullFillBG, LayerHideObject,
    LayerFreezeRatio, LayerUnFreezeRatio, LayerUnlockAll, LayerShowAll, LayerDeleteHiddenLayers,
    LayerSetAsCutoutLayer, LayerApplyCutouts,
    // [Link]
    LinkSlideshowControl, LinkBookShowPerHide, LinkPopupPhoto, LinkGraphicMessage, LinkPopupText,
    LinkAudioLink, LinkVideoLink, LinkEmbeddedPageLink, LinkPDFLink, LinkPageLink, LinkMediaLink,
    LinkDropdownMenu, LinkEMailLink, LinkExternalURLLink, LinkInsertHTMLCode, LinkCopyLink,
    LinkPasteLink, LinkRemoveLink,
    // [Action]
    ActionHiResRender, ActionMakePanoImage, ActionFontManager, ActionFamilyDatabase,
    ActionSaveSelectedImage, ActionCropFullPage, ActionResizePage,
    // [KFT]
    FamilyOpenDatabase, FamilyExtendedTree, FamilyDescendants, FamilyGraphicPage,
    FamilyEmbeddedPhoto,
    // [KFT] rows no list shows (commands/CommandTable.h, UnlistedCommandTable)
    FamilyPaternalTree, FamilyMaternalTree, FamilyCreateAutoExtendedTree,
    FamilyCreateAutoDescendants,
    // [Internet]
    InternetActionPageQuickview, InternetBuildActionPage, InternetBrokenLinkFixer,
    InternetActionPagesManager, InternetAudioFilesManager, InternetConfigureWebServer,
    InternetMediaLinksManager, InternetSwitchUser, InternetOpenLocalWebPage,
    InternetMakeWebpageQRCode,
    // [Template]
    TemplateDownloadPage, TemplateTextTutorial, TemplateVideoTutorial,
    // [Help]
    HelpDocument, HelpTutorialVideos, HelpAbout,
    // [Copy Media Guide]
    CopyGuideSlideshow, CopyGuidePopupPhoto, CopyGuideMenuPhoto, CopyGuideGraphicMessage,
    CopyGuideBookPage, CopyGuideUserSelected,
    // [Matched Object Page]
    MatchedObjectPageSlideshowHolder, MatchedObjectPagePhotoHolder, MatchedObjectPageBookHolder,
    MatchedObjectPageGraphicMessageHolder,
    // [Media Holder Guide]
    MediaHolderGuideSlideshowHolder, MediaHolderGuidePhotoHolder, MediaHolderGuideMenuPhotoHolder,
    MediaHolderGuideBookHolder, MediaHolderGuideGraphicMessageHolder, MediaHolderGuideUserSelected,
    // [Color Background]
    ColorBackground43IPadPerTablet, ColorBackgroundTVMirroring, ColorBackground169Smartphone,
    ColorBackground12X12Square, ColorBackgroundVerticalPhonePage, ColorBackgroundVerticalPadPage,
    ColorBackgroundDesktopPerPadPage, ColorBackgroundSquarePage, ColorBackgroundFacebookPanorama,
    ColorBackground8X10, ColorBackground5X7, ColorBackground4X6, ColorBackground8X11,
    ColorBackground8HalfX11, ColorBackground8X12, ColorBackground11X14, ColorBackground16X20,
    ColorBackgroundSameAsPrevious, ColorBackgroundCustomSize,
    // [Greeting Card]
    GreetingCardSideFold, GreetingCardTopFold,
    // [MergePrev]
    MergePrevKeepBaseLayers, MergePrevDeleteBaseLayers,
    // [Slideshow Control]
    SlideshowControlNext, SlideshowControlPrevious, SlideshowControlShow,
    // [Media Holders]
    MediaHoldersSlideshowHolder, MediaHoldersBookHolder, MediaHoldersPhotoHolder,
    MediaHoldersMenuPhotoHolder, MediaHoldersGraphicMessageHolder, MediaHoldersPopupTextHolder,
    MediaHoldersPDFHolder, MediaHoldersHorizVideoHolder, MediaHoldersVertVideoHolder,
    MediaHoldersEmbeddedPageHolder,
    // [Save As JPEG]
    SaveAsJPEGFullSize, SaveAsJPEGHalfSize, SaveAsJPEGThirdSize, SaveAsJPEGQuarterSize,
    SaveAsJPEGSixthSize, SaveAsJPEGAsAFacebookPanorama, SaveAsJPEGUserDefined,
    // [Set Rotation]
    SetRotation0Degs, SetRotationPlus5DegsCW, SetRotation45DegsCW, SetRotation90DegsCW,
    SetRotationPlus5DegsCCW, SetRotation45DegsCCW, SetRotation90DegsCCW, SetRotation180Degs,
    SetRotationMatchToPrevious,
    // [Flip Image]
    FlipImageVertical, FlipImageHorizontal,
    // [Bevel Image]
    BevelImageRectangular, BevelImageOval,
    // [Guide Lines]
    GuideLinesXYCenter, GuideLinesRuleOfThirds, GuideLinesPanoSafeZone,
    GuideLinesPhotobookSafeZone, GuideLinesFullGrid, GuideLinesOff,
    // [Crop]
    CropRandomAspect, CropKeepObjectAspect, CropPrevObjectAspect, CropBackgroundAspect,
    CropSquareAspect, CropOvalRandom, CropOvalFitPrevObject, CropStandardAspects,
    // [Artistic]
    ArtisticWatercolor, ArtisticChalkSketch, ArtisticPencilSketch, ArtisticColorImage,
    ArtisticTexturizeImage,
    // [Reorder Layer]
    ReorderLayerBringToFront, ReorderLayerSendToBack, ReorderLayerForwardOne, ReorderLayerBackOne,
    ReorderLayerBehindPrevObject, ReorderLayerFrontOfPrevObject,
    // [Crop Full Page]
    CropFullPageRandomAspect, CropFullPagePrevObjectAspect, CropFullPageKeepBGAspect,
    CropFullPageSquareAspect, CropFullPageStandardAspects,
    // [Border]
    BorderNone, BorderThin, BorderMedium, BorderWide, BorderColor,
    // [Card Size]
    CardSize8HalfX11, CardSizeA4,
    // [Book Page Guide]
    BookPageGuideStandardBook, BookPageGuideOpenUpPerDnBook,
    // [User Selected Guide]
    UserSelectedGuideTransparent, UserSelectedGuideSolid,
    // [Book Holder]
    BookHolderStandardBook, BookHolderOpenUpPerDnBook,
    // [Orientation]
    OrientationPortrait, OrientationLandscape,
    // [Watercolor]
    WatercolorWatercolor1, WatercolorWatercolor2, WatercolorWatercolor3, WatercolorWatercolor4,
    // [Chalk Sketch]
    ChalkSketchCharcoalLight, ChalkSketchCharcoalDark, ChalkSketchColorPastelLight,
    ChalkSketchColorPastelDark,
    // [Pencil Sketch]
    PencilSketchLightColor, PencilSketchHeavyColor, PencilSketchLightGray, PencilSketchHeavyGray,
    // [Standard Aspects]
    StandardAspects4X6Portrait, StandardAspects4X6Landscape, StandardAspects5X7Portrait,
    StandardAspects5X7Landscape, StandardAspects8X10Portrait, StandardAspects8X10Landscape,
    StandardAspects8X11Portrait, StandardAspects8X11Landscape, StandardAspectsGoldenPortrait,
    StandardAspectsGoldenLandscape, StandardAspects169Landscape,
    // [Standard BG Aspects]
    StandardBGAspects4X6Portrait, StandardBGAspects4X6Landscape, StandardBGAspects5X7Portrait,
    StandardBGAspects5X7Landscape, StandardBGAspects8X10Portrait, StandardBGAspects8X10Landscape,
    StandardBGAspects8X11Portrait, StandardBGAspects8X11Landscape,
    // [Rectangular]
    RectangularSmall, RectangularMedium, RectangularLarge,
    // [Oval]
    OvalSmall, OvalMedium, OvalLarge,
    // [Texturize Image]
    TexturizeImageGetTexture, TexturizeImageNormal, TexturizeImageLight, TexturizeImageDark,
    TexturizeImageBold,
};

struct MenuCommand;
// What a chosen row runs. The row is passed so that one handler can serve the rows of a
// list that differ only in a value (a size, an angle), telling them apart by id.
using CommandHandler = void (*)(base::AppContext& app, base::MenuHost& host, const MenuCommand& row);
// Whether a row may run now. A condition that says no has already told the user why.
using CommandCondition = bool (*)(base::AppContext& app, base::MenuHost& host);

struct MenuCommand
{
    CommandId id;
    const char* text;                        // exactly as the list shows it, blanks included
    CommandHandler run = nullptr;            // nullptr only for separators and captions
    CommandCondition enabledWhen = nullptr;  // nullptr: always
    int listWidth = 0;                       // width of the list the row opens; 0: none

    QString label() const { return QString::fromLatin1(text); }
};

// One section of a list: the rows shown under "[name]".
struct MenuSectionCommands
{
    MenuLevel level;
    const char* name;  // without brackets
    std::span<const MenuCommand> rows;
    // Runs first for every row chosen in this section, separators included.
    CommandHandler everyRow = nullptr;
    // The name the section is opened and routed under when it is not its own name.
    const char* dispatchName = nullptr;
    // The list moves a marker ("-->") in front of one of its rows, changing the blanks.
    bool markedRows = false;

    QString routeName() const { return QString::fromLatin1(dispatchName ? dispatchName : name); }
};

}  // namespace kv::commands
