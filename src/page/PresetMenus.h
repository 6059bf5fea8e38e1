#pragma once

namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::page {

struct PageDocument;

// The preset lists of the crop tools: crop and page aspects. Each start returns whether it
// put the frame up (the menus close then).

// The aspects of the crop frame: free, the object's own, the previous object's, the page
// background's, a square, and the oval frames (free, or the previous object's).
enum class CropAspect { Random, KeepObject, PreviousObject, Background, Square, OvalRandom, OvalPreviousObject };
// Starts the crop frame of the selected object with an aspect.
bool StartCropFrame(PageDocument& doc, platform::Prompter& prompter, CropAspect aspect);

// The aspects of the page crop frame: the previous object's, free, the page's own, a square.
enum class PageCropAspect { PreviousObject, Random, KeepBackground, Square };
// Starts the page crop frame with an aspect; nothing without a page picture.
bool StartPageCropFrame(PageDocument& doc, platform::Prompter& prompter, PageCropAspect aspect);

// Before the object's standard aspects are listed: the crop guide is reset as for any crop
// row, and only a selected picture has them (an alert otherwise). Returns whether to list
// them.
bool PrepareStandardAspects(PageDocument& doc, platform::Prompter& prompter);

// The standard print aspects; the golden and 16:9 ones have no print size.
enum class PrintAspect {
    Portrait4x6, Landscape4x6, Portrait5x7, Landscape5x7, Portrait8x10, Landscape8x10,
    Portrait8x11, Landscape8x11, GoldenPortrait, GoldenLandscape, Landscape16x9,
};
// The crop frame of the selected object in a print aspect.
bool StartStandardCropFrame(PageDocument& doc, PrintAspect aspect);
// The page crop frame of a print size (which waits for "Do Crop"); nothing for an aspect
// without a print size.
bool StartStandardPageCropFrame(PageDocument& doc, PrintAspect aspect);

}  // namespace kv::page
