// The [Link] menu on the selected object: the checks in their order, the clipboard rows and
// the link files that stay while another object still names them.
#include "base/AppContext.h"
#include "commands/CommandTable.h"
#include "page/ObjectLinks.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "support/TestApp.h"
#include "web/links/LinkMenu.h"

#include "../page/PageTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::page;
using namespace kv::web;
using namespace kv::commands;

namespace {

// The refusal starts by naming the link the object already has. This text is for rows that name
// the kind, the next one for the row that only speaks of a different type.
const char* const kAsPopupText =
    "This object has been assigned as a Popup Text.  You must first delete that link before "
    "assigning this link type.";
const char* const kOtherLink =
    "This object has been assigned a different type of link.  You must first delete that link "
    "before assigning this link type.";

// A plain helper rather than a gtest fixture, so that a loop can build a new page for each case
// and no link, flag or recorded call carries over. Objects are numbered from 1, and currentGraphic
// 0 means that none is selected.
struct LinkPage
{
    TestApp t;
    RecordingMenuHost host;
    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }

    explicit LinkPage(int objects)
    {
        // Only the count is raised; the tests fill in the link fields they need. The temporary
        // folder has to exist before writeFile can create a link file in it.
        page().graphicCount = objects;
        QDir().mkpath(app().paths.tempFilesDir);
    }
    // Takes the paths from the instance because app() is not const and cannot be called here.
    QString file(const QString& name) const { return t.instance->context().paths.tempFilesDir + "/" + name; }
    // One byte is enough, as the tests only ask whether the file still exists.
    void writeFile(const QString& name)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    bool exists(const QString& name) const { return QFileInfo::exists(file(name)); }
    // Sets the kind and target only. Other link fields, such as popupText, keep their values and
    // have to be set separately.
    void link(int i, int kind, const QString& target)
    {
        page().graphic(i).link.type = LinkType(kind);
        page().graphic(i).link.target = target;
    }
    void run(const char* row) { RunMenuRow(app(), host, "Link", row); }
};

// Selection comes first, then a conflict with the link already there, then the holder the row
// needs. The first check that fails gives the only message.
TEST(LinkMenu, EachRowChecksInItsOrderAndSaysWhyNot)
{
    struct Case {
        const char* row;
        bool selected;
        int kind;                // the selected object's link kind
        bool holders;            // every holder on the page
        const char* message;     // the refusal, or nullptr when the window opens
        int openedKind;          // showLinkDialog's kind when it opens (0: another window)
    };
    // The holder picture editor, by its mode.
    constexpr int kOpensPopupPhoto = 100, kOpensGraphicMessage = 101;
    // Several cases fail two checks at once to fix the order. Popup Text without selection or
    // holder reports the selection, and PDF Link on a video object without a holder reports the
    // video link. A row whose own kind is already set opens its window again, as Audio Link does
    // on kind 1.
    const Case cases[] = {
        {"Audio Link", true, 2, true, kAsPopupText, 0},
        {"Audio Link", false, 0, true, "No object is selected for this hyperlink", 0},
        {"Audio Link", true, 1, false, nullptr, 1},
        {"Page Link", true, 0, false, nullptr, 3},
        {"EMail Link", true, 9, false, nullptr, 9},
        {"Insert HTML Code", true, 0, false, nullptr, 10},
        {"External URL Link", true, 17, false, nullptr, 17},
        {"Media Link", true, 0, false, nullptr, 11},
        {"External URL Link", true, 3,  true,
         "This object has been assigned as a link to another page.  You must first delete that "
         "link before assigning this link type.", 0},
        {"Embedded Page Link", true, 2, true, kOtherLink, 0},
        {"Embedded Page Link", true, 0, false, nullptr, 16},
        {"PDF Link", true, 0, false, "You must add a PDF Holder before adding the PDF link.", 0},
        {"PDF Link", true, 7, false,
         "This object has been assigned as a Video Link.  You must first delete that link before "
         "assigning this link type.", 0},
        {"PDF Link", true, 8, true, nullptr, 8},
        {"Video Link", true, 0, false, "You must add a Video Holder before adding the video link.", 0},
        {"Video Link", true, 0, true, nullptr, 7},
        {"Popup Text", false, 0, false, "No object is selected for this hyperlink", 0},
        {"Popup Text", true, 0, false,
         "You must first add a popup text holder before adding a popup text.", 0},
        {"Popup Text", true, 0, true, nullptr, 2},
        {"Popup Photo", true, 0, false, "You must add a Popup Photo Holder before adding Popup Photos", 0},
        {"Graphic Message", true, 2, false,
         "This object has been assigned as a Popup Text.  You must first delete that link before "
         "assigning this link type.", 0},
        {"Graphic Message", true, 0, false,
         "You must add a Graphic Message Holder before adding Graphic Messages", 0},
        {"Popup Photo", true, 0, true, nullptr, kOpensPopupPhoto},
        {"Graphic Message", true, 14, true, nullptr, kOpensGraphicMessage},
        {"Dropdown Menu", true, 0, false, nullptr, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " kind " + std::to_string(c.kind));
        LinkPage p(2);
        // An object without a link gets an empty target, as kind 0 has nothing to point to.
        p.link(1, c.kind, c.kind ? QStringLiteral("target") : QString());
        p.page().currentGraphic = c.selected ? 1 : 0;
        // All five holders are switched together, so a case cannot have only the wrong holder on
        // the page.
        HolderPresentFlags& flags = p.page().holderPresentFlags;
        flags.pdfHolder = flags.videoHolder = flags.textHolder = flags.photoHolder =
            flags.graphicMessageHolder = c.holders;
        // The three window callbacks share this variable, so its value tells which window opened:
        // the link dialog gives its kind, the menu editor 6 and the picture editor 100 plus its
        // mode. It stays 0 when the row is refused.
        int opened = 0;
        p.t.windows.onShowLinkDialog = [&](AppContext&, int kind) { opened = kind; };
        p.t.windows.onShowMenuEditor = [&](AppContext&) { opened = 6; };
        p.t.windows.onShowHolderPictureEditor = [&](AppContext&, const HolderPictureSetup& s) {
            // The editor must be set up for the selected object, which is number 1 in each case
            // that opens it.
            EXPECT_EQ(s.target, 1);
            opened = 100 + int(s.mode);
        };
        if (c.message)
            p.t.prompter.expectMessage(c.message);
        p.run(c.row);
        EXPECT_TRUE(p.t.prompter.allShown());
        EXPECT_EQ(opened, c.openedKind);
        EXPECT_EQ(int(p.page().graphic(1).link.type), c.kind);  // opening never changes the object
        // The menus are hidden exactly once for each row here, whether it opens a window or is
        // refused.
        EXPECT_EQ(p.host.calls.count("hide menus"), 1);
    }
}

// The menu's texts belong to the page and not to an object, so a second object with kind 6 would
// share them. Both ways to get one, the row and the paste, are refused.
TEST(LinkMenu, OnePageCarriesOneDropdownMenu)
{
    LinkPage p(2);
    p.link(1, 6, QString());
    p.page().webPage.menuItemNames[1] = "Home";
    // Object 2 has no link of its own, so the refusal can only come from looking at the other
    // objects of the page.
    p.page().currentGraphic = 2;
    p.t.prompter.expectMessage("Only one Dropdown Menu can be on a active page");
    p.run("Dropdown Menu");
    // The object that carries it opens the editor.
    p.page().currentGraphic = 1;
    int editors = 0;
    p.t.windows.onShowMenuEditor = [&](AppContext&) { ++editors; };
    p.run("Dropdown Menu");
    EXPECT_EQ(editors, 1);
    // Its link cannot be pasted onto a second object either.
    p.run("Copy Link");
    p.page().currentGraphic = 2;
    p.t.prompter.expectMessage("Only one Dropdown Menu can be on a active page");
    p.run("Paste Link");
    // The refused paste leaves the object without a link, not with a partly copied one.
    EXPECT_EQ(int(p.page().graphic(2).link.type), 0);
    EXPECT_TRUE(p.t.prompter.allShown());

    // Removing the menu link resets the page's menu.
    p.page().currentGraphic = 1;
    p.run("Remove Link");
    EXPECT_EQ(int(p.page().graphic(1).link.type), 0);
    // The item name set at the start is emptied and the width and text size are back at their
    // defaults, so a menu added later starts fresh.
    EXPECT_EQ(p.page().webPage.menuItemNames[1], "");
    EXPECT_EQ(p.page().webPage.menuWidth, "Standard");
    EXPECT_EQ(p.page().webPage.menuTextSize, "30");
}

// This row opens no dialog: with a selected object and a book holder it stores kind 5 and its
// fixed target at once.
TEST(LinkMenu, BookShowHideSetsItsLinkWithABookHolder)
{
    LinkPage p(1);
    p.run("Book Show/Hide");  // nothing without a selection
    // Without a selection the row ends before it hides the menus, unlike the rows of the first
    // test.
    EXPECT_EQ(p.host.calls.count("hide menus"), 0);
    p.page().currentGraphic = 1;
    p.t.prompter.expectAlert("You must first add a Book Holder before controls can be set", "Information");
    p.run("Book Show/Hide");
    EXPECT_EQ(int(p.page().graphic(1).link.type), 0);
    p.page().holderPresentFlags.bookHolder = true;
    p.t.prompter.expectAlert("Link to Show and Hide the Flip Page Book has been set", "Information");
    p.run("Book Show/Hide");
    EXPECT_EQ(int(p.page().graphic(1).link.type), 5);
    EXPECT_EQ(p.page().graphic(1).link.target, "Book Show/Hide");
    // The text shown for the selected object's link is updated by the same call.
    EXPECT_EQ(p.app().view.canvas.live.linkTypeText, "SS Control");
    // This is the total over all three runs above, not the count of the last one.
    EXPECT_EQ(p.host.calls.count("hide menus"), 1);
    // Its description names the book control.
    p.page().currentGraphic = 1;
    p.t.prompter.expectMessage("This object has been assigned as a Book Show/Hide Control.  You must "
                               "first delete that link before assigning this link type.");
    p.run("Audio Link");
    EXPECT_TRUE(p.t.prompter.allShown());
}

// A link file may be deleted only when no object and no clipboard link names it any more. The test
// takes the users away one by one and looks at the files after each step.
TEST(LinkMenu, ASharedLinkFileStaysUntilItsLastUserGoes)
{
    // A popup photo with its popup text, copied onto a second object and a third.
    LinkPage p(3);
    // One link can hold two files, the photo as its target and the text in popupText, and both
    // have to follow the same rule.
    p.writeFile("photo.png");
    p.writeFile("text12.txt");
    p.link(1, 4, "photo.png");
    p.page().graphic(1).link.popupText = "text12.txt";
    p.page().graphic(1).link.popupCaptions.upper = "Upper";
    // Set on the source so that the 0 found on the pasted objects shows that the paste left the
    // flag out.
    p.page().graphic(1).link.messageShowOnOpen = 1;
    p.page().currentGraphic = 1;
    p.run("Copy Link");
    EXPECT_EQ(p.host.calls.count("hide menus"), 0);
    // The same copy is pasted twice: pasting does not use up the clipboard.
    for (int i : {2, 3}) {
        p.page().currentGraphic = i;
        p.run("Paste Link");
        EXPECT_EQ(int(p.page().graphic(i).link.type), 4);
        EXPECT_EQ(p.page().graphic(i).link.target, "photo.png");
        EXPECT_EQ(p.page().graphic(i).link.popupText, "text12.txt");
        EXPECT_EQ(p.page().graphic(i).link.popupCaptions.upper, "Upper");
        EXPECT_EQ(p.page().graphic(i).link.messageShowOnOpen, 0);  // not a link field that travels
    }
    // A fresh copy empties the clipboard, so only the objects hold the files.
    p.page().graphicCount = 4;
    // Object 4 has no link, so copying it replaces the clipboard's link with an empty one. Without
    // this step the clipboard would still name both files when the last object lets go of them.
    p.page().currentGraphic = 4;
    p.run("Copy Link");

    p.page().currentGraphic = 1;
    p.run("Remove Link");
    EXPECT_EQ(int(p.page().graphic(1).link.type), 0);
    // Objects 2 and 3 still name both files.
    EXPECT_TRUE(p.exists("photo.png"));
    EXPECT_TRUE(p.exists("text12.txt"));
    // Deleting an object clears its link the same way.
    ClearObjectLinkFiles(p.app().doc, 2);
    EXPECT_TRUE(p.exists("photo.png"));
    // Object 3 is now the last user, so removing its link deletes the photo and the text together.
    p.page().currentGraphic = 3;
    p.run("Remove Link");
    EXPECT_FALSE(p.exists("photo.png"));
    EXPECT_FALSE(p.exists("text12.txt"));

    p.page().currentGraphic = 0;
    p.t.prompter.expectMessage("No object is selected to remove hyperlink");
    p.run("Remove Link");
    EXPECT_TRUE(p.t.prompter.allShown());
}

// Removing a link deletes a file only for a kind whose target is a file of the page, and only when
// the target is a bare name. In each case the link itself still goes.
TEST(LinkMenu, OnlyFileTargetsOfThePageFolderAreEverDeleted)
{
    // The targets of kinds that name no file of the page, and names that are no bare names,
    // delete nothing, even when a file of that name or path exists.
    LinkPage p(1);
    const QString outside = p.t.root() + "/outside.pdf";
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // These two files are named like the targets of a page link and a control link, so a deletion
    // that looked at the name alone would hit them.
    p.writeFile("mypage");
    p.writeFile("Next");
    struct Case { int kind; QString target; QString kept; };
    // Kinds 3, 5 and 16 name no file of the page. Kind 8 does, but here with a full path or one
    // that leads upwards. In the last case only the end of a web address matches a file, so
    // cutting the address down to its last part would delete mypage.
    const Case cases[] = {
        {3, "mypage", p.file("mypage")},
        {5, "Next", p.file("Next")},
        {16, outside, outside},
        {8, outside, outside},
        {8, "../outside.pdf", outside},
        {1, "http://example.com/mypage", p.file("mypage")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        p.link(1, c.kind, c.target);
        p.page().currentGraphic = 1;
        p.run("Remove Link");
        EXPECT_EQ(int(p.page().graphic(1).link.type), 0);
        EXPECT_TRUE(QFileInfo::exists(c.kept));
    }
}

}  // namespace

// Kinds 0 to 18 are run one after another on the same object, each overwriting the link before.
TEST(LinkMenu, HyperlinkRowNamesTheCurrentLinkKind)
{
    struct Case {
        int kind;
        const char* words;  // after "This object is currently linked as "; nullptr: says nothing
    };
    // An empty text is not the same as nullptr: kinds 12, 13, 15, 17 and 18 still show the
    // message, ending after "as ", while kind 0 shows none.
    const Case cases[] = {
        {0, nullptr},
        {1, "an Audio Recording"},   {2, "a Popup Text"},         {3, "an HTML Page"},
        {4, "a Popup Photo"},        {5, "an SS Manual Control"}, {6, "a Dropdown Menu"},
        {7, "a Video"},              {8, "a PDF link"},           {9, "a Email link"},
        {10, "inserted HTML Code"},  {11, "a Media Page"},        {12, ""},
        {13, ""},                    {14, "a Graphic Message"},   {15, ""},
        {16, "an Embedded Action Page"}, {17, ""},                {18, ""},
    };
    LinkPage p(1);
    // The new page has no selection yet, so the first call must ask for one before any kind is
    // looked up.
    p.t.prompter.expectMessage("No object is selected for hyperlink.");
    ShowCurrentLinkKind(p.app().doc, p.app().prompter);
    p.page().currentGraphic = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        p.link(1, c.kind, "x");
        if (c.words)
            p.t.prompter.expectMessage(QStringLiteral("This object is currently linked as ") + c.words);
        ShowCurrentLinkKind(p.app().doc, p.app().prompter);
        EXPECT_TRUE(p.t.prompter.allShown());
    }
}
