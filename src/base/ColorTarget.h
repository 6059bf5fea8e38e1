#pragma once

namespace kv::base {

// What a colour chosen in the colour panel is for. The command that opens the panel names
// it; the panel keeps it while open and hands it, with the colour, to its OK
// (ApplyColorPanelChoice).
enum class ColorTarget
{
    // The selected colour panel, line, grid or frame object; with nothing selected, the
    // page background.
    PageOrSelection,
    NewPage,          // a new page of the chosen size with that background
    TextColor,        // the selected text box's text colour (and its texture tick)
    TextOutline,      // the selected text box's outline colour
    ThreeD,           // the selection's 3D colour (the 3D panel applies it later)
    PageBorder,       // the page border's colour
    Frame,            // the selected picture's frame colour and frame texture
    ColorizeImage,    // the selected picture colourised (grey, overlaid with the colour)
    NewGrid,          // the photo grid just added by [Add], placed once coloured
    NewPhotoFrame,    // the photo frame just added by [Add], placed once coloured
};

}  // namespace kv::base
