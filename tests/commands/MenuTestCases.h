#pragma once

// The rows that open a lower menu level, shared by the table and the dispatch tests.

// Which row opens which section, at which width, under which dispatch name.
struct Opening {
    const char* parentSection;  // bracketed, in the level above
    const char* row;
    const char* section;        // bracketed, in the level below
    int listWidth;
    const char* dispatchName = nullptr;  // third level: the name its rows are routed by
    bool builtYet = true;                // false: its opener waits for the page objects
};

inline constexpr Opening kSecondLevelOpenings[] = {
    {"[New]", "   Color Background", "[Color Background]", 146},
    {"[New]", "   Greeting Card", "[Greeting Card]", 102},
    {"[New]", "   Matched Object Page", "[Matched Object Page]", 180},
    {"[New]", "Save Layout As a JPEG", "[Save As JPEG]", 142},
    {"[Add]", "  Media Holders", "[Media Holders]", 160},
    {"[Add]", "  Media Holder Guide", "[Media Holder Guide]", 160},
    {"[Add]", "Border", "[Border]", 136},
    {"[iEdit]", "Set Rotation", "[Set Rotation]", 120},
    {"[iEdit]", "Crop", "[Crop]", 142},
    {"[iEdit]", "Flip Image", "[Flip Image]", 102},
    {"[iEdit]", "Bevel Image", "[Bevel Image]", 102},
    {"[iEdit]", "Artistic", "[Artistic]", 112},
    {"[Link]", "Slideshow Control", "[Slideshow Control]", 120},
    {"[Layer]", "Reorder Layer", "[Reorder Layer]", 136},
    {"[Layer]", "Merge Selected", "[MergePrev]", 142},
    {"[Layer]", "Guide Lines", "[Guide Lines]", 130},
    {"[Action]", "Crop Full Page", "[Crop Full Page]", 142},
};

inline constexpr Opening kThirdLevelOpenings[] = {
    {"[Color Background]", "8 X 10", "[Orientation]", 82},
    {"[Greeting Card]", "1/4 - Side Fold", "[Card Size]", 144},
    {"[Greeting Card]", "1/4 - Top Fold", "[Card Size]", 144},
    {"[Matched Object Page]", "  Book Holder", "[Book Holder]", 160, "Book Holder Page"},
    {"[Media Holder Guide]", "  Book Holder", "[Book Page Guide]", 160, "Book Page Guide",
     false},
    {"[Media Holder Guide]", "  User Selected", "[User Selected Guide]", 120,
     "User Selected Guide", false},
    {"[Crop]", "Standard Aspects", "[Standard Aspects]", 110},
    {"[Crop Full Page]", "Standard Aspects", "[Standard BG Aspects]", 110},
    {"[Bevel Image]", "Rectangular", "[Rectangular]", 110},
    {"[Bevel Image]", "Oval", "[Oval]", 110},
    {"[Artistic]", "Watercolor", "[Watercolor]", 110},
    {"[Artistic]", "Chalk Sketch", "[Chalk Sketch]", 130},
    {"[Artistic]", "Pencil Sketch", "[Pencil Sketch]", 120},
    {"[Artistic]", "Texturize Image", "[Texturize Image]", 144},
};
