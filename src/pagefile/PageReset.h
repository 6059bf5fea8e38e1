#pragma once

struct AppContext;
struct PageDocument;

// The name of the filmstrip captions file, removed by the reset before the folder is
// emptied.
inline constexpr const char* kPanoTextFileName = "PanoTextFiles.txt";

// Everything the page keeps goes back to the values of a new page: no objects, slots
// and move histories freed, and the page, web page, template, caption, holder,
// slideshow, menu, book, banner and tree-template settings at their new-page values.
// Settings a new page does not reset (the video and PDF viewers, the message holder,
// the menu's text size and width, the background colour and texture) keep theirs.
void ResetPageSettings(PageDocument& page);

// The page reset: ResetPageSettings, then the working folder emptied.
void ResetPage(AppContext& app);
