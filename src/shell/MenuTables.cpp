/*
 * Builds the three menu tables as flat string lists and reads them back. A section is a header
 * such as "[Crop], 8" followed by that many rows, and "[End]" closes the table; MenuHeaderCount
 * reads the number for the functions that cut sections out. MenuSectionLines finds one section by
 * its header, MenuSections walks from header to header, and MarkBlendModeLines rewrites rows of
 * the third table in place. The two predicates at the end tell separators and captions from the
 * other rows by their text alone.
 */
#include "shell/MenuTables.h"

#include "editing/EditMenu.h"

// The tables are data: the rows, their order, their leading blanks and the dashes of the
// separators are what the handlers compare against, so a changed character here is a
// command that no longer runs.

void BuildMainDropdownItems(QStringList& items)
{
    // Clearing first lets the same list be filled again without a second copy of the table behind
    // the first.
    items.clear();
    // The number in a header must equal the count of lines up to the next header, with separators
    // and captions counted too. "[KFT],7" covers one command, one separator, the caption "Add Link
    // Button to:" and four indented rows. Whoever adds or removes a row must change the number
    // with it: too small a number hides the last rows, too large a one takes the next header in as
    // a row. The blank after the comma is optional.
    items
        << QStringLiteral("[New], 24")
        << QStringLiteral("New Page . . .")
        << QStringLiteral("   Color Background")
        << QStringLiteral("   Picture Page")
        << QStringLiteral("Special . . .")
        << QStringLiteral("   Greeting Card")
        << QStringLiteral("   Matched Object Page")
        << QStringLiteral("--------------------")
        << QStringLiteral("Open Page")
        << QStringLiteral("Open Recent Page")
        << QStringLiteral("Save Page")
        << QStringLiteral("Close Page")
        << QStringLiteral("--------------------")
        << QStringLiteral("Save for Quick Recall")
        << QStringLiteral("Open Quick Recall Page")
        << QStringLiteral("--------------------")
        << QStringLiteral("Restore Last Page")
        << QStringLiteral("Reverse All Changes")
        << QStringLiteral("--------------------")
        << QStringLiteral("Save Layout As a JPEG")
        << QStringLiteral("Save Layout As a PNG")
        << QStringLiteral("--------------------")
        << QStringLiteral("Print")
        << QStringLiteral("--------------------")
        << QStringLiteral("Quit")

        << QStringLiteral("[Add], 20")
        << QStringLiteral("Picture(s)")
        << QStringLiteral("From Favorite Folders")
        << QStringLiteral("Text Box")
        << QStringLiteral("Color Panel")
        << QStringLiteral("Line")
        << QStringLiteral("Button")
        << QStringLiteral("Link Tag")
        << QStringLiteral("--------------------")
        << QStringLiteral("Photo Grid")
        << QStringLiteral("Photo Frame")
        << QStringLiteral("Image Mask")
        << QStringLiteral("---- Active Items ----")
        << QStringLiteral("  Media Holders")
        << QStringLiteral("  Media Button")
        << QStringLiteral("  Slideshow Images")
        << QStringLiteral("  Book Pages")
        << QStringLiteral("  Media Holder Guide")
        << QStringLiteral("  Scrolling Banner")
        << QStringLiteral("----------------------")
        << QStringLiteral("Border")

        << QStringLiteral("[iEdit], 19")
        << QStringLiteral("Crop")
        << QStringLiteral("Cutout/Mask")
        << QStringLiteral("Set Rotation")
        << QStringLiteral("Apply Rotation")
        << QStringLiteral("Adjust Image")
        << QStringLiteral("Artistic")
        << QStringLiteral("Flip Image")
        << QStringLiteral("Bevel Image")
        << QStringLiteral("Convert-to-Image")
        << QStringLiteral("Allow Skewing")
        << QStringLiteral("Change Line Thickness")
        << QStringLiteral("----------------------")
        << QStringLiteral("Restore Previous Image")
        << QStringLiteral("Restore Original Image")
        << QStringLiteral("Keep as Original Image")
        << QStringLiteral("----------------------")
        << QStringLiteral("Duplicate Image")
        << QStringLiteral("Save Object Ratio")
        << QStringLiteral("Delete Object")

        << QStringLiteral("[Layer], 21")
        << QStringLiteral("ReSelect")
        << QStringLiteral("Select All")
        << QStringLiteral("--------------------")
        << QStringLiteral("Reorder Layer")
        << QStringLiteral("Guide Lines")
        << QStringLiteral("--------------------")
        << QStringLiteral("Change Background")
        << QStringLiteral("Merge Selected")
        << QStringLiteral("Merge All Layers")
        << QStringLiteral("Flatten All")
        << QStringLiteral("Full Fill BG")
        << QStringLiteral("--------------------")
        << QStringLiteral("Hide Object")
        << QStringLiteral("Freeze Ratio")
        << QStringLiteral("UnFreeze Ratio")
        << QStringLiteral("Unlock All")
        << QStringLiteral("Show All")
        << QStringLiteral("Delete Hidden Layers")
        << QStringLiteral("--------------------")
        << QStringLiteral("Set as Cutout Layer")
        << QStringLiteral("Apply Cutouts")

        << QStringLiteral("[Link], 19")
        << QStringLiteral("Slideshow Control")
        << QStringLiteral("Book Show/Hide")
        << QStringLiteral("Popup Photo")
        << QStringLiteral("Graphic Message")
        << QStringLiteral("Popup Text")
        << QStringLiteral("Audio Link")
        << QStringLiteral("Video Link")
        << QStringLiteral("Embedded Page Link")
        << QStringLiteral("PDF Link")
        << QStringLiteral("Page Link")
        << QStringLiteral("Media Link")
        << QStringLiteral("Dropdown Menu")
        << QStringLiteral("EMail Link")
        << QStringLiteral("External URL Link")
        << QStringLiteral("Insert HTML Code")
        << QStringLiteral("--------------------")
        << QStringLiteral("Copy Link")
        << QStringLiteral("Paste Link")
        << QStringLiteral("Remove Link")

        << QStringLiteral("[Action],11")
        << QStringLiteral("Hi Res Render")
        << QStringLiteral("--------------------")
        << QStringLiteral("Make Pano Image")
        << QStringLiteral("--------------------")
        << QStringLiteral("Font Manager")
        << QStringLiteral("Family Database")
        << QStringLiteral("--------------------")
        << QStringLiteral("Save Selected Image")
        << QStringLiteral("--------------------")
        << QStringLiteral("Crop Full Page")
        << QStringLiteral("Resize Page")

        << QStringLiteral("[KFT],7")
        << QStringLiteral("Open Family Database")
        << QStringLiteral("--------------------")
        << QStringLiteral("Add Link Button to:")
        << QStringLiteral("  Extended Tree")
        << QStringLiteral("  Descendants")
        << QStringLiteral("  Graphic Page")
        << QStringLiteral("  Embedded Photo")

        << QStringLiteral("[Internet], 13")
        << QStringLiteral("Action Page Quickview")
        << QStringLiteral("Build Action Page")
        << QStringLiteral("---------------------")
        << QStringLiteral("Broken Link Fixer")
        << QStringLiteral("---------------------")
        << QStringLiteral("Action Pages Manager")
        << QStringLiteral("Audio Files Manager")
        << QStringLiteral("Configure Web Server")
        << QStringLiteral("Media Links Manager")
        << QStringLiteral("Switch User")
        << QStringLiteral("---------------------")
        << QStringLiteral("Open Local Web Page")
        << QStringLiteral("Make Webpage QR Code")

        << QStringLiteral("[Template],3")
        << QStringLiteral("Template Download Page")
        << QStringLiteral("Text Tutorial")
        << QStringLiteral("Video Tutorial")

        << QStringLiteral("[Help],4")
        << QStringLiteral("Kolvane Pro - Help")
        << QStringLiteral("Tutorial Videos")
        << QStringLiteral("--------------------")
        << QStringLiteral("About Kolvane Pro")

        << QStringLiteral("[Copy Media Guide],7")
        << QStringLiteral("Copy Guide for...")
        << QStringLiteral("  Slideshow")
        << QStringLiteral("  Popup Photo")
        << QStringLiteral("  Menu Photo")
        << QStringLiteral("  Graphic Message")
        << QStringLiteral("  Book Page")
        << QStringLiteral("  User Selected")
        << QStringLiteral("[End]");
}

// Appends to `items` without clearing it, so the caller should pass an empty list. The readers
// stop at the first "[End]", and a table appended behind another one would not be reached.
void BuildSecondDropdownItems(QStringList& items)
{
    // The same row text may stand in several sections: "Random Aspect" is in both [Crop] and [Crop
    // Full Page]. That works because the dispatcher picks the command by the section on show and
    // only then passes the row on. The indented holder rows of the first two sections must keep
    // their two blanks, which set them apart from the rows of [Media Holders].
    items
        << QStringLiteral("[Matched Object Page], 5")
        << QStringLiteral("Match to...")
        << QStringLiteral("  Slideshow Holder")
        << QStringLiteral("  Photo Holder")
        << QStringLiteral("  Book Holder")
        << QStringLiteral("  Graphic Message Holder")

        << QStringLiteral("[Media Holder Guide], 7")
        << QStringLiteral("Match to...")
        << QStringLiteral("  Slideshow Holder")
        << QStringLiteral("  Photo Holder")
        << QStringLiteral("  Menu Photo Holder")
        << QStringLiteral("  Book Holder")
        << QStringLiteral("  Graphic Message Holder")
        << QStringLiteral("  User Selected")

        << QStringLiteral("[Color Background], 21")
        << QStringLiteral("4:3 iPad/Tablet")
        << QStringLiteral("TV Mirroring")
        << QStringLiteral("16:9 Smartphone")
        << QStringLiteral("12X12 Square")
        << QStringLiteral("-- KFT Action Pages --")
        << QStringLiteral("  Vertical Phone Page")
        << QStringLiteral("  Vertical Pad Page")
        << QStringLiteral("  Desktop/Pad Page")
        << QStringLiteral("  Square Page")
        << QStringLiteral("-----------------------")
        << QStringLiteral("Facebook Panorama")
        << QStringLiteral("8 X 10")
        << QStringLiteral("5 X 7")
        << QStringLiteral("4 X 6")
        << QStringLiteral("8 X 11")
        << QStringLiteral("8.5 X 11")
        << QStringLiteral("8 X 12")
        << QStringLiteral("11 X 14")
        << QStringLiteral("16 X 20")
        << QStringLiteral("Same as previous")
        << QStringLiteral("Custom Size")

        << QStringLiteral("[Greeting Card], 2")
        << QStringLiteral("1/4 - Side Fold")
        << QStringLiteral("1/4 - Top Fold")

        << QStringLiteral("[MergePrev], 2")
        << QStringLiteral("Keep Base Layers")
        << QStringLiteral("Delete Base Layers")

        << QStringLiteral("[Slideshow Control], 3")
        << QStringLiteral("Next")
        << QStringLiteral("Previous")
        << QStringLiteral("Show")

        << QStringLiteral("[Media Holders], 10")
        << QStringLiteral("Slideshow Holder")
        << QStringLiteral("Book Holder")
        << QStringLiteral("Photo Holder")
        << QStringLiteral("Menu Photo Holder")
        << QStringLiteral("Graphic Message Holder")
        << QStringLiteral("Popup Text Holder")
        << QStringLiteral("PDF Holder")
        << QStringLiteral("Horiz. Video Holder")
        << QStringLiteral("Vert. Video Holder")
        << QStringLiteral("Embedded Page Holder")

        << QStringLiteral("[Save As JPEG], 7")
        << QStringLiteral("Full Size")
        << QStringLiteral("1/2 Size")
        << QStringLiteral("1/3 Size  - Facebook")
        << QStringLiteral("1/4 Size")
        << QStringLiteral("1/6 Size  - Blog")
        << QStringLiteral("As a Facebook Panorama")
        << QStringLiteral("User Defined")

        << QStringLiteral("[Set Rotation], 9")
        << QStringLiteral("0 Degs.")
        << QStringLiteral("+5 Degs. CW")
        << QStringLiteral("45 Degs. CW")
        << QStringLiteral("90 Degs. CW")
        << QStringLiteral("+5 Degs. CCW")
        << QStringLiteral("45 Degs. CCW")
        << QStringLiteral("90 Degs. CCW")
        << QStringLiteral("180 Degs.")
        << QStringLiteral("Match to Previous")

        << QStringLiteral("[Flip Image], 2")
        << QStringLiteral("Vertical")
        << QStringLiteral("Horizontal")

        << QStringLiteral("[Bevel Image], 2")
        << QStringLiteral("Rectangular")
        << QStringLiteral("Oval")

        << QStringLiteral("[Guide Lines], 6")
        << QStringLiteral("X-Y Center")
        << QStringLiteral("Rule of 1/3s")
        << QStringLiteral("Pano Safe Zone")
        << QStringLiteral("Photobook Safe Zone")
        << QStringLiteral("Full Grid")
        << QStringLiteral("Guide Lines Off")

        << QStringLiteral("[Crop], 8")
        << QStringLiteral("Random Aspect")
        << QStringLiteral("Keep Object Aspect")
        << QStringLiteral("Prev Object Aspect")
        << QStringLiteral("Background Aspect")
        << QStringLiteral("Square Aspect")
        << QStringLiteral("Oval-Random")
        << QStringLiteral("Oval-Fit Prev Object")
        << QStringLiteral("Standard Aspects")

        << QStringLiteral("[Artistic], 5")
        << QStringLiteral("Watercolor")
        << QStringLiteral("Chalk Sketch")
        << QStringLiteral("Pencil Sketch")
        << QStringLiteral("Color Image")
        << QStringLiteral("Texturize Image")

        << QStringLiteral("[Reorder Layer], 6")
        << QStringLiteral("Bring To Front")
        << QStringLiteral("Send To Back")
        << QStringLiteral("Forward One")
        << QStringLiteral("Back One")
        << QStringLiteral("Behind Prev Object")
        << QStringLiteral("Front of Prev Object")

        << QStringLiteral("[Crop Full Page], 5")
        << QStringLiteral("Random Aspect")
        << QStringLiteral("Prev Object Aspect")
        << QStringLiteral("Keep BG Aspect")
        << QStringLiteral("Square Aspect")
        << QStringLiteral("Standard Aspects")

        << QStringLiteral("[Border], 5")
        << QStringLiteral("None")
        << QStringLiteral("Thin")
        << QStringLiteral("Medium")
        << QStringLiteral("Wide")
        << QStringLiteral("Color")
        << QStringLiteral("[End]");
}

// Appends without clearing, as the second-level builder does, so this list should be empty too.
void BuildThirdDropdownItems(QStringList& items)
{
    // [Rectangular] and [Oval] hold the same three sizes, so a row alone does not tell which bevel
    // is meant; the section name does. [Texturize Image] is the one section whose rows change
    // later: MarkBlendModeLines moves the arrow that starts at "Normal".
    items
        << QStringLiteral("[Card Size], 2")
        << QStringLiteral("8.5 X 11")
        << QStringLiteral("A4")

        << QStringLiteral("[Book Page Guide], 2")
        << QStringLiteral("Standard Book")
        << QStringLiteral("Open Up/Dn Book")

        << QStringLiteral("[User Selected Guide], 2")
        << QStringLiteral("Transparent")
        << QStringLiteral("Solid")

        << QStringLiteral("[Book Holder], 2")
        << QStringLiteral("Standard Book")
        << QStringLiteral("Open Up/Dn Book")

        << QStringLiteral("[Orientation], 2")
        << QStringLiteral("Portrait")
        << QStringLiteral("Landscape")

        << QStringLiteral("[Watercolor], 4")
        << QStringLiteral("Watercolor 1")
        << QStringLiteral("Watercolor 2")
        << QStringLiteral("Watercolor 3")
        << QStringLiteral("Watercolor 4")

        << QStringLiteral("[Chalk Sketch], 4")
        << QStringLiteral("Charcoal - Light")
        << QStringLiteral("Charcoal - Dark")
        << QStringLiteral("Color Pastel - Light")
        << QStringLiteral("Color Pastel - Dark")

        << QStringLiteral("[Pencil Sketch], 4")
        << QStringLiteral("Light Color")
        << QStringLiteral("Heavy Color")
        << QStringLiteral("Light Gray")
        << QStringLiteral("Heavy Gray")

        << QStringLiteral("[Standard Aspects], 11")
        << QStringLiteral("4X6 Portrait")
        << QStringLiteral("4X6 Landscape")
        << QStringLiteral("5X7 Portrait")
        << QStringLiteral("5X7 Landscape")
        << QStringLiteral("8X10 Portrait")
        << QStringLiteral("8X10 Landscape")
        << QStringLiteral("8X11 Portrait")
        << QStringLiteral("8X11 Landscape")
        << QStringLiteral("Golden Portrait")
        << QStringLiteral("Golden Landscape")
        << QStringLiteral("16:9 Landscape")

        << QStringLiteral("[Standard BG Aspects], 8")
        << QStringLiteral("4X6 Portrait")
        << QStringLiteral("4X6 Landscape")
        << QStringLiteral("5X7 Portrait")
        << QStringLiteral("5X7 Landscape")
        << QStringLiteral("8X10 Portrait")
        << QStringLiteral("8X10 Landscape")
        << QStringLiteral("8X11 Portrait")
        << QStringLiteral("8X11 Landscape")

        << QStringLiteral("[Rectangular], 3")
        << QStringLiteral("Small")
        << QStringLiteral("Medium")
        << QStringLiteral("Large")

        << QStringLiteral("[Oval], 3")
        << QStringLiteral("Small")
        << QStringLiteral("Medium")
        << QStringLiteral("Large")

        << QStringLiteral("[Texturize Image], 7")
        << QStringLiteral("Get Texture")
        << QStringLiteral("--------------------")
        << QStringLiteral("** Set Blend Mode **")
        << QStringLiteral("   -->Normal")
        << QStringLiteral("      Light")
        << QStringLiteral("      Dark")
        << QStringLiteral("      Bold")
        << QStringLiteral("[End]");
}

// Returns 0 for whatever is not a positive number, so callers can use the result as a row count
// without testing it for a negative value or an error.
int MenuHeaderCount(const QString& header)
{
    const int comma = header.indexOf(QLatin1Char(','));
    // Reading starts after the first comma, so a section name must not contain one: "[A, B], 3"
    // would leave " B], 3", which is no number, and count as 0. Without a comma the whole text is
    // tried, which gives 0 for "[End]" and for an ordinary row such as "Crop".
    const QString tail = comma < 0 ? header : header.mid(comma + 1, 16);
    bool ok = false;
    // Trimming lets "[New], 24" and "[Action],11" both through, as 24 and 11. A number too big for
    // an int clears `ok` just as letters do.
    const int n = tail.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Returns the rows with their leading blanks, since the handlers compare the exact text. An empty
// result means either that no header matched or that the header counts no rows.
QStringList MenuSectionLines(const QStringList& table, const QString& bracketedName)
{
    QStringList rows;
    // Every string contains the empty string, so without this test an empty name would match the
    // first line and return that section's rows.
    if (bracketedName.isEmpty())
        return rows;
    for (int i = 0; i < table.size(); ++i) {
        const QString& line = table.at(i);
        // Tested before the name, so that a search for "[End]" itself finds nothing and lines
        // behind the end mark are not looked at.
        if (line == QLatin1String("[End]"))
            return rows;
        // This is a substring test over rows as well as headers, so the caller must pass the
        // brackets. "[Crop]" does not match "[Crop Full Page], 5", but a bare "Book Holder" would
        // stop in the second table at the indented row "  Book Holder", whose count is 0, and
        // return nothing.
        if (!line.contains(bracketedName))
            continue;
        const int n = MenuHeaderCount(line);
        for (int k = i + 1; k <= i + n && k < table.size(); ++k)
            rows << table.at(k);
        // Only the first matching line counts, even when its section is empty.
        return rows;
    }
    return rows;
}

// Finds the headers by position, not by search: each count says where the next header stands. One
// wrong count therefore affects the sections after it as well, while MenuSectionLines would still
// find those by name.
QList<MenuSection> MenuSections(const QStringList& table)
{
    QList<MenuSection> sections;
    int i = 0;
    while (i < table.size()) {
        const QString& line = table.at(i);
        // "[End]" also begins with a bracket, so it needs its own test or it would be listed as a
        // section without rows. A line that is no header ends the walk, and the sections found so
        // far are returned.
        if (line == QLatin1String("[End]") || !line.startsWith(QLatin1Char('[')))
            break;
        MenuSection section;
        const int close = line.indexOf(QLatin1Char(']'));
        // The name loses its brackets: in "[Crop], 8" the closing one is at 5, so four characters
        // from position 1 give "Crop". Without a closing bracket, -1 takes the rest of the line.
        section.name = line.mid(1, close > 0 ? close - 1 : -1);
        section.count = MenuHeaderCount(line);
        // mid stops at the end of the table, so `lines` can be shorter than `count`, which keeps
        // the number the header states.
        section.lines = table.mid(i + 1, section.count);
        sections << section;
        // Steps over the header and its rows: from "[New], 24" at 0 to "[Add], 20" at 25, then to
        // 46. The count is never negative, so the step is at least 1 and the loop ends.
        i += 1 + section.count;
    }
    return sections;
}

// Changes the caller's list directly, and a list without the section stays untouched. A mode
// outside 1 to 4 matches no row's number, so the arrow then disappears from all the rows that hold
// a mode word.
void MarkBlendModeLines(QStringList& thirdTable, int blendMode)
{
    // The same header search as the menu fill, so that the marked rows are the shown rows.
    int header = -1;
    for (int i = 0; i < thirdTable.size() && thirdTable.at(i) != QLatin1String("[End]"); ++i) {
        if (thirdTable.at(i).contains(QLatin1String("[Texturize Image]"))) {
            header = i;
            break;
        }
    }
    if (header < 0)
        return;
    // One past the section's last row: seven rows after a header at h give h + 8. The limit
    // matters because mode words are matched as substrings, and a word like "Light" also occurs in
    // [Chalk Sketch] and [Pencil Sketch].
    const int end = int(qMin<qsizetype>(thirdTable.size(),
                                        header + 1 + MenuHeaderCount(thirdTable.at(header))));
    for (int i = header + 1; i < end; ++i) {
        QString& line = thirdTable[i];
        for (int mode = 1; mode <= 4; ++mode) {
            // Modes count from 1 and the word array from 0. A row that holds none of the words, as
            // a separator does, falls through all four tries unchanged.
            if (!line.contains(QLatin1String(kBlendModeWords[mode - 1])))
                continue;
            QString word = line.trimmed();
            // The old arrow must go before a new prefix is added, or repeated calls would pile
            // arrows up. "   -->Normal" is trimmed to "-->Normal" and cut to "Normal".
            if (word.startsWith(QLatin1String("-->")))
                word = word.mid(3);
            // Both prefixes are five characters wide, so the words stay in one column whichever
            // row has the arrow. The table is built with six, so the row text differs from the
            // built one after the first call.
            line = (mode == blendMode ? QStringLiteral("  -->") : QStringLiteral("     ")) + word;
            // The row has been rewritten, and a later word must not be tried against its new text.
            break;
        }
    }
}

bool IsMenuSeparator(const QString& line)
{
    // The loop below would find nothing wrong with an empty line and report it as a separator.
    if (line.isEmpty())
        return false;
    // The separators in the tables differ in length, so the characters are tested and not a fixed
    // string. "---- Active Items ----" fails at its first blank and is left to IsMenuCaption.
    for (QChar c : line)
        if (c != QLatin1Char('-'))
            return false;
    return true;
}

bool IsMenuCaption(const QString& line)
{
    // These must repeat the table rows character for character, dots and blanks included. A
    // caption that is added or reworded in a builder has to be changed here too, or it will no
    // longer be recognised as one. "Match to..." stands once although two sections use it, because
    // the test does not look at the section.
    static const char* const kCaptions[] = {
        "New Page . . .",        "Special . . .",    "---- Active Items ----",
        "Match to...",           "Add Link Button to:", "Copy Guide for...",
        "-- KFT Action Pages --", "** Set Blend Mode **"};
    for (const char* caption : kCaptions)
        if (line == QLatin1String(caption))
            return true;
    return false;
}
