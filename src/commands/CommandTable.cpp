/*
 * Maps every menu row to the code it runs, as constant tables of rows grouped into sections, and
 * finds and runs rows from those tables. A request comes in either as a section name with the
 * row's text or as a command id; both paths end in the same pair of table entries, a section and a
 * row, which one function then executes. That function calls the section's hook first, then the
 * row's optional condition, then the row's handler. The lookups keep no state and hand out
 * pointers into the tables, so a result stays valid for the whole run of the program and must not
 * be freed.
 */
#include "commands/CommandTable.h"

#include "base/MenuHost.h"
#include "commands/Action.h"
#include "commands/Add.h"
#include "commands/CopyMediaGuide.h"
#include "commands/Edit.h"
#include "commands/Family.h"
#include "commands/Help.h"
#include "commands/Internet.h"
#include "commands/Layer.h"
#include "commands/Link.h"
#include "commands/New.h"
#include "page/Holders.h"
#include "page/LayerStrip.h"
#include "page/PresetMenus.h"
#include "pagefile/NewPages.h"
#include "platform/Prompter.h"

#include "base/AppContext.h"

using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::commands {

namespace {

// The rows of each section, in the order the list shows them; the texts are the lists'
// own, leading blanks and separator dashes included.

// [New]
constexpr MenuCommand kNewRows[] = {
    {CommandId::Caption, "New Page . . ."},
    {CommandId::NewColorBackground, "   Color Background", &NewColorBackgroundPage, nullptr, 146},
    {CommandId::NewPicturePage, "   Picture Page", &NewPicturePage},
    {CommandId::Caption, "Special . . ."},
    {CommandId::NewGreetingCard, "   Greeting Card", &NewGreetingCard, nullptr, 102},
    {CommandId::NewMatchedObjectPage, "   Matched Object Page", &NewMatchedObjectPage, nullptr, 180},
    {CommandId::Separator, "--------------------"},
    {CommandId::NewOpenPage, "Open Page", &OpenPage},
    {CommandId::NewOpenRecentPage, "Open Recent Page", &OpenRecentPage},
    {CommandId::NewSavePage, "Save Page", &SavePage},
    {CommandId::NewClosePage, "Close Page", &ClosePage},
    {CommandId::Separator, "--------------------"},
    {CommandId::NewSaveForQuickRecall, "Save for Quick Recall", &SaveForQuickRecall},
    {CommandId::NewOpenQuickRecallPage, "Open Quick Recall Page", &OpenQuickRecallPage},
    {CommandId::Separator, "--------------------"},
    {CommandId::NewRestoreLastPage, "Restore Last Page", &RestoreLastPage},
    {CommandId::NewReverseAllChanges, "Reverse All Changes", &ReverseAllChanges},
    {CommandId::Separator, "--------------------"},
    {CommandId::NewSaveLayoutAsAJPEG, "Save Layout As a JPEG", &SaveLayoutAsJpeg, nullptr, 142},
    {CommandId::NewSaveLayoutAsAPNG, "Save Layout As a PNG", &SaveLayoutAsPng},
    {CommandId::Separator, "--------------------"},
    {CommandId::NewPrint, "Print", &PrintPage},
    {CommandId::Separator, "--------------------"},
    {CommandId::NewQuit, "Quit", &Quit},
};

// [Add]
constexpr MenuCommand kAddRows[] = {
    {CommandId::AddPictures, "Picture(s)", &AddPictures},
    {CommandId::AddFromFavoriteFolders, "From Favorite Folders", &AddFromFavoriteFolders},
    {CommandId::AddTextBox, "Text Box", &AddTextBox},
    {CommandId::AddColorPanel, "Color Panel", &AddColorPanel},
    {CommandId::AddLine, "Line", &AddLine},
    {CommandId::AddButton, "Button", &AddButton},
    {CommandId::AddLinkTag, "Link Tag", &AddLinkTag},
    {CommandId::Separator, "--------------------"},
    {CommandId::AddPhotoGrid, "Photo Grid", &AddPhotoGrid},
    {CommandId::AddPhotoFrame, "Photo Frame", &AddPhotoFrame},
    {CommandId::AddImageMask, "Image Mask", &AddImageMask},
    {CommandId::Caption, "---- Active Items ----"},
    {CommandId::AddMediaHolders, "  Media Holders", &OpenMediaHolders, nullptr, 160},
    {CommandId::AddMediaButton, "  Media Button", &AddMediaButton},
    {CommandId::AddSlideshowImages, "  Slideshow Images", &AddSlideshowImages},
    {CommandId::AddBookPages, "  Book Pages", &AddBookPages},
    {CommandId::AddMediaHolderGuide, "  Media Holder Guide", &OpenMediaHolderGuide, nullptr, 160},
    {CommandId::AddScrollingBanner, "  Scrolling Banner", &AddScrollingBanner},
    {CommandId::Separator, "----------------------"},
    {CommandId::AddBorder, "Border", &OpenBorder, nullptr, 136},
};

// [iEdit]
constexpr MenuCommand kIEditRows[] = {
    {CommandId::EditCrop, "Crop", &OpenCrop, &HasPictureToEdit, 142},
    {CommandId::EditCutoutMask, "Cutout/Mask", &OpenCutoutPanel},
    {CommandId::EditSetRotation, "Set Rotation", &OpenSetRotation, nullptr, 120},
    {CommandId::EditApplyRotation, "Apply Rotation", &ApplyRotation},
    {CommandId::EditAdjustImage, "Adjust Image", &AdjustImage, &HasPictureToEdit},
    {CommandId::EditArtistic, "Artistic", &OpenArtistic, &HasPictureToEdit, 112},
    {CommandId::EditFlipImage, "Flip Image", &OpenFlipImage, nullptr, 102},
    {CommandId::EditBevelImage, "Bevel Image", &OpenBevelImage, nullptr, 102},
    {CommandId::EditConvertToImage, "Convert-to-Image", &ConvertToImage},
    {CommandId::EditAllowSkewing, "Allow Skewing", &AllowSkewing},
    {CommandId::EditChangeLineThickness, "Change Line Thickness", &ChangeLineThickness},
    {CommandId::Separator, "----------------------"},
    {CommandId::EditRestorePreviousImage, "Restore Previous Image", &RestorePreviousImage},
    {CommandId::EditRestoreOriginalImage, "Restore Original Image", &RestoreOriginalImage},
    {CommandId::EditKeepAsOriginalImage, "Keep as Original Image", &KeepAsOriginalImage},
    {CommandId::Separator, "----------------------"},
    {CommandId::EditDuplicateImage, "Duplicate Image", &DuplicateImage},
    {CommandId::EditSaveObjectRatio, "Save Object Ratio", &SaveObjectRatio},
    {CommandId::EditDeleteObject, "Delete Object", &DeleteObject},
};

// [Layer]
constexpr MenuCommand kLayerRows[] = {
    {CommandId::LayerReSelect, "ReSelect", &ReSelect},
    {CommandId::LayerSelectAll, "Select All", &SelectAll},
    {CommandId::Separator, "--------------------"},
    {CommandId::LayerReorderLayer, "Reorder Layer", &OpenReorderLayer, &ObjectSelectedForLayer, 136},
    {CommandId::LayerGuideLines, "Guide Lines", &OpenGuideLines, nullptr, 130},
    {CommandId::Separator, "--------------------"},
    {CommandId::LayerChangeBackground, "Change Background", &ChangeBackground},
    {CommandId::LayerMergeSelected, "Merge Selected", &OpenMergeSelected, nullptr, 142},
    {CommandId::LayerMergeAllLayers, "Merge All Layers", &MergeAllLayers},
    {CommandId::LayerFlattenAll, "Flatten All", &FlattenAll},
    {CommandId::LayerFullFillBG, "Full Fill BG", &FullFillBackground},
    {CommandId::Separator, "--------------------"},
    {CommandId::LayerHideObject, "Hide Object", &HideObject},
    {CommandId::LayerFreezeRatio, "Freeze Ratio", &FreezeRatio},
    {CommandId::LayerUnFreezeRatio, "UnFreeze Ratio", &FreezeRatio},
    {CommandId::LayerUnlockAll, "Unlock All", &UnlockAll},
    {CommandId::LayerShowAll, "Show All", &ShowAll},
    {CommandId::LayerDeleteHiddenLayers, "Delete Hidden Layers", &DeleteHiddenLayers},
    {CommandId::Separator, "--------------------"},
    {CommandId::LayerSetAsCutoutLayer, "Set as Cutout Layer", &SetAsCutoutLayer},
    {CommandId::LayerApplyCutouts, "Apply Cutouts", &ApplyCutouts},
};

// [Link]
constexpr MenuCommand kLinkRows[] = {
    {CommandId::LinkSlideshowControl, "Slideshow Control", &OpenSlideshowControl, &ObjectSelectedForControl, 120},
    {CommandId::LinkBookShowPerHide, "Book Show/Hide", &OpenLinkRow},
    {CommandId::LinkPopupPhoto, "Popup Photo", &OpenLinkRow},
    {CommandId::LinkGraphicMessage, "Graphic Message", &OpenLinkRow},
    {CommandId::LinkPopupText, "Popup Text", &OpenLinkRow},
    {CommandId::LinkAudioLink, "Audio Link", &OpenLinkRow},
    {CommandId::LinkVideoLink, "Video Link", &OpenLinkRow},
    {CommandId::LinkEmbeddedPageLink, "Embedded Page Link", &OpenLinkRow},
    {CommandId::LinkPDFLink, "PDF Link", &OpenLinkRow},
    {CommandId::LinkPageLink, "Page Link", &OpenLinkRow},
    {CommandId::LinkMediaLink, "Media Link", &OpenLinkRow},
    {CommandId::LinkDropdownMenu, "Dropdown Menu", &OpenLinkRow},
    {CommandId::LinkEMailLink, "EMail Link", &OpenLinkRow},
    {CommandId::LinkExternalURLLink, "External URL Link", &OpenLinkRow},
    {CommandId::LinkInsertHTMLCode, "Insert HTML Code", &OpenLinkRow},
    {CommandId::Separator, "--------------------"},
    {CommandId::LinkCopyLink, "Copy Link", &CopyLinkRow},
    {CommandId::LinkPasteLink, "Paste Link", &PasteLinkRow},
    {CommandId::LinkRemoveLink, "Remove Link", &RemoveLinkRow},
};

// [Action]
constexpr MenuCommand kActionRows[] = {
    {CommandId::ActionHiResRender, "Hi Res Render", &HiResRender},
    {CommandId::Separator, "--------------------"},
    {CommandId::ActionMakePanoImage, "Make Pano Image", &MakePanoImage},
    {CommandId::Separator, "--------------------"},
    {CommandId::ActionFontManager, "Font Manager", &FontManager},
    {CommandId::ActionFamilyDatabase, "Family Database", &FamilyDatabase},
    {CommandId::Separator, "--------------------"},
    {CommandId::ActionSaveSelectedImage, "Save Selected Image", &SaveSelectedImage},
    {CommandId::Separator, "--------------------"},
    {CommandId::ActionCropFullPage, "Crop Full Page", &OpenCropFullPage, nullptr, 142},
    {CommandId::ActionResizePage, "Resize Page", &ResizePage},
};

// [KFT]
constexpr MenuCommand kKFTRows[] = {
    {CommandId::FamilyOpenDatabase, "Open Family Database", &OpenFamilyDatabase},
    {CommandId::Separator, "--------------------"},
    {CommandId::Caption, "Add Link Button to:"},
    {CommandId::FamilyExtendedTree, "  Extended Tree", &AddFamilyLinkButton},
    {CommandId::FamilyDescendants, "  Descendants", &AddFamilyLinkButton},
    {CommandId::FamilyGraphicPage, "  Graphic Page", &AddFamilyLinkButton},
    {CommandId::FamilyEmbeddedPhoto, "  Embedded Photo", &AddFamilyLinkButton},
};
// The [KFT] rows no list shows.
constexpr MenuCommand kUnlistedKFTRows[] = {
    {CommandId::FamilyPaternalTree, "  Paternal Tree", &AddFamilyLinkButton},
    {CommandId::FamilyMaternalTree, "  Maternal Tree", &AddFamilyLinkButton},
    {CommandId::FamilyCreateAutoExtendedTree, "Create Auto-Extended Tree", &CreateFamilyAutoTree},
    {CommandId::FamilyCreateAutoDescendants, "Create Auto-Descendants", &CreateFamilyAutoTree},
};

// [Internet]
constexpr MenuCommand kInternetRows[] = {
    {CommandId::InternetActionPageQuickview, "Action Page Quickview", &ActionPageQuickview},
    {CommandId::InternetBuildActionPage, "Build Action Page", &BuildActionPage},
    {CommandId::Separator, "---------------------"},
    {CommandId::InternetBrokenLinkFixer, "Broken Link Fixer", &OpenInternetWindow},
    {CommandId::Separator, "---------------------"},
    {CommandId::InternetActionPagesManager, "Action Pages Manager", &OpenInternetWindow},
    {CommandId::InternetAudioFilesManager, "Audio Files Manager", &OpenInternetWindow},
    {CommandId::InternetConfigureWebServer, "Configure Web Server", &ConfigureWebServer},
    {CommandId::InternetMediaLinksManager, "Media Links Manager", &OpenInternetWindow},
    {CommandId::InternetSwitchUser, "Switch User", &SwitchUser},
    {CommandId::Separator, "---------------------"},
    {CommandId::InternetOpenLocalWebPage, "Open Local Web Page", &OpenLocalWebPage},
    {CommandId::InternetMakeWebpageQRCode, "Make Webpage QR Code", &OpenInternetWindow},
};

// [Template]
constexpr MenuCommand kTemplateRows[] = {
    {CommandId::TemplateDownloadPage, "Template Download Page", &OpenTemplateDownloadPage},
    {CommandId::TemplateTextTutorial, "Text Tutorial", &OpenTemplateTextTutorial},
    {CommandId::TemplateVideoTutorial, "Video Tutorial", &OpenTemplateVideoTutorial},
};

// [Help]
constexpr MenuCommand kHelpRows[] = {
    {CommandId::HelpDocument, "Kolvane Pro - Help", &OpenHelpDocument},
    {CommandId::HelpTutorialVideos, "Tutorial Videos", &OpenTutorialVideos},
    {CommandId::Separator, "--------------------"},
    {CommandId::HelpAbout, "About Kolvane Pro", &ShowAbout},
};

// [Copy Media Guide]
constexpr MenuCommand kCopyMediaGuideRows[] = {
    {CommandId::Caption, "Copy Guide for...", &CopyGuide},
    {CommandId::CopyGuideSlideshow, "  Slideshow", &CopyGuide},
    {CommandId::CopyGuidePopupPhoto, "  Popup Photo", &CopyGuide},
    {CommandId::CopyGuideMenuPhoto, "  Menu Photo", &CopyGuide},
    {CommandId::CopyGuideGraphicMessage, "  Graphic Message", &CopyGuide},
    {CommandId::CopyGuideBookPage, "  Book Page", &CopyGuide},
    {CommandId::CopyGuideUserSelected, "  User Selected", &CopyGuide},
};

// [Matched Object Page]
constexpr MenuCommand kMatchedObjectPageRows[] = {
    {CommandId::Caption, "Match to..."},
    {CommandId::MatchedObjectPageSlideshowHolder, "  Slideshow Holder", &NewPageMatchedToHolder},
    {CommandId::MatchedObjectPagePhotoHolder, "  Photo Holder", &NewPageMatchedToHolder},
    {CommandId::MatchedObjectPageBookHolder, "  Book Holder", &NewPageMatchedToHolder, nullptr, 160},
    {CommandId::MatchedObjectPageGraphicMessageHolder, "  Graphic Message Holder", &NewPageMatchedToHolder},
};

// [Media Holder Guide]
constexpr MenuCommand kMediaHolderGuideRows[] = {
    {CommandId::Caption, "Match to..."},
    {CommandId::MediaHolderGuideSlideshowHolder, "  Slideshow Holder", &MatchGuideToHolder},
    {CommandId::MediaHolderGuidePhotoHolder, "  Photo Holder", &MatchGuideToHolder},
    {CommandId::MediaHolderGuideMenuPhotoHolder, "  Menu Photo Holder", &MatchGuideToHolder},
    {CommandId::MediaHolderGuideBookHolder, "  Book Holder", &OpenBookPageGuide, nullptr, 160},
    {CommandId::MediaHolderGuideGraphicMessageHolder, "  Graphic Message Holder", &MatchGuideToHolder},
    {CommandId::MediaHolderGuideUserSelected, "  User Selected", &OpenUserGuide, nullptr, 120},
};

// [Color Background]
constexpr MenuCommand kColorBackgroundRows[] = {
    {CommandId::ColorBackground43IPadPerTablet, "4:3 iPad/Tablet", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackgroundTVMirroring, "TV Mirroring", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground169Smartphone, "16:9 Smartphone", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground12X12Square, "12X12 Square", &ChooseBackgroundSize},
    {CommandId::Caption, "-- KFT Action Pages --", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackgroundVerticalPhonePage, "  Vertical Phone Page", &ChooseBackgroundSize},
    {CommandId::ColorBackgroundVerticalPadPage, "  Vertical Pad Page", &ChooseBackgroundSize},
    {CommandId::ColorBackgroundDesktopPerPadPage, "  Desktop/Pad Page", &ChooseBackgroundSize},
    {CommandId::ColorBackgroundSquarePage, "  Square Page", &ChooseBackgroundSize},
    {CommandId::Separator, "-----------------------", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackgroundFacebookPanorama, "Facebook Panorama", &ChooseBackgroundSize},
    {CommandId::ColorBackground8X10, "8 X 10", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground5X7, "5 X 7", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground4X6, "4 X 6", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground8X11, "8 X 11", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground8HalfX11, "8.5 X 11", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground8X12, "8 X 12", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground11X14, "11 X 14", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackground16X20, "16 X 20", &ChooseBackgroundSize, nullptr, 82},
    {CommandId::ColorBackgroundSameAsPrevious, "Same as previous", &ChooseBackgroundSize},
    {CommandId::ColorBackgroundCustomSize, "Custom Size", &ChooseBackgroundSize},
};

// [Greeting Card]
constexpr MenuCommand kGreetingCardRows[] = {
    {CommandId::GreetingCardSideFold, "1/4 - Side Fold", &ChooseCardFold, nullptr, 144},
    {CommandId::GreetingCardTopFold, "1/4 - Top Fold", &ChooseCardFold, nullptr, 144},
};

// [MergePrev]
constexpr MenuCommand kMergePrevRows[] = {
    {CommandId::MergePrevKeepBaseLayers, "Keep Base Layers", &MergeSelected},
    {CommandId::MergePrevDeleteBaseLayers, "Delete Base Layers", &MergeSelected},
};

// [Slideshow Control]
constexpr MenuCommand kSlideshowControlRows[] = {
    {CommandId::SlideshowControlNext, "Next", &SetSlideshowControlLink},
    {CommandId::SlideshowControlPrevious, "Previous", &SetSlideshowControlLink},
    {CommandId::SlideshowControlShow, "Show", &SetSlideshowControlLink},
};

// [Media Holders]
constexpr MenuCommand kMediaHoldersRows[] = {
    {CommandId::MediaHoldersSlideshowHolder, "Slideshow Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersBookHolder, "Book Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersPhotoHolder, "Photo Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersMenuPhotoHolder, "Menu Photo Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersGraphicMessageHolder, "Graphic Message Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersPopupTextHolder, "Popup Text Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersPDFHolder, "PDF Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersHorizVideoHolder, "Horiz. Video Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersVertVideoHolder, "Vert. Video Holder", &AddHolderOfRow},
    {CommandId::MediaHoldersEmbeddedPageHolder, "Embedded Page Holder", &AddHolderOfRow},
};

// [Save As JPEG]
constexpr MenuCommand kSaveAsJPEGRows[] = {
    {CommandId::SaveAsJPEGFullSize, "Full Size", &SaveAsJpegOfSize},
    {CommandId::SaveAsJPEGHalfSize, "1/2 Size", &SaveAsJpegOfSize},
    {CommandId::SaveAsJPEGThirdSize, "1/3 Size  - Facebook", &SaveAsJpegOfSize},
    {CommandId::SaveAsJPEGQuarterSize, "1/4 Size", &SaveAsJpegOfSize},
    {CommandId::SaveAsJPEGSixthSize, "1/6 Size  - Blog", &SaveAsJpegOfSize},
    {CommandId::SaveAsJPEGAsAFacebookPanorama, "As a Facebook Panorama", &SaveAsJpegOfSize},
    {CommandId::SaveAsJPEGUserDefined, "User Defined", &SaveAsJpegOfSize},
};

// [Set Rotation]
constexpr MenuCommand kSetRotationRows[] = {
    {CommandId::SetRotation0Degs, "0 Degs.", &RotateToPreset},
    {CommandId::SetRotationPlus5DegsCW, "+5 Degs. CW", &RotateToPreset},
    {CommandId::SetRotation45DegsCW, "45 Degs. CW", &RotateToPreset},
    {CommandId::SetRotation90DegsCW, "90 Degs. CW", &RotateToPreset},
    {CommandId::SetRotationPlus5DegsCCW, "+5 Degs. CCW", &RotateToPreset},
    {CommandId::SetRotation45DegsCCW, "45 Degs. CCW", &RotateToPreset},
    {CommandId::SetRotation90DegsCCW, "90 Degs. CCW", &RotateToPreset},
    {CommandId::SetRotation180Degs, "180 Degs.", &RotateToPreset},
    {CommandId::SetRotationMatchToPrevious, "Match to Previous", &RotateToPreset},
};

// [Flip Image]
constexpr MenuCommand kFlipImageRows[] = {
    {CommandId::FlipImageVertical, "Vertical", &FlipSelected},
    {CommandId::FlipImageHorizontal, "Horizontal", &FlipSelected},
};

// [Bevel Image]
constexpr MenuCommand kBevelImageRows[] = {
    {CommandId::BevelImageRectangular, "Rectangular", &OpenBevelSizes, nullptr, 110},
    {CommandId::BevelImageOval, "Oval", &OpenBevelSizes, nullptr, 110},
};

// [Guide Lines]
constexpr MenuCommand kGuideLinesRows[] = {
    {CommandId::GuideLinesXYCenter, "X-Y Center", &ShowGuideLines},
    {CommandId::GuideLinesRuleOfThirds, "Rule of 1/3s", &ShowGuideLines},
    {CommandId::GuideLinesPanoSafeZone, "Pano Safe Zone", &ShowGuideLines},
    {CommandId::GuideLinesPhotobookSafeZone, "Photobook Safe Zone", &ShowGuideLines},
    {CommandId::GuideLinesFullGrid, "Full Grid", &ShowGuideLines},
    {CommandId::GuideLinesOff, "Guide Lines Off", &ShowGuideLines},
};

// [Crop]
constexpr MenuCommand kCropRows[] = {
    {CommandId::CropRandomAspect, "Random Aspect", &CropToAspect},
    {CommandId::CropKeepObjectAspect, "Keep Object Aspect", &CropToAspect},
    {CommandId::CropPrevObjectAspect, "Prev Object Aspect", &CropToAspect},
    {CommandId::CropBackgroundAspect, "Background Aspect", &CropToAspect},
    {CommandId::CropSquareAspect, "Square Aspect", &CropToAspect},
    {CommandId::CropOvalRandom, "Oval-Random", &CropToAspect},
    {CommandId::CropOvalFitPrevObject, "Oval-Fit Prev Object", &CropToAspect},
    {CommandId::CropStandardAspects, "Standard Aspects", &OpenStandardAspects, nullptr, 110},
};

// [Artistic]
constexpr MenuCommand kArtisticRows[] = {
    {CommandId::ArtisticWatercolor, "Watercolor", &OpenArtisticVariants, &PictureSelected, 110},
    {CommandId::ArtisticChalkSketch, "Chalk Sketch", &OpenArtisticVariants, &PictureSelected, 130},
    {CommandId::ArtisticPencilSketch, "Pencil Sketch", &OpenArtisticVariants, &PictureSelected, 120},
    {CommandId::ArtisticColorImage, "Color Image", &ColorImage},
    {CommandId::ArtisticTexturizeImage, "Texturize Image", &OpenArtisticVariants, &PictureOrPanelSelected, 144},
};

// [Reorder Layer]
constexpr MenuCommand kReorderLayerRows[] = {
    {CommandId::ReorderLayerBringToFront, "Bring To Front", &Reorder},
    {CommandId::ReorderLayerSendToBack, "Send To Back", &Reorder},
    {CommandId::ReorderLayerForwardOne, "Forward One", &Reorder},
    {CommandId::ReorderLayerBackOne, "Back One", &Reorder},
    {CommandId::ReorderLayerBehindPrevObject, "Behind Prev Object", &Reorder},
    {CommandId::ReorderLayerFrontOfPrevObject, "Front of Prev Object", &Reorder},
};

// [Crop Full Page]
constexpr MenuCommand kCropFullPageRows[] = {
    {CommandId::CropFullPageRandomAspect, "Random Aspect", &CropPageToAspect},
    {CommandId::CropFullPagePrevObjectAspect, "Prev Object Aspect", &CropPageToAspect},
    {CommandId::CropFullPageKeepBGAspect, "Keep BG Aspect", &CropPageToAspect},
    {CommandId::CropFullPageSquareAspect, "Square Aspect", &CropPageToAspect},
    {CommandId::CropFullPageStandardAspects, "Standard Aspects", &OpenStandardPageAspects, nullptr, 110},
};

// [Border]
constexpr MenuCommand kBorderRows[] = {
    {CommandId::BorderNone, "None", &ChoosePageBorder},
    {CommandId::BorderThin, "Thin", &ChoosePageBorder},
    {CommandId::BorderMedium, "Medium", &ChoosePageBorder},
    {CommandId::BorderWide, "Wide", &ChoosePageBorder},
    {CommandId::BorderColor, "Color", &ChoosePageBorder},
};

// [Card Size]
constexpr MenuCommand kCardSizeRows[] = {
    {CommandId::CardSize8HalfX11, "8.5 X 11", &StartCardPage},
    {CommandId::CardSizeA4, "A4", &StartCardPage},
};

// [Book Page Guide]
constexpr MenuCommand kBookPageGuideRows[] = {
    {CommandId::BookPageGuideStandardBook, "Standard Book", &AddBookPageGuide},
    {CommandId::BookPageGuideOpenUpPerDnBook, "Open Up/Dn Book", &AddBookPageGuide},
};

// [User Selected Guide]
constexpr MenuCommand kUserSelectedGuideRows[] = {
    {CommandId::UserSelectedGuideTransparent, "Transparent", &ArmUserGuide},
    {CommandId::UserSelectedGuideSolid, "Solid", &ArmUserGuide},
};

// [Book Holder]
constexpr MenuCommand kBookHolderRows[] = {
    {CommandId::BookHolderStandardBook, "Standard Book", &ChooseBookPageKind},
    {CommandId::BookHolderOpenUpPerDnBook, "Open Up/Dn Book", &ChooseBookPageKind},
};

// [Orientation]
constexpr MenuCommand kOrientationRows[] = {
    {CommandId::OrientationPortrait, "Portrait", &ChooseOrientation},
    {CommandId::OrientationLandscape, "Landscape", &ChooseOrientation},
};

// [Watercolor]
constexpr MenuCommand kWatercolorRows[] = {
    {CommandId::WatercolorWatercolor1, "Watercolor 1", &ApplyArtisticEffect},
    {CommandId::WatercolorWatercolor2, "Watercolor 2", &ApplyArtisticEffect},
    {CommandId::WatercolorWatercolor3, "Watercolor 3", &ApplyArtisticEffect},
    {CommandId::WatercolorWatercolor4, "Watercolor 4", &ApplyArtisticEffect},
};

// [Chalk Sketch]
constexpr MenuCommand kChalkSketchRows[] = {
    {CommandId::ChalkSketchCharcoalLight, "Charcoal - Light", &ApplyArtisticEffect},
    {CommandId::ChalkSketchCharcoalDark, "Charcoal - Dark", &ApplyArtisticEffect},
    {CommandId::ChalkSketchColorPastelLight, "Color Pastel - Light", &ApplyArtisticEffect},
    {CommandId::ChalkSketchColorPastelDark, "Color Pastel - Dark", &ApplyArtisticEffect},
};

// [Pencil Sketch]
constexpr MenuCommand kPencilSketchRows[] = {
    {CommandId::PencilSketchLightColor, "Light Color", &ApplyArtisticEffect},
    {CommandId::PencilSketchHeavyColor, "Heavy Color", &ApplyArtisticEffect},
    {CommandId::PencilSketchLightGray, "Light Gray", &ApplyArtisticEffect},
    {CommandId::PencilSketchHeavyGray, "Heavy Gray", &ApplyArtisticEffect},
};

// [Standard Aspects]
constexpr MenuCommand kStandardAspectsRows[] = {
    {CommandId::StandardAspects4X6Portrait, "4X6 Portrait", &CropToPrintAspect},
    {CommandId::StandardAspects4X6Landscape, "4X6 Landscape", &CropToPrintAspect},
    {CommandId::StandardAspects5X7Portrait, "5X7 Portrait", &CropToPrintAspect},
    {CommandId::StandardAspects5X7Landscape, "5X7 Landscape", &CropToPrintAspect},
    {CommandId::StandardAspects8X10Portrait, "8X10 Portrait", &CropToPrintAspect},
    {CommandId::StandardAspects8X10Landscape, "8X10 Landscape", &CropToPrintAspect},
    {CommandId::StandardAspects8X11Portrait, "8X11 Portrait", &CropToPrintAspect},
    {CommandId::StandardAspects8X11Landscape, "8X11 Landscape", &CropToPrintAspect},
    {CommandId::StandardAspectsGoldenPortrait, "Golden Portrait", &CropToPrintAspect},
    {CommandId::StandardAspectsGoldenLandscape, "Golden Landscape", &CropToPrintAspect},
    {CommandId::StandardAspects169Landscape, "16:9 Landscape", &CropToPrintAspect},
};

// [Standard BG Aspects]
constexpr MenuCommand kStandardBGAspectsRows[] = {
    {CommandId::StandardBGAspects4X6Portrait, "4X6 Portrait", &CropPageToPrintAspect},
    {CommandId::StandardBGAspects4X6Landscape, "4X6 Landscape", &CropPageToPrintAspect},
    {CommandId::StandardBGAspects5X7Portrait, "5X7 Portrait", &CropPageToPrintAspect},
    {CommandId::StandardBGAspects5X7Landscape, "5X7 Landscape", &CropPageToPrintAspect},
    {CommandId::StandardBGAspects8X10Portrait, "8X10 Portrait", &CropPageToPrintAspect},
    {CommandId::StandardBGAspects8X10Landscape, "8X10 Landscape", &CropPageToPrintAspect},
    {CommandId::StandardBGAspects8X11Portrait, "8X11 Portrait", &CropPageToPrintAspect},
    {CommandId::StandardBGAspects8X11Landscape, "8X11 Landscape", &CropPageToPrintAspect},
};

// [Rectangular]
constexpr MenuCommand kRectangularRows[] = {
    {CommandId::RectangularSmall, "Small", &BevelSelected},
    {CommandId::RectangularMedium, "Medium", &BevelSelected},
    {CommandId::RectangularLarge, "Large", &BevelSelected},
};

// [Oval]
constexpr MenuCommand kOvalRows[] = {
    {CommandId::OvalSmall, "Small", &BevelSelected},
    {CommandId::OvalMedium, "Medium", &BevelSelected},
    {CommandId::OvalLarge, "Large", &BevelSelected},
};

// [Texturize Image]
constexpr MenuCommand kTexturizeImageRows[] = {
    {CommandId::TexturizeImageGetTexture, "Get Texture", &TexturizeImage},
    {CommandId::Separator, "--------------------", &TexturizeImage},
    {CommandId::Caption, "** Set Blend Mode **", &TexturizeImage},
    {CommandId::TexturizeImageNormal, "   -->Normal", &TexturizeImage},
    {CommandId::TexturizeImageLight, "      Light", &TexturizeImage},
    {CommandId::TexturizeImageDark, "      Dark", &TexturizeImage},
    {CommandId::TexturizeImageBold, "      Bold", &TexturizeImage},
};

// One entry per list, holding its level, its name and a view of its rows; the view takes its
// length from the array, so a row added above needs no count here, while a new array is out of
// reach until it has an entry. The function in fourth place, where there is one, is the hook that
// runs ahead of the rows of that section. The last flag, set for Texturize Image alone, lets rows
// be found although the "-->" marker has moved. Book Holder carries a second text, and since
// lookups go by routeName(), look at that method before changing either text.
constexpr MenuSectionCommands kSections[] = {
    {MenuLevel::First, "New", kNewRows, &KeepSelectionForNewPage},
    {MenuLevel::First, "Add", kAddRows, &ResetDragMinimum},
    {MenuLevel::First, "iEdit", kIEditRows},
    {MenuLevel::First, "Layer", kLayerRows},
    {MenuLevel::First, "Link", kLinkRows},
    {MenuLevel::First, "Action", kActionRows},
    {MenuLevel::First, "KFT", kKFTRows},
    {MenuLevel::First, "Internet", kInternetRows},
    {MenuLevel::First, "Template", kTemplateRows, &HideMenus},
    {MenuLevel::First, "Help", kHelpRows, &HideMenus},
    {MenuLevel::First, "Copy Media Guide", kCopyMediaGuideRows},
    {MenuLevel::Second, "Matched Object Page", kMatchedObjectPageRows},
    {MenuLevel::Second, "Media Holder Guide", kMediaHolderGuideRows, &CommitSelection},
    {MenuLevel::Second, "Color Background", kColorBackgroundRows},
    {MenuLevel::Second, "Greeting Card", kGreetingCardRows},
    {MenuLevel::Second, "MergePrev", kMergePrevRows},
    {MenuLevel::Second, "Slideshow Control", kSlideshowControlRows},
    {MenuLevel::Second, "Media Holders", kMediaHoldersRows},
    {MenuLevel::Second, "Save As JPEG", kSaveAsJPEGRows},
    {MenuLevel::Second, "Set Rotation", kSetRotationRows},
    {MenuLevel::Second, "Flip Image", kFlipImageRows},
    {MenuLevel::Second, "Bevel Image", kBevelImageRows},
    {MenuLevel::Second, "Guide Lines", kGuideLinesRows},
    {MenuLevel::Second, "Crop", kCropRows},
    {MenuLevel::Second, "Artistic", kArtisticRows},
    {MenuLevel::Second, "Reorder Layer", kReorderLayerRows},
    {MenuLevel::Second, "Crop Full Page", kCropFullPageRows},
    {MenuLevel::Second, "Border", kBorderRows},
    {MenuLevel::Third, "Card Size", kCardSizeRows},
    {MenuLevel::Third, "Book Page Guide", kBookPageGuideRows},
    {MenuLevel::Third, "User Selected Guide", kUserSelectedGuideRows},
    {MenuLevel::Third, "Book Holder", kBookHolderRows, nullptr, "Book Holder Page"},
    {MenuLevel::Third, "Orientation", kOrientationRows},
    {MenuLevel::Third, "Watercolor", kWatercolorRows},
    {MenuLevel::Third, "Chalk Sketch", kChalkSketchRows},
    {MenuLevel::Third, "Pencil Sketch", kPencilSketchRows},
    {MenuLevel::Third, "Standard Aspects", kStandardAspectsRows},
    {MenuLevel::Third, "Standard BG Aspects", kStandardBGAspectsRows},
    {MenuLevel::Third, "Rectangular", kRectangularRows},
    {MenuLevel::Third, "Oval", kOvalRows},
    {MenuLevel::Third, "Texturize Image", kTexturizeImageRows, nullptr, nullptr, true},
};

// Repeats the level and name of the listed KFT section but is a separate entry: a hook given to
// the listed one would not run for these rows. Name lookups search kSections alone, so these rows
// can be run by id but not by text. For example, the id FamilyPaternalTree leads to
// AddFamilyLinkButton, while asking for "KFT" with "  Paternal Tree" finds nothing.
constexpr MenuSectionCommands kUnlistedSections[] = {
    {MenuLevel::First, "KFT", kUnlistedKFTRows},
};

// A row's text without leading blanks and without the marker in front.
QStringView withoutMarker(QStringView text)
{
    // Trimming has to come first, because the marker is tested at the very start and the table
    // texts put blanks before it. "   -->Normal" becomes "-->Normal" here and then "Normal", and "
    // Light" becomes "Light". Blanks at the end go as well.
    text = text.trimmed();
    // Three is the length of "-->", so both must change together. The test runs once and nothing
    // is trimmed afterwards: blanks between the marker and the word would stay and spoil the
    // comparison.
    if (text.startsWith(u"-->"))
        text = text.mid(3);
    // The result is a view into the caller's characters, not a copy, so it may be used only as
    // long as the text passed in exists.
    return text;
}

}  // namespace

// Gives the sections in table order as a view without copying them. FindMenuCommand searches this
// table before the unlisted one.
std::span<const MenuSectionCommands> MenuCommandTable()
{
    return kSections;
}

// Kept apart from MenuCommandTable() so that code walking the listed sections does not come across
// these rows. In this code only FindMenuCommand reads it, which is what makes the rows reachable
// by id.
std::span<const MenuSectionCommands> UnlistedCommandTable()
{
    return kUnlistedSections;
}

// Finds a listed section by level and route name together, and gives null when no entry has both.
// The name must match exactly, including upper and lower case and blanks, since nothing is trimmed
// or folded here. The unlisted table is not consulted.
const MenuSectionCommands* FindMenuSection(MenuLevel level, const QString& routeName)
{
    // The loop variable is a reference so that the address returned is that of the table entry;
    // with a copy it would point to a local that is gone after the return. Should two entries ever
    // share a level and a route name, the earlier one would win and hide the later.
    for (const MenuSectionCommands& section : kSections)
        if (section.level == level && section.routeName() == routeName)
            return &section;
    return nullptr;
}

// Finds a row by its text in two passes: first the exact text, then, in sections with marked rows
// only, the text without blanks and marker. Leading blanks therefore count in most sections: in
// the Link section "Copy Link" matches, but "  Copy Link" does not. Returns null when neither pass
// finds a row.
const MenuCommand* FindMenuRow(const MenuSectionCommands& section, const QString& text)
{
    // This pass also matches captions and separators, and some of those have handlers, such as the
    // separator in Color Background. Where a text occurs several times the first row is returned;
    // the repeated separators of the New section all lack a handler, so it makes no difference
    // there which one is found. The number of dashes counts too, as the separators are not equally
    // long in all sections.
    for (const MenuCommand& row : section.rows)
        if (text == QLatin1String(row.text))
            return &row;
    // Unmarked sections stop here, so a text that differs from the table in its blanks is refused
    // there instead of being matched loosely.
    if (!section.markedRows)
        return nullptr;
    // Needed because the table fixes the marker on Normal while the text handed in may carry it on
    // another row. "   -->Light" fails the exact pass against "      Light", but both reduce to
    // "Light" and match; likewise "      Normal" still finds the row stored as "   -->Normal". The
    // view points into text, which outlives both the loop and the return.
    const QStringView bare = withoutMarker(text);
    // Separators and captions are left out of the loose comparison, so they can be matched by
    // their exact text only. Both sides go through withoutMarker, since either the text passed in
    // or the table row may be the one with the marker. If two rows of a marked section differed
    // only in blanks or marker, the first would be returned, so their bare words need to stay
    // distinct.
    for (const MenuCommand& row : section.rows)
        if (row.id != CommandId::Separator && row.id != CommandId::Caption &&
            bare == withoutMarker(row.label()))
            return &row;
    return nullptr;
}

// Finds a row by id in the listed sections and then in the unlisted ones. The section argument is
// optional: a caller who needs only the row can pass null. It is written on success only, so after
// a null result the caller's variable still has its former value.
const MenuCommand* FindMenuCommand(CommandId id, const MenuSectionCommands** section)
{
    // These two ids are shared by many rows in different sections and so identify none of them.
    // Without this test the search would return the first one it met, which for Caption is the
    // "New Page . . ." row, and callers would treat that as a command they had found.
    if (id == CommandId::Separator || id == CommandId::Caption)
        return nullptr;
    // The list holds two temporary views, but the arrays they refer to last for the whole program,
    // so pointers taken from them remain valid after the loop. The order gives listed rows
    // precedence should an id ever stand in both tables.
    for (const std::span<const MenuSectionCommands> table : {MenuCommandTable(), UnlistedCommandTable()}) {
        // Taken by reference because the address of s is handed to the caller; it must be the
        // address of the table entry and not of a loop copy.
        for (const MenuSectionCommands& s : table) {
            for (const MenuCommand& row : s.rows) {
                // An id is expected to stand on one row only, as the search ends at the first hit
                // and a second row with the same id could not be reached this way. Several rows
                // may share a handler, though, as the Link rows do with OpenLinkRow, because their
                // ids still differ.
                if (row.id == id) {
                    // The section is reported along with the row because a row has no link back to
                    // it, and running the row needs the section's hook.
                    if (section)
                        *section = &s;
                    return &row;
                }
            }
        }
    }
    return nullptr;
}

// Runs one row in three steps: section hook, condition, handler. The row has to come from the
// given section; this is not checked, and a mismatched pair would run the hook of the wrong
// section. Nothing is returned, so a caller cannot tell from here whether the handler ran or the
// condition held it back.
void RunMenuCommand(AppContext& app, MenuHost& host, const MenuSectionCommands& section,
                    const MenuCommand& row)
{
    // Comes before the tests below, so it also runs for a caption without a handler and for a row
    // whose condition then fails. Choosing the caption "Special . . ." in the New section calls
    // KeepSelectionForNewPage and nothing more. The condition and the handler see whatever state
    // the hook leaves behind, so moving this call below the test would change both cases.
    if (section.everyRow)
        section.everyRow(app, host, row);
    // A row without a handler ends here, as most captions and separators do. A missing condition
    // means the row is enabled; only a condition that is present and returns false stops it. The
    // condition is evaluated at the moment of the call, not when the list was shown, and it is not
    // evaluated at all for rows without a handler.
    if (!row.run || (row.enabledWhen && !row.enabledWhen(app, host)))
        return;
    // The row is passed on so that a handler shared by several rows can tell which one was chosen.
    // FreezeRatio, for instance, stands behind both "Freeze Ratio" and "UnFreeze Ratio", and
    // CropToAspect behind seven rows of the Crop section; without this argument they would get the
    // same call for each of them.
    row.run(app, host, row);
}

// Runs a command by id, with no need to know its section or level, and reaches the unlisted rows
// too. True means that the id was found, not that the handler ran: EditCrop gives true even when
// HasPictureToEdit says no. Separator and Caption give false, as FindMenuCommand refuses them.
bool RunMenuCommand(AppContext& app, MenuHost& host, CommandId id)
{
    const MenuSectionCommands* section = nullptr;
    // Whenever a row is returned the section has been set as well, because FindMenuCommand writes
    // it just before returning the row. That is why testing the row alone is enough before both
    // pointers are dereferenced below.
    const MenuCommand* row = FindMenuCommand(id, &section);
    if (!row)
        return false;
    // Picks the overload that takes table entries, so a command started by id gets the same hook
    // and condition as one chosen by its text.
    RunMenuCommand(app, host, *section, *row);
    return true;
}

// Runs a row by the name of its section and its text, for callers who do not know the level. As
// with the id version, true says that the row was found and passed on, whether or not its
// condition let the handler run. Unlike the id version it can also run captions and separators,
// since it matches on text: the caption "Copy Guide for..." has a handler, CopyGuide, and is run
// like any other row.
bool RunMenuRow(AppContext& app, MenuHost& host, const QString& routeName, const QString& text)
{
    // Levels are tried from First to Third, so if a route name stood at two levels the shallower
    // section would be taken. Card Size, which is at the third level, is found after two searches
    // without a hit. A new level would have to be added to this list, or its sections could not be
    // run by name.
    for (const MenuLevel level : {MenuLevel::First, MenuLevel::Second, MenuLevel::Third}) {
        if (const MenuSectionCommands* section = FindMenuSection(level, routeName)) {
            const MenuCommand* row = FindMenuRow(*section, text);
            // The first section with the name settles the matter: when it lacks the row the search
            // ends, and deeper levels are not tried. No hook has run at this point, so an unknown
            // text leaves everything as it was.
            if (!row)
                return false;
            RunMenuCommand(app, host, *section, *row);
            return true;
        }
    }
    // Reached only when no level has a section of that name. The result is the same false as for
    // an unknown row, so the caller cannot tell the two cases apart.
    return false;
}

}  // namespace kv::commands
