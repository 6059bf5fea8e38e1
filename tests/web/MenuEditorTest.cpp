// The drop-down menu's editor and its files without a window: menu files through Save,
// Import and Paste, the reader's rules, and the editor's states over a page of three objects.
#include "page/Page.h"
#include "web/menu/MenuEditor.h"
#include "web/menu/MenuFiles.h"
#include "base/TextFiles.h"

#include "WebLinkFixture.h"

#include <QDir>

using namespace kv::page;
using namespace kv::web;

namespace {

// Keeps two states side by side: e is what the editor's window would show, w() is what the page
// has stored. The tests change e as a user would and then check when the change reaches w().
class MenuEditorTest : public WebLinkTest
{
protected:
    MenuEditorTest()
    {
        // The object is selected before the editor opens, because the editor stays with the object
        // that was selected at that moment.
        app.page.currentGraphic = 1;
        e = OpenMenuEditor(app.doc);
    }
    // Items are stored in slots from 1 up to menuItemCount. Slot 0 is a working slot, used for the
    // photo window and for exchanging items.
    PageWebSettings& w() { return app.page.webPage; }
    QString programData(const QString& name) const { return QDir(app.paths.programDataDir).filePath(name); }

    // Adds an item through the editor as a user does.
    void add(const QString& name, int type = 0, const QString& link = {})
    {
        AddMenuItem(app.doc, app.prompter, e);
        e.name = name;
        // Type 0 needs no choosing, as a new item starts with it.
        if (type)
            ChooseMenuLinkType(app.doc, app.prompter, e, type);
        e.link = link;
        ASSERT_TRUE(SaveMenuItem(app.doc, app.prompter, e));
    }
    // The page's items 1..count as "name|type|link".
    QStringList items()
    {
        QStringList out;
        // Starts at 1 to leave out the working slot.
        for (int i = 1; i <= w().menuItemCount; ++i)
            out << QStringLiteral("%1|%2|%3").arg(w().menuItemNames[size_t(i)]).arg(w().menuItemTypes[size_t(i)])
                       .arg(w().menuItemLinks[size_t(i)]);
        return out;
    }
    void fillPage(int count)
    {
        // Writes to the page directly, past the editor, so the editor has to be opened again
        // afterwards to see the items. This also drops any item that was being added.
        for (int i = 1; i <= count; ++i)
            w().menuItemNames[size_t(i)] = QStringLiteral("item %1").arg(i);
        w().menuItemCount = count;
        e = OpenMenuEditor(app.doc);
    }

    MenuEditor e;
};

// --- Menu files ---------------------------------------------------------------------------

TEST_F(MenuEditorTest, AMenuRoundTripsThroughImportAndThroughPaste)
{
    add("Home");
    add("--Prices", 1, "prices");
    add("Contact");
    // The size and width are set in the editor's fields alone; saving takes them from there, not
    // from the page.
    e.fontSize = "20";
    e.width = "Wide";
    // The name has no ending, so the check below shows that saving adds ".mnu".
    const QString file = t.root() + "/my menu";
    t.prompter.expectSaveFile(file);
    SaveMenu(app.doc, app.prompter, app.paths, e);
    ASSERT_TRUE(QFile::exists(file + ".mnu"));
    const QStringList want{"Home|0|", "--Prices|1|prices", "Contact|0|"};
    EXPECT_EQ(items(), want);

    // One save serves both ways back: Import reads the chosen file, while Paste asks for nothing
    // and reads the copy that saving puts into the program data folder.
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "paste" : "import");
        // The page is emptied and given another size and width, so the values checked below can
        // only come from the file.
        w().menuItemCount = 0;
        w().menuItemNames = {};
        w().menuTextSize = "33";
        w().menuWidth = "Narrow";
        e = OpenMenuEditor(app.doc);
        if (paste) {
            PasteMenu(app.doc, app.prompter, app.paths, e);
        } else {
            t.prompter.expectOpenFile(file + ".mnu");
            ImportMenu(app.doc, app.prompter, e);
        }
        EXPECT_EQ(items(), want);
        EXPECT_EQ(e.lines, (QStringList{"Home", "--Prices", "Contact"}));
        // The fields show what was read, so "Close" keeps it.
        EXPECT_EQ(e.fontSize, "20");
        EXPECT_EQ(e.width, "Wide");
        EXPECT_EQ(e.mode(), MenuEditMode::Idle);
        EXPECT_FALSE(e.nameEnabled);
        ASSERT_TRUE(CloseMenuEditor(app.doc, app.prompter, e));
        EXPECT_EQ(w().menuTextSize, "20");
        EXPECT_EQ(w().menuWidth, "Wide");
    }
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(MenuFileReader, ReadsKeysInAnyCaseAndBelievesOnlyItemLines)
{
    // The two lines before the first item go to slot zero. The count of 9 is ignored: two
    // MENUITEMS lines give two items. Blanks around a key are dropped, and "MENUITEMS=Second=Part"
    // is split at the first "=", so the name keeps the second one.
    const MenuFileContents m = ParseMenuFile({
        "MENUITEMTYPE=2", "menuitemlink=early.png",  // before any item: the working slot
        "NUMMENUITEMS=9", "menutextsize=18", " MenuWidth =Extra Wide", "no equals sign",
        "menuitems=First", "MenuItemType=x", "MENUITEMS=Second=Part", "menuitemtype=1",
        "menuitemlink=about", "OTHER=1",
    });
    // Stops the test on a wrong size, since the next lines index the list. It counts from 0,
    // unlike the page's slots.
    ASSERT_EQ(m.items.size(), 2u);
    EXPECT_EQ(m.items[0].name, "First");
    EXPECT_EQ(m.items[0].type, 0) << "a type that is no number";
    EXPECT_EQ(m.items[1].name, "Second=Part");
    EXPECT_EQ(m.items[1].type, 1);
    EXPECT_EQ(m.items[1].link, "about");
    EXPECT_EQ(m.textSize, "18");
    EXPECT_EQ(m.width, "Extra Wide");
    EXPECT_EQ(m.slotZeroType, 2);
    EXPECT_EQ(m.slotZeroLink, "early.png");
    // The surplus mark follows the items really read, not the 9 that the file claims.
    EXPECT_FALSE(m.surplus);
}

TEST_F(MenuEditorTest, AFileOfThirtyFiveItemsLoadsThirtyAndSaysSoOnce)
{
    QStringList lines{"NUMMENUITEMS=35"};
    for (int i = 1; i <= 35; ++i)
        lines << QStringLiteral("MENUITEMS=m%1").arg(i) << QStringLiteral("MENUITEMTYPE=1")
              << QStringLiteral("MENUITEMLINK=p%1").arg(i);
    ASSERT_TRUE(kv::base::WriteTextLines(t.root() + "/big.mnu", lines));
    t.prompter.expectOpenFile(t.root() + "/big.mnu");
    // One message is queued for five items too many, so a message for each dropped item would not
    // fit.
    t.prompter.expectMessage(kMenuSurplusMessage);
    ImportMenu(app.doc, app.prompter, e);
    EXPECT_EQ(w().menuItemCount, 30);
    // If the lines after the 30th item still went to the last one, its link would end up as "p35".
    EXPECT_EQ(w().menuItemLinks[30], "p30") << "the 31st item's link lines go nowhere";
    EXPECT_EQ(e.lines.size(), 30);
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(MenuEditorTest, SaveClampsTheTextSizeAndWritesNothingWhenCancelled)
{
    add("Home");
    struct Case { const char* typed; const char* saved; };
    // Saving keeps the size between 12 and 40: 8 becomes 12, 45 becomes 40, and an empty field
    // becomes 12. The corrected value is also put back into the field.
    for (const Case c : {Case{"8", "12"}, Case{"45", "40"}, Case{"24", "24"}, Case{"", "12"}}) {
        SCOPED_TRACE(c.typed);
        e.fontSize = c.typed;
        e.width.clear();
        t.prompter.expectSaveFile(t.root() + "/m.mnu");
        SaveMenu(app.doc, app.prompter, app.paths, e);
        EXPECT_EQ(e.fontSize, c.saved);
        EXPECT_EQ(e.width, "Standard");
        // The size is on the second line. value() gives an empty string for a file that is too
        // short, so the check fails without reading past the end.
        const QStringList lines = kv::base::ReadTextLines(t.root() + "/m.mnu");
        EXPECT_EQ(lines.value(1), QStringLiteral("MENUTEXTSIZE=") + c.saved);
        EXPECT_EQ(lines, kv::base::ReadTextLines(programData("menu.txt")));
    }
    // The copy is removed first, so a cancelled save that still wrote it would bring it back.
    QFile::remove(programData("menu.txt"));
    // An empty path from the file dialog stands for Cancel.
    t.prompter.expectSaveFile("");
    SaveMenu(app.doc, app.prompter, app.paths, e);
    EXPECT_FALSE(QFile::exists(programData("menu.txt")));
}

TEST_F(MenuEditorTest, FailedReadsAndWritesSayWhyAndKeepTheMenu)
{
    add("Home", 1, "home");
    const QStringList before = items();

    // This test has not saved a menu yet, so there is no copy to paste.
    t.prompter.expectMessage(kNoSavedMenuMessage);
    PasteMenu(app.doc, app.prompter, app.paths, e);
    t.prompter.expectOpenFile(t.root() + "/missing.mnu");
    t.prompter.expectMessage("The menu file missing.mnu could not be read");
    ImportMenu(app.doc, app.prompter, e);
    EXPECT_EQ(items(), before);

    // "menu.txt" that cannot be replaced: the save reports it.
    ASSERT_TRUE(QDir().mkpath(programData("menu.txt")));
    // The chosen file itself can be written; it is the copy that fails, because a folder stands
    // under its name. The message therefore names "menu.txt", not the file the user chose.
    t.prompter.expectSaveFile(t.root() + "/m.mnu");
    t.prompter.expectMessage(QStringLiteral("The menu could not be saved to ") + programData("menu.txt"));
    SaveMenu(app.doc, app.prompter, app.paths, e);
    EXPECT_TRUE(t.prompter.allShown());
}

// --- The editor's states -------------------------------------------------------------------

TEST_F(MenuEditorTest, InsertBeforTheThirdLineMovesTheOldThirdItemWithItsPhotoSettings)
{
    for (const char* name : {"A", "B", "C", "D"})
        add(name);
    w().menuCaptionUpper[3] = "C's caption";
    w().menuItemIsPano[3] = 1;
    // The click takes a list row counted from 0, while the stored slots count from 1: row 2 is the
    // third item, "C".
    ClickMenuItem(app.doc, app.prompter, e, 2);
    InsertMenuItem(app.doc, app.prompter, e);
    EXPECT_EQ(e.mode(), MenuEditMode::Adding);
    // The list is locked while an item is being added, so the place of the insertion can't shift
    // before the save.
    EXPECT_FALSE(e.listEnabled);
    EXPECT_TRUE(e.insertEnabled);
    e.name = "New";
    ASSERT_TRUE(SaveMenuItem(app.doc, app.prompter, e));
    EXPECT_EQ(e.lines, (QStringList{"A", "B", "New", "C", "D"}));
    EXPECT_EQ(w().menuItemCount, 5);
    // "C" moves from slot 3 to slot 4 and takes its caption and panorama mark along. Slot 3 now
    // belongs to the new item and must not show what "C" left there.
    EXPECT_EQ(w().menuCaptionUpper[4], "C's caption");
    EXPECT_EQ(w().menuItemIsPano[4], 1);
    EXPECT_EQ(w().menuCaptionUpper[3], "");
    EXPECT_EQ(e.mode(), MenuEditMode::Idle);

    // Without a selection the new item goes last.
    InsertMenuItem(app.doc, app.prompter, e);
    e.name = "Last";
    ASSERT_TRUE(SaveMenuItem(app.doc, app.prompter, e));
    // The save before this ended with nothing selected, so this insertion had no row to go before.
    EXPECT_EQ(e.lines.last(), "Last");
}

TEST_F(MenuEditorTest, InsertThenCancelThenEditingRenamesAndAddsNothing)
{
    add("A");
    add("B");
    ClickMenuItem(app.doc, app.prompter, e, 0);
    InsertMenuItem(app.doc, app.prompter, e);
    CancelMenuItem(e);
    EXPECT_EQ(e.mode(), MenuEditMode::Idle);
    // If this mark outlived the cancel, the next save would insert a new item where the user meant
    // to rename "B".
    EXPECT_FALSE(e.insertMode);
    ClickMenuItem(app.doc, app.prompter, e, 1);
    EXPECT_EQ(e.name, "B");
    e.name = "B2";
    ASSERT_TRUE(SaveMenuItem(app.doc, app.prompter, e));
    EXPECT_EQ(items(), (QStringList{"A|0|", "B2|0|"}));
}

TEST_F(MenuEditorTest, MoveUpAndDownSwapWholeItemsAndFollowTheSelection)
{
    add("A", 1, "a-page");
    add("B");
    w().menuCaptionLower[1] = "under A";
    // With nothing selected the call must do nothing, not fall back on some row.
    MoveMenuItemDown(app.doc, e);  // nothing selected
    EXPECT_EQ(items(), (QStringList{"A|1|a-page", "B|0|"}));

    ClickMenuItem(app.doc, app.prompter, e, 0);
    MoveMenuItemUp(app.doc, e);  // already first
    EXPECT_EQ(e.selected, 0);
    MoveMenuItemDown(app.doc, e);
    EXPECT_EQ(items(), (QStringList{"B|0|", "A|1|a-page"}));
    EXPECT_EQ(e.lines, (QStringList{"B", "A"}));
    // The whole slot is exchanged, so the photo caption travels with "A" and doesn't stay behind
    // for "B".
    EXPECT_EQ(w().menuCaptionLower[2], "under A");
    EXPECT_EQ(w().menuCaptionLower[1], "");
    EXPECT_EQ(e.selected, 1);
    // The selection follows the moved item: row 1 in the list is item number 2.
    EXPECT_EQ(e.editItemNumber, 2);
    EXPECT_EQ(w().menuItemNames[0], "") << "the exchange slot is left empty";
    // "A" is last by now, so this call changes nothing, and the one after it brings "A" back to
    // the first place.
    MoveMenuItemDown(app.doc, e);  // already last
    MoveMenuItemUp(app.doc, e);
    EXPECT_EQ(items(), (QStringList{"A|1|a-page", "B|0|"}));
}

TEST_F(MenuEditorTest, DeleteTakesOnlyFilesNothingElseNames)
{
    // Photo items, type 2, are refused unless the page has a holder for menu photos, so this has
    // to be set before they are added.
    app.page.holderPresentFlags.menuPhotoHolder = true;
    for (const char* f : {"MP-1.png", "MP-2.png", "MP-3.png", "prices.html"})
        put(f, "x");
    add("One", 2, "MP-1.png");
    add("Shared", 2, "MP-2.png");
    add("Shared too", 2, "MP-2.png");
    add("Object's", 2, "MP-3.png");
    add("Prices", 1, "prices.html");
    // An object outside the menu names this photo as well, which must protect it from every delete
    // below.
    g(2).link.target = "MP-3.png";

    DeleteMenuItem(app.doc, app.prompter, app.paths, e);  // no selection: nothing, and no question
    EXPECT_EQ(w().menuItemCount, 5);

    ClickMenuItem(app.doc, app.prompter, e, 0);
    t.prompter.expectWarningYesNo(kDeleteMenuItemQuestion, true);
    DeleteMenuItem(app.doc, app.prompter, app.paths, e);
    // "One" was the last to name this photo, so the file goes with the item.
    EXPECT_FALSE(exists("MP-1.png"));
    EXPECT_EQ(e.selected, -1);
    EXPECT_EQ(e.lines.first(), "Shared");
    // The other four items move up by one slot, which leaves slot 5 with an old copy that has to
    // be cleared.
    EXPECT_EQ(w().menuItemNames[5], "") << "the freed last slot is emptied";

    ClickMenuItem(app.doc, app.prompter, e, 0);
    t.prompter.expectWarningYesNo(kDeleteMenuItemQuestion, true);
    DeleteMenuItem(app.doc, app.prompter, app.paths, e);
    EXPECT_TRUE(exists("MP-2.png")) << "another item still shows it";

    t.prompter.expectWarningYesNo(kDeleteAllMenuItemsQuestion, true);
    DeleteAllMenuItems(app.doc, app.prompter, app.paths, e);
    // The first "Shared" item is gone already, so deleting "Shared too" removes the last use of
    // this photo.
    EXPECT_FALSE(exists("MP-2.png"));
    EXPECT_TRUE(exists("MP-3.png")) << "an object links to it";
    EXPECT_TRUE(exists("prices.html")) << "a page link's file is not the menu's";
    EXPECT_EQ(w().menuItemCount, 0);
    EXPECT_TRUE(e.lines.isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(MenuEditorTest, SavingAnItemKeepsItsOwnPhotoSettingsUnlessThePhotoWindowChangedThem)
{
    app.page.holderPresentFlags.menuPhotoHolder = true;
    add("One", 2, "MP-1.png");
    add("Two", 2, "MP-2.png");
    w().menuCaptionUpper[1] = "one's";
    w().menuCaptionUpper[2] = "two's";
    // Leftover text in the working slot is a trap: a plain rename must not copy it into the item.
    w().menuCaptionUpper[0] = "left over";

    ClickMenuItem(app.doc, app.prompter, e, 0);
    e.name = "One!";
    ASSERT_TRUE(SaveMenuItem(app.doc, app.prompter, e));
    EXPECT_EQ(w().menuCaptionUpper[1], "one's");

    HolderPictureSetup seen;
    // Plays the photo window: it records what it was opened with and leaves its results in slot 0,
    // where the editor looks for them.
    scriptedWindows(app).onShowHolderPictureEditor = [&](kv::base::AppContext& a, const HolderPictureSetup& s) {
        seen = s;
        a.page.webPage.menuCaptionUpper[0] = "new caption";
        a.page.webPage.menuItemLinks[0] = "MP-9.png";
    };
    ClickMenuItem(app.doc, app.prompter, e, 1);
    AddViewMenuPhoto(app, e);
    EXPECT_EQ(seen.mode, HolderMode::MenuPhoto);
    EXPECT_EQ(seen.menuItem, 2);
    EXPECT_EQ(seen.captions.upper, "two's") << "the window opens on the item's own photo";
    // This mark says that slot 0 holds fresh photo data for the item being edited. The save copies
    // slot 0 into the item's own slot when it is set; the rename above ran without it and kept
    // "one's".
    EXPECT_TRUE(e.photoDataPending);
    EXPECT_TRUE(e.editPending);
    EXPECT_EQ(e.link, "MP-9.png");
    ASSERT_TRUE(SaveMenuItem(app.doc, app.prompter, e));
    EXPECT_EQ(w().menuCaptionUpper[2], "new caption");
    EXPECT_EQ(w().menuItemLinks[2], "MP-9.png");
}

TEST_F(MenuEditorTest, SwitchingItemsAsksToKeepAPendingEdit)
{
    add("A");
    add("B");
    ClickMenuItem(app.doc, app.prompter, e, 0);
    e.name = "A2";
    // Indenting puts "--" in front of the name and counts as a pending edit, so the next click on
    // another item has to ask.
    IndentMenuItem(e);
    EXPECT_EQ(e.name, "--A2");
    t.prompter.expectYesNo(kMenuSwitchQuestion, true);
    ClickMenuItem(app.doc, app.prompter, e, 1);
    // Yes saves the first item before the second one is loaded into the fields.
    EXPECT_EQ(items(), (QStringList{"--A2|0|", "B|0|"}));
    EXPECT_EQ(e.lines.first(), "--A2");
    EXPECT_EQ(e.name, "B");

    OutdentMenuItem(e);  // nothing to take away
    EXPECT_EQ(e.name, "B");
    // The question comes again although the outdent found nothing to remove, so an outdent counts
    // as an edit too. No drops it and loads the first item.
    t.prompter.expectYesNo(kMenuSwitchQuestion, false);
    ClickMenuItem(app.doc, app.prompter, e, 0);
    OutdentMenuItem(e);
    EXPECT_EQ(e.name, "A2");
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(MenuEditorTest, RefusalsSayWhyAndChangeNothing)
{
    t.prompter.expectMessage(kMenuItemNameMissing);
    AddMenuItem(app.doc, app.prompter, e);
    EXPECT_FALSE(SaveMenuItem(app.doc, app.prompter, e));
    // The editor stays in adding mode after the refusal, so the user can type a name and save
    // again.
    EXPECT_EQ(e.mode(), MenuEditMode::Adding);

    t.prompter.expectMessage(kNeedMenuPhotoHolder);
    ChooseMenuLinkType(app.doc, app.prompter, e, 2);
    // The refused type is not taken over; the item keeps the one it had.
    EXPECT_EQ(e.editItemType, 0);
    ChooseMenuLinkType(app.doc, app.prompter, e, 1);
    EXPECT_TRUE(e.linkEnabled);
    EXPECT_FALSE(e.photoEnabled);

    // Thirty items is the most a menu holds, the same limit that importing a file keeps.
    fillPage(30);
    // Both functions have the same signature, so one loop can check that adding and inserting are
    // refused alike.
    for (auto start : {&AddMenuItem, &InsertMenuItem}) {
        t.prompter.expectMessage(kMenuFullMessage);
        start(app.doc, app.prompter, e);
        EXPECT_EQ(e.mode(), MenuEditMode::Idle);
    }
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(MenuEditorTest, LeavingTheFontSizeFieldKeepsTwelveToFortyEight)
{
    struct Case { const char* typed; const char* kept; };
    w().menuTextSize = "26";
    // The rows build on each other, because an empty field goes back to the size kept last: the 48
    // in the last row comes from the "50" before it. The upper limit here is 48, while saving to a
    // file cuts at 40, so 45 passes here and is lowered only in a saved menu.
    for (const Case c : {Case{"45", "45"}, Case{"8", "12"}, Case{"50", "48"}, Case{"", "48"}}) {
        SCOPED_TRACE(c.typed);
        e.fontSize = c.typed;
        LeaveMenuFontSize(app.doc, e);
        EXPECT_EQ(e.fontSize, c.kept);
        EXPECT_EQ(w().menuTextSize, c.kept);
    }
}

TEST_F(MenuEditorTest, CloseAttachesTheMenuToItsObjectOrDetachesAnEmptyOne)
{
    // A page with no size or width of its own opens with these defaults, which also come back
    // below once the menu is empty.
    EXPECT_EQ(e.fontSize, "24");
    EXPECT_EQ(e.width, "Standard");
    add("A");
    e.fontSize = "31";
    ChooseMenuWidth(app.doc, e, "Narrow");
    // Selecting another object while the editor is open must not send the menu there.
    app.page.currentGraphic = 2;  // the editor keeps the object it was opened on
    ASSERT_TRUE(CloseMenuEditor(app.doc, app.prompter, e));
    EXPECT_EQ(g(1).link.type, LinkType::Menu);
    EXPECT_EQ(g(2).link.type, LinkType::None);
    EXPECT_EQ(w().menuTextSize, "31");
    EXPECT_EQ(w().menuWidth, "Narrow");

    app.page.currentGraphic = 1;
    e = OpenMenuEditor(app.doc);
    ClickMenuItem(app.doc, app.prompter, e, 0);
    t.prompter.expectWarningYesNo(kDeleteMenuItemQuestion, true);
    DeleteMenuItem(app.doc, app.prompter, app.paths, e);
    AddMenuItem(app.doc, app.prompter, e);
    IndentMenuItem(e);
    // An unfinished new item is pending, so closing asks first. The answer No keeps the editor
    // open, and the call returns false.
    t.prompter.expectYesNo(kMenuCloseQuestion, false);
    EXPECT_FALSE(CloseMenuEditor(app.doc, app.prompter, e));
    // Cancelling drops the unfinished item, so the second close has nothing left to ask about.
    CancelMenuItem(e);
    ASSERT_TRUE(CloseMenuEditor(app.doc, app.prompter, e));
    // The last item is gone, so the object loses its menu link, and the size and width go from 31
    // and "Narrow" back to the defaults.
    EXPECT_EQ(g(1).link.type, LinkType::None);
    EXPECT_EQ(w().menuItemCount, 0);
    EXPECT_EQ(w().menuTextSize, "24");
    EXPECT_EQ(w().menuWidth, "Standard");
    EXPECT_TRUE(app.lifecycle.pageChanged);
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace

// A page link that the built page could only write as no link (a scheme other than http and
// https) is refused with the link dialogs' message, whether saved or kept by switching items;
// page names and web addresses are stored as typed.
TEST_F(MenuEditorTest, PageLinksWithOtherSchemesAreRefused)
{
    struct Case {
        const char* link;
        bool refused;
    };
    const Case cases[] = {
        {"about", false},
        {"shop/about", false},
        {"https://example.org/x?a=1&b=2", false},
        {"javascript:alert(1)", true},
        {"JavaScript:void(0)", true},
        {"file:///etc/passwd", true},
        {"data:text/html,hi", true},
        {"example.org:8080/x", false},  // a port, no scheme
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        AddMenuItem(app.doc, app.prompter, e);
        e.name = "Item";
        ChooseMenuLinkType(app.doc, app.prompter, e, 1);
        e.link = c.link;
        // Taken anew for each case, because accepted items stay on the page and the count grows as
        // the loop runs.
        const int before = w().menuItemCount;
        if (c.refused)
            t.prompter.expectMessage(QStringLiteral("Only web addresses that begin with http:// or https:// can be "
                                                    "linked.\n") + c.link);
        EXPECT_EQ(SaveMenuItem(app.doc, app.prompter, e), !c.refused);
        EXPECT_EQ(w().menuItemCount, before + (c.refused ? 0 : 1));
        if (!c.refused) {
            EXPECT_EQ(w().menuItemLinks[size_t(w().menuItemCount)], c.link);
        }
        // A refused save leaves the item open for editing. Cancelling it here lets the next case
        // start with a fresh one.
        CancelMenuItem(e);
        EXPECT_TRUE(t.prompter.allShown());
    }
    // Switching to another item with "Save changes" answered Yes refuses it too.
    ClickMenuItem(app.doc, app.prompter, e, 0);
    e.link = "javascript:alert(1)";
    // Setting the field from code doesn't tell the editor anything; this call reports the typing,
    // so the switch below finds an edit to ask about.
    MenuLinkEdited(e);
    t.prompter.expectYesNo(kMenuSwitchQuestion, true);
    t.prompter.expectMessage("Only web addresses that begin with http:// or https:// can be linked.\njavascript:alert(1)");
    ClickMenuItem(app.doc, app.prompter, e, 1);
    // The save was refused, so the switch is called off as well: the editor stays on item 1, and
    // the page still holds "about" from the first case.
    EXPECT_EQ(e.editItemNumber, 1);
    EXPECT_EQ(w().menuItemLinks[1], "about");
    EXPECT_TRUE(t.prompter.allShown());
}
