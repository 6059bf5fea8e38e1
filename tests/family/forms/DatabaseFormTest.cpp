/*
 * Drives the family database window, the menu rows that lead to it and the template manager
 * through real button and list clicks, then checks the database file, the page and the clipboard.
 * The fixture writes a two-person database to disk and opens the window on it. Tests that need a
 * person go through search, then clickEntry, then a button, because the record shown is what the
 * buttons work on. Answers to prompts are queued before the click that raises them, since the
 * click runs its handler to the end before returning. Saved results are read back from disk, so
 * they show what was written and not just what the window displays.
 */
#include "base/MenuHost.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "commands/CommandTable.h"
#include "family/GedcomImport.h"
#include "family/forms/FamilyWindows.h"
#include "family/forms/TAutoTreeManagerForm.h"
#include "family/forms/TDatabaseForm.h"
#include "commands/Family.h"
#include "family/pictures/RecordPictures.h"
#include "family/templates/TreeLinkButtons.h"
#include "family/templates/TreeTemplates.h"
#include "family/trees/TreeBuilder.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/Selection.h"
#include "pixels/Bitmap.h"
#include "commands/CommandTable.h"
#include "support/TestApp.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::family;
using namespace kv::commands;

namespace {

// Gives the raw bytes for exact comparisons. A file that cannot be opened yields an empty array,
// the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates what was there, and the file is closed when f goes out of scope, so the
// bytes are on disk for whoever opens it next.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// John's index and ID lines end in a blank and Mary's do not, so both spellings are covered.
// Mary's record repeats her name as its first line while John's leaves it out. "Smith, Old" is
// mentioned but has no record.
const QByteArray kDB = "[index]\nSmith, John \nBrown, Mary\n[index:end]\n[content]\n"
                       "[ID]Smith, John \nSex: Male\nSpouse: Brown, Mary\nFather: Smith, Old\n"
                       "NOTES\nFarmer\n[ID:END]Smith, John \n\n"
                       "[ID]Brown, Mary\nBrown, Mary\nSex: Female\n[ID:END]Brown, Mary\n"
                       "[content:end]\n";

// Menu host for running commands without a main window. It ignores the requests and only counts
// how often the panels were hidden.
class NoMenus : public MenuHost
{
public:
    int hidden = 0;
    void showSecondMenu(const QString&, int) override {}
    void showThirdMenu(const QString&, int) override {}
    void hideMenuPanels() override { ++hidden; }
    void hideAllPanels() override {}
    void closeMainWindow() override {}
};

// Opens the window on a fresh copy of kDB for each test, so a test may change or delete records
// freely.
struct DatabaseWindow : ::testing::Test
{
    TestApp t;
    QString dbPath;
    // Declared after t and so destroyed before it: the form refers to the app and must go first.
    std::unique_ptr<TDatabaseForm> form;

    void SetUp() override
    {
        QDir().mkpath(t.app().paths.programDataDir);
        dbPath = DBFilePath(t.app().paths.programDataDir);
        // The file has to exist before the form is opened, or the window would start from
        // something other than kDB.
        writeBytes(dbPath, kDB);
        form = std::make_unique<TDatabaseForm>(t.app(), nullptr);
        form->openFromMenus();
        // Lets the event loop run briefly so the window is shown and laid out; clickEntry relies
        // on real item positions.
        QTest::qWait(10);
    }
    void click(QPushButton* b)
    {
        // Qt ignores a click on a disabled button without a word, so the state is checked first to
        // make the failure show up here.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void search(const QString& prompt)
    {
        form->SearchPromptEF->setText(prompt);
        click(form->btnDoSearch);
    }
    void clickEntry(const QString& text)
    {
        // The match is exact, including John's trailing blank, and the list must have been filled
        // by a search. The click goes to the middle of the item in the list's viewport, the path a
        // user's click takes.
        const QList<QListWidgetItem*> found = form->IndexLB->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QListWidget* list = form->IndexLB;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }
    // Reads the file anew on each call, so a result kept from before a click does not follow later
    // changes.
    QStringList db() { return ReadDBLines(dbPath).toStringList(); }
};

TEST_F(DatabaseWindow, OpensIdleAndSavesANewEntryOnlyUnderANewName)
{
    EXPECT_FALSE(form->ContentMemo->isEnabled());
    EXPECT_FALSE(form->DBIndexEF->isEnabled());
    EXPECT_FALSE(form->btnDBSave->isEnabled());
    EXPECT_FALSE(form->btnUpdateCurrentRecord->isEnabled());
    EXPECT_FALSE(form->btnDBDeleteItem->isEnabled());
    // The tree buttons are on although no person is chosen; pressing one then brings up a message
    // instead.
    EXPECT_TRUE(form->btnPedigreeTree->isEnabled());

    click(form->btnDBNew);
    EXPECT_TRUE(form->ContentMemo->isEnabled());
    EXPECT_EQ(form->ContentMemo->toPlainText().split('\n'), NewEntryTemplate());
    // Differs from "Brown, Mary" only in case, so names are compared without regard to it.
    form->DBIndexEF->setText("brown, MARY");
    t.prompter.expectMessage(kDBDuplicateNameMessage);
    click(form->btnDBSave);
    // Save stays enabled after the refusal so the name can be corrected and tried again; the file
    // must be unchanged to the byte.
    EXPECT_TRUE(form->btnDBSave->isEnabled());
    EXPECT_EQ(fileBytes(dbPath), kDB);

    form->DBIndexEF->setText("Gray, Al");
    form->ContentMemo->setPlainText("Gray, Al\nSex: Male");
    click(form->btnDBSave);
    EXPECT_FALSE(form->btnDBSave->isEnabled());
    EXPECT_EQ(form->IndexLB->count(), 1);
    EXPECT_EQ(db().mid(0, 2), QStringList({"[index]", "Gray, Al"}));
    EXPECT_EQ(db().mid(5, 4), QStringList({"[content]", "[ID]Gray, Al", "Gray, Al", "Sex: Male"}));
}

TEST_F(DatabaseWindow, SearchShowsARecordAndUpdateMovesItToTheEnd)
{
    // The prompt matches the start of the last name whatever its case, so "s" and "SM" both find
    // John. An empty prompt clears the list and does not show everybody.
    search("s");
    ASSERT_EQ(form->IndexLB->count(), 1);
    search("");
    EXPECT_EQ(form->IndexLB->count(), 0);
    search("SM");
    clickEntry("Smith, John ");
    // The name field drops the trailing blank that the list entry keeps.
    EXPECT_EQ(form->DBIndexEF->text(), "Smith, John");
    // John's record has no name line of its own, so the window puts the name on top and leaves out
    // the ID markers.
    EXPECT_EQ(form->ContentMemo->toPlainText(),
              "Smith, John\nSex: Male\nSpouse: Brown, Mary\nFather: Smith, Old\nNOTES\nFarmer");
    EXPECT_TRUE(form->btnUpdateCurrentRecord->isEnabled());
    EXPECT_TRUE(form->btnDBDeleteItem->isEnabled());

    form->ContentMemo->setPlainText("Smith, John\nSex: Male\nBorn: 1870");
    click(form->btnUpdateCurrentRecord);
    const QStringList lines = db();
    // The name line in the memo is not stored again as content. The old record is gone from its
    // place, and the rewritten one closes the section with ID lines that no longer carry the
    // trailing blank.
    EXPECT_EQ(lines.mid(lines.size() - 5), QStringList({"[ID]Smith, John", "Sex: Male", "Born: 1870",
                                                        "[ID:END]Smith, John", "[content:end]"}));
    // The index is left alone: same order, and John's entry still has its blank.
    EXPECT_EQ(lines.mid(1, 2), QStringList({"Smith, John ", "Brown, Mary"}));
    EXPECT_TRUE(form->btnUpdateCurrentRecord->isEnabled());
}

TEST_F(DatabaseWindow, DeleteAsksAndRemovesTheIndexLineAndTheRecord)
{
    search("b");
    clickEntry("Brown, Mary");
    // Answering no must leave the file, the list and the shown record untouched, so the same
    // button can be pressed again below.
    t.prompter.expectYesNo(kDBDeleteQuestion, false);
    click(form->btnDBDeleteItem);
    EXPECT_EQ(fileBytes(dbPath), kDB);
    EXPECT_EQ(form->IndexLB->count(), 1);

    t.prompter.expectYesNo(kDBDeleteQuestion, true);
    click(form->btnDBDeleteItem);
    // QStringList::contains compares whole lines, so "Spouse: Brown, Mary" does not count as a hit
    // for the name alone.
    EXPECT_FALSE(db().contains("Brown, Mary"));
    EXPECT_FALSE(db().contains("[ID]Brown, Mary"));
    EXPECT_TRUE(db().contains("Spouse: Brown, Mary"));  // other records are text for people
    EXPECT_EQ(form->IndexLB->count(), 0);
    // With its record gone the window returns to the idle state, so nothing can be updated or
    // deleted a second time.
    EXPECT_TRUE(form->ContentMemo->toPlainText().isEmpty());
    EXPECT_FALSE(form->ContentMemo->isEnabled());
    EXPECT_FALSE(form->btnDBDeleteItem->isEnabled());
    EXPECT_FALSE(form->btnUpdateCurrentRecord->isEnabled());
}

TEST_F(DatabaseWindow, CopiesTheRecordFormattedAndBacksTheFileUp)
{
    t.prompter.expectMessage(kDBNoNameSelectedMessage);
    click(form->btnCopyFomattedInfo);

    search("sm");
    clickEntry("Smith, John ");
    click(form->btnCopyFomattedInfo);
    // The name is turned round between the two @ lines, and each further line of the record
    // follows after a blank one. The copy of all content below is the memo's text unchanged.
    EXPECT_EQ(t.desktop.clipText, "@24\nJohn Smith\n@18\n\nSex: Male\n\nSpouse: Brown, Mary\n"
                                  "\nFather: Smith, Old\n\nNOTES\n\nFarmer\n");
    click(form->btnCopyAllContent);
    EXPECT_EQ(t.desktop.clipText, form->ContentMemo->toPlainText());

    const QString target = t.root() + "/family-backup.sdb";
    // An older file at the target shows that the backup replaces it completely. The copy is byte
    // for byte, so John's trailing blanks survive.
    writeBytes(target, "an older backup");
    t.prompter.expectSaveFile(target);
    click(form->btnSaveDatabase);
    EXPECT_EQ(fileBytes(target), kDB);
}

TEST_F(DatabaseWindow, ImportsAGedcomFileBehindTheBusyPanel)
{
    // The prompts are queued in the order the import raises them: the file to open, the question
    // about replacing the database, and the closing alert.
    t.prompter.expectOpenFile(testData("family/two-marriages/input.ged"));
    t.prompter.expectYesNo(kGedcomReplaceQuestion, true);
    t.prompter.expectAlert(
        "GEDCOM data decoding complete - 8.  To locate a name in the database, enter the first "
        "few letter of last name in the Search Prompt and press GO.");
    click(form->btnExtractGEDCOMData);
    EXPECT_EQ(fileBytes(dbPath), fileBytes(testData("family/two-marriages/expected.sdb")));
    // The previous database is kept beside the new one, so an import can be undone by hand.
    EXPECT_EQ(fileBytes(dbPath + ".bak"), kDB);
    EXPECT_GT(t.prompter.pumpCount, 0);
    EXPECT_FALSE(form->ComputingTreePanel->isVisible());
    // The record shown before may not exist in the new database, so the window is idle until an
    // entry is picked again.
    EXPECT_FALSE(form->ContentMemo->isEnabled());

    search("reed");
    EXPECT_EQ(form->IndexLB->count(), 4);
    clickEntry("Reed, Tom ");
    EXPECT_TRUE(form->ContentMemo->toPlainText().contains("Spouse: Moss, Kate \n  Children:\n    Reed, Cid "));
}

TEST_F(DatabaseWindow, TreeButtonsBuild)
{
    EXPECT_FALSE(form->btnOpenDatabase->isEnabled());

    // Without a person the builders say so; with one the page becomes the tree and the
    // panel is gone; the window stays open with the person found, for the next tree.
    t.prompter.expectMessage(kNoTreeNameMessage);
    click(form->btnPedigreeTree);
    t.prompter.expectMessage(kNoDescendantsNameMessage);
    click(form->btnChildren);
    // These two builders share the pedigree's message for a missing name, whereas the descendants
    // button has its own.
    for (QPushButton* b : {form->btnDoubleSidedTree, form->btnVerticalTree}) {
        t.prompter.expectMessage(kNoTreeNameMessage);
        click(b);
    }
    t.app().page.pageWidth = 1600;
    t.app().page.pageHeight = 1200;
    // Remembered so it can be put back. The Back and Home pictures come from the built resources,
    // while the test's database lies in its own folder.
    const QString programData = t.app().paths.programDataDir;
    t.app().paths.programDataDir = builtResourcesDir() + "/ProgramData/";
    search("sm");
    clickEntry("Smith, John ");
    form->NumGenerationsEF->setText("2");
    click(form->btnPedigreeTree);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_TRUE(form->isVisible());
    // The name and the search list must survive a build, because the double-sided and vertical
    // trees below are made without another search.
    EXPECT_EQ(form->DBIndexEF->text(), "Smith, John");
    EXPECT_FALSE(form->IndexLB->findItems("Smith, John ", Qt::MatchExactly).isEmpty()) << "the search stays";
    EXPECT_FALSE(form->ComputingTreePanel->isVisible());
    EXPECT_EQ(t.app().family.treeKind, TreeKind::SideToSide);
    // Two generations make 1 + 2 = 3 person boxes. It is the only term that changes when three
    // generations below give 1 + 2 + 4 = 7.
    EXPECT_EQ(t.app().page.graphicCount, 1 + 2 + 3 + 1 + 1);

    // The double-sided and vertical trees each replace the tree before them, and the main
    // window is told to show the page again.
    int refreshed = 0;
    // Set only after the first build, so the two trees that follow must bring the count to exactly
    // 2.
    form->afterPageChange = [&] { ++refreshed; };
    click(form->btnDoubleSidedTree);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(t.app().family.treeKind, TreeKind::DoubleSided);
    // The same total as before and not twice as much: the earlier tree was removed first.
    EXPECT_EQ(t.app().page.graphicCount, 1 + 2 + 3 + 1 + 1);
    form->NumGenerationsEF->setText("3");
    click(form->btnVerticalTree);
    EXPECT_TRUE(form->isVisible());
    // The vertical tree leaves the kind at None, unlike the two builders before it.
    EXPECT_EQ(t.app().family.treeKind, TreeKind::None);
    EXPECT_EQ(t.app().page.graphicCount, 1 + 2 + 7 + 1 + 1);
    EXPECT_EQ(t.app().page.pageNameLower, "john-smith-tree");
    EXPECT_EQ(refreshed, 2);
    EXPECT_TRUE(t.prompter.allShown());

    // A template page is filled, not drawn over: only the vertical tree stays on offer.
    t.app().paths.programDataDir = programData;
    // The flag alone is enough to mark a template page. The buttons are checked after
    // openFromMenus, which brings their state up to date with the page.
    t.app().page.treeTemplate.hasAutoTreePoints = true;
    form->openFromMenus();
    EXPECT_FALSE(form->btnPedigreeTree->isEnabled());
    EXPECT_FALSE(form->btnDoubleSidedTree->isEnabled());
    EXPECT_TRUE(form->btnVerticalTree->isEnabled());
    EXPECT_TRUE(form->btnChildren->isEnabled());
}

TEST_F(DatabaseWindow, LinkDataNeedsASelectedObject)
{
    search("sm");
    clickEntry("Smith, John ");
    EXPECT_FALSE(form->btnLinkDataToObject->isEnabled());
    t.app().page.pageWidth = 800;
    t.app().page.pageHeight = 600;
    const int object = kv::page::LoadSubImage(t.app().doc, t.app().prompter, kv::pixels::Bitmap(20, 20, 0xFF102030));
    kv::page::ActivateSubImage(t.app().doc, t.app().operations, object);
    // The entry is clicked a second time because the first click came before an object was
    // selected, when the link button was still off.
    clickEntry("Smith, John ");
    click(form->btnLinkDataToObject);
    EXPECT_EQ(t.app().page.currentGraphic, object);
    EXPECT_EQ(t.app().page.graphic(object).link.type, kv::page::LinkType::PopupText);
    // A popup text needs a place to appear, so linking the record also brings a text holder onto
    // the page.
    EXPECT_TRUE(t.app().page.holderPresentFlags.textHolder);
    // The prompt still reads "sm". Even the same search drops the chosen person, and the button
    // goes off with it although the object stays selected.
    click(form->btnDoSearch);
    EXPECT_FALSE(form->btnLinkDataToObject->isEnabled());
}

TEST(DatabaseMenus, TheKftLinkRowsNeedAPersonsName)
{
    // Listed rows and the ones only their ids reach, on no selection and on a picture.
    const std::pair<CommandId, const char*> rows[] = {
        {CommandId::FamilyExtendedTree, "  Extended Tree"},   {CommandId::FamilyDescendants, "  Descendants"},
        {CommandId::FamilyGraphicPage, "  Graphic Page"},     {CommandId::FamilyEmbeddedPhoto, "  Embedded Photo"},
        {CommandId::FamilyPaternalTree, "  Paternal Tree"},   {CommandId::FamilyMaternalTree, "  Maternal Tree"}};
    for (const auto& [id, row] : rows) {
        ASSERT_NE(FindMenuCommand(id), nullptr) << row;
        EXPECT_EQ(FindMenuCommand(id)->label(), row);
        // A new app for each row gives an empty page, so the first run really has no selection and
        // the picture is the first object.
        TestApp t;
        t.app().page.pageWidth = 800;
        t.app().page.pageHeight = 600;
        NoMenus host;
        t.prompter.expectAlert(kNoNameForLinkMessage);
        // The command counts as run even though it only shows the alert; the return value says
        // that the id was handled, not that a button was made.
        ASSERT_TRUE(RunMenuCommand(t.app(), host, id)) << row;
        const int picture = kv::page::LoadSubImage(t.app().doc, t.app().prompter, kv::pixels::Bitmap(20, 20, 0xFF102030));
        kv::page::ActivateSubImage(t.app().doc, t.app().operations, picture);
        t.prompter.expectAlert(kNotANameForLinkMessage);
        // Only these two are run by their menu row; the other four are run by id.
        if (id == CommandId::FamilyExtendedTree || id == CommandId::FamilyDescendants) {
            ASSERT_TRUE(RunMenuRow(t.app(), host, "KFT", row));
        } else {
            ASSERT_TRUE(RunMenuCommand(t.app(), host, id));
        }
        // The picture is still the only object, so neither refusal added a button.
        EXPECT_EQ(t.app().page.graphicCount, 1) << row;
        EXPECT_TRUE(t.prompter.allShown()) << row;
    }
    TestApp t;
    NoMenus host;
    // Captions and separators are entries of the menu table with nothing to run, so they report
    // false.
    EXPECT_FALSE(RunMenuCommand(t.app(), host, CommandId::Caption));
    EXPECT_FALSE(RunMenuCommand(t.app(), host, CommandId::Separator));
}

TEST_F(DatabaseWindow, ATemplatePageOffersItsOwnFillAndNotTheDrawnTrees)
{
    struct Case { int slots; int type; bool standard, couple, drawn; const char* gens; };
    // The type decides which fill button is on, standard for 0 and couple for 1, and the drawn
    // trees are offered only without slots. The last column is the generations field after
    // opening: the template's own text where it has one, otherwise the "4" already there, as in
    // the rows with 0 and 64 slots.
    const Case cases[] = {
        {0, 0, false, false, true, "4"},
        {7, 0, true, false, false, "3"},
        {40, 1, false, true, false, "6"},
        {64, 0, true, false, false, "4"},
    };
    for (const Case& c : cases) {
        kv::page::PageTreeTemplate& tree = t.app().page.treeTemplate;
        tree = {};
        tree.autoTreePointCount = tree.autoTreeReadCount = c.slots;
        tree.hasAutoTreePoints = c.slots > 0;
        tree.autoTreeType = c.type;
        tree.numGenerationsText = c.slots == 7 ? "3" : c.slots == 40 ? "6" : "";
        // Set afresh in each round, or the "3" or "6" taken from an earlier template would still
        // be in the field.
        form->NumGenerationsEF->setText("4");
        form->openFromMenus();
        EXPECT_EQ(form->btnFillStandardTree->isEnabled(), c.standard) << c.slots;
        EXPECT_EQ(form->btnFillCoupleTree->isEnabled(), c.couple) << c.slots;
        EXPECT_EQ(form->btnPedigreeTree->isEnabled(), c.drawn) << c.slots;
        EXPECT_EQ(form->btnDoubleSidedTree->isEnabled(), c.drawn) << c.slots;
        EXPECT_EQ(form->NumGenerationsEF->text(), c.gens) << c.slots;
    }
}

TEST_F(DatabaseWindow, StandardFillsTheTemplateAndTheWindowStaysOpen)
{
    kv::page::Page& page = t.app().page;
    page.pageWidth = 1600;
    page.pageHeight = 1200;
    kv::page::PageTreeTemplate& tree = page.treeTemplate;
    // Three boxes side by side, for the person, the father and the mother. Slot 2 spans x 0.4 to
    // 0.5, and entry 0 is unused.
    for (int j = 1; j <= 3; ++j) {
        tree.autoTreeRects.X1[size_t(j)] = 0.2f * float(j);
        tree.treeTemplateY1[size_t(j)] = 0.1f;
        tree.treeTemplateX2[size_t(j)] = 0.2f * float(j) + 0.1f;
        tree.treeTemplateY2[size_t(j)] = 0.2f;
    }
    tree.autoTreePointCount = tree.autoTreeReadCount = 3;
    tree.hasAutoTreePoints = true;
    form->openFromMenus();
    search("sm");
    clickEntry("Smith, John ");
    form->AddBackHomeCB->setChecked(false);  // no factory pictures needed
    click(form->btnFillStandardTree);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->ComputingTreePanel->isVisible());
    EXPECT_EQ(t.app().family.treeKind, TreeKind::Template);
    // Three persons, the text holder and the title.
    EXPECT_EQ(page.graphicCount, 3 + 1 + 1);
    // Object 5 is the title: the persons are 1 to 3 and the text holder is 4. No drawing lies
    // beneath them, as the slots were set without one.
    EXPECT_EQ(page.graphic(5).text, "Family Tree of\r\nJohn Smith");
}

TEST_F(DatabaseWindow, RecordPicturesGoToTheClipboardAndListsOntoThePage)
{
    t.app().page.pageWidth = 800;
    t.app().page.pageHeight = 600;
    // Both pictures are made from the record shown, so without one each button gives its message
    // and the clipboard stays empty.
    t.prompter.expectMessage(kNoRecordShownMessage);
    click(form->btnFullInfoImage);
    t.prompter.expectMessage(kNoRecordShownMessage);
    click(form->btnChildrenImage);
    EXPECT_TRUE(t.desktop.clipImage.isNull());

    search("sm");
    clickEntry("Smith, John ");
    click(form->btnFullInfoImage);
    EXPECT_FALSE(t.desktop.clipImage.isNull());
    EXPECT_LE(t.desktop.clipImage.width(), 1000);
    EXPECT_TRUE(form->isVisible()) << "the window stays open";
    EXPECT_FALSE(form->ComputingTreePanel->isVisible());

    // No record in kDB lists children, so there are no siblings to draw, and the page must stay
    // empty.
    t.prompter.expectMessage(kNoSiblingsMessage);
    click(form->btnSiblngs);
    EXPECT_EQ(t.app().page.graphicCount, 0);

    // This text is only typed into the memo and not saved. The picture made from it shows that the
    // button works from what is displayed, not from the file.
    form->ContentMemo->setPlainText("Smith, John\nSpouse: Brown, Mary\n Children:\n  Smith, Tom\n"
                                    "  Smith, Ann\nSpouse: Gray, Eve\n Children:\n  Smith, Kim");
    click(form->btnChildrenImage);
    // Unlike the full record picture, the children's list is also placed on the page as an object.
    EXPECT_EQ(t.app().page.graphicCount, 1);
    EXPECT_EQ(t.desktop.clipImage.height(), 80 * 2 + 168);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(t.prompter.allShown());
}

TEST(DatabaseMenus, TheKftAndActionRowsOpenTheWindowOverANewDatabase)
{
    const std::pair<const char*, const char*> rows[] = {{"KFT", "Open Family Database"},
                                                        {"Action", "Family Database"}};
    for (const auto& [menu, row] : rows) {
        SCOPED_TRACE(row);
        TestApp t;
        // The folder is created but no database in it, so opening the window has to write an empty
        // one with its four section lines.
        QDir().mkpath(t.app().paths.programDataDir);
        // A person waiting here is put into the name field when the window first opens.
        t.app().family.pendingTreePerson = "Smith, John";
        QWidget main;
        // Lets a second call find the window that is already open, and turns null by itself if the
        // window is deleted. The form is a child of main, which is destroyed before the app it
        // refers to.
        QPointer<TDatabaseForm> database;
        t.windows.onShowFamilyDatabase = [&](AppContext& a) { ShowFamilyDatabase(a, database, &main); };
        NoMenus host;
        ASSERT_TRUE(RunMenuRow(t.app(), host, menu, row));
        EXPECT_EQ(host.hidden, 1);
        EXPECT_EQ(fileBytes(DBFilePath(t.app().paths.programDataDir)),
                  "[index]\n[index:end]\n[content]\n[content:end]\n");
        auto* form = main.findChild<TDatabaseForm*>("DatabaseForm");
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->DBIndexEF->text(), "Smith, John");
        EXPECT_EQ(form->windowTitle(), "Family Tree Database");
        // An ordinary window the menus can come up over; the couples group stays hidden.
        EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        // Window types are values within the masked bits and not single flags, so the masked value
        // is compared as a whole.
        EXPECT_NE(form->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        for (const char* hidden : {"btnFillCoupleTree", "lblSpouseNum", "SpouseNumEF"})
            EXPECT_FALSE(form->findChild<QWidget*>(hidden)->isVisible()) << hidden;
        // Opened again while open: it keeps what it shows.
        form->DBIndexEF->setText("Gray, Al");
        // pendingTreePerson was set to John before the first opening. A window filled anew would
        // show him again in place of the text just typed.
        ASSERT_TRUE(RunMenuRow(t.app(), host, menu, row));
        EXPECT_EQ(form->DBIndexEF->text(), "Gray, Al");
    }
}

}  // namespace

namespace {

TEST(AutoTreeManager, StoresTheTemplatesKindAndStaysOpenOnABadNumber)
{
    TestApp t;
    TAutoTreeManagerForm form(t.app(), nullptr);
    EXPECT_EQ(form.windowTitle(), "Form2");
    EXPECT_TRUE(form.StandardAutoTreeRB->isChecked());
    EXPECT_EQ(form.NumAutoTreeChildrenEF->text(), "0");
    // The form must be shown first, or isVisible could not tell a click that closed it from one
    // that did not.
    form.show();
    form.CouplesAutoTreeRB->setChecked(true);
    form.NumAutoTreeChildrenEF->setText("two");
    t.prompter.expectAlert("A program error has occured");
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    // The couples button is already checked, so a type still at 0 shows that the bad number was
    // rejected before anything was stored.
    EXPECT_EQ(t.app().page.treeTemplate.autoTreeType, 0);
    // The form keeps the couples choice after the alert, so correcting the number is enough for
    // the second click to store both values and close it.
    form.NumAutoTreeChildrenEF->setText("3");
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(t.app().page.treeTemplate.autoTreeType, 1);
    EXPECT_EQ(t.app().page.treeTemplate.numChildrenAutoTree, 3);
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
