/*
 * Checks the popup help, recent pages, favourite folders and font windows by clicking their
 * buttons and rows. Each test first makes the program data folder or fills the settings that its
 * window reads, then builds the window on the same AppContext. What a click did is then read from
 * the widgets, the text files on disk or the settings, which shows whether a change was stored or
 * only displayed.
 */
#include "base/AppContext.h"
#include "base/TextFiles.h"
#include "shell/ShellState.h"
#include "shell/forms/HelpWindows.h"
#include "shell/forms/PreferenceWindows.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::base;

namespace {

// The ASSERT stops a missing button from being clicked, but it returns to the test and does not
// end it.
void click(QWidget& w, const char* name)
{
    auto* b = w.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// nth counts from 0 among rows with equal text, so nth = 1 needs at least two matches; the ASSERT
// keeps found[nth] within the list.
void clickRow(QListWidget* list, const QString& text, int nth = 0)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_GT(found.size(), nth) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found[nth]).center());
}

TEST(PopupHelpWindow, ShowsTheTopicBesideTheWindow)
{
    TestApp t;
    ASSERT_TRUE(QDir().mkpath(t.app().paths.programDataDir));
    QWidget main;
    // Owned by main through the Qt parent link, so it is not deleted here.
    auto* popup = new TPopupHelpForm(&main);
    QFile f(t.app().paths.programDataDir + "KVPLocalHelp.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The topic runs from the line after [Menus] up to [Menus:End]. The last line stands outside
    // it and must not appear in the shown text.
    f.write("[Menus]\nA menu holds rows.\nEach row opens a page.\n[Menus:End]\nnot shown\n");
    // Closed before the help is asked for, so that the buffered text is on disk when the topic is
    // read.
    f.close();
    ShowPopupHelp(t.app(), *popup, "Menus");
    // Looked up through the parent to show that the popup is still its child and goes by this
    // object name.
    auto* help = main.findChild<TPopupHelpForm*>("PopupHelpForm");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->shownText(), "A menu holds rows.\nEach row opens a page.");
    click(*help, "btnClosePopupHelp");
    EXPECT_FALSE(help->isVisible());

    // Shown modal as it stands, through the prompter, the topic kept.
    t.prompter.expectModal("PopupHelpForm", 0);
    ShowPopupHelpModal(t.app(), *help);
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_EQ(help->shownText(), "A menu holds rows.\nEach row opens a page.");
}

// "Clear List" empties the list and the file; OK still returns the path left in the field.
TEST(RecentPagesWindow, ClearListThenOkReturnsTheShownPath)
{
    TestApp t;
    ASSERT_TRUE(QDir().mkpath(t.app().paths.programDataDir));
    AppContext& app = t.app();
    const QString page = t.root() + "/holiday.kvp";
    // Creates an empty file so that the listed path exists on disk.
    QFile(page).open(QIODevice::WriteOnly);
    WriteTextLines(app.paths.programDataDir + "RecentPages.txt", {page});
    app.settings.recentPages = {page};
    TRecentFilesForm dialog(app, {page}, nullptr);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>("RecentFilesListBox");
    clickRow(list, "holiday.kvp");
    // The row shows the file name alone, while the field takes the full path; that path is what OK
    // returns at the end.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("RecentFileEF")->text(), page);
    click(dialog, "btnClearAllRecentPages");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(QFile::exists(app.paths.programDataDir + "RecentPages.txt"));
    click(dialog, "btnRecentFilesOK");
    EXPECT_EQ(dialog.recentPageSelection(), page);
}

TEST(FavoriteFoldersWindow, RemoveWithoutARowDoesNothing)
{
    TestApp t;
    ASSERT_TRUE(QDir().mkpath(t.app().paths.programDataDir));
    AppContext& app = t.app();
    WriteTextLines(app.paths.programDataDir + "FavoriteFolders.txt", {"/a", "/b"});
    TFavoriteFoldersForm dialog(app, nullptr);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>("FavoriteFoldersListBox");
    // No row has been clicked yet, so both folders must stay.
    click(dialog, "btnRemoveFavoriteFolder");
    EXPECT_EQ(list->count(), 2);
    clickRow(list, "/a");
    click(dialog, "btnRemoveFavoriteFolder");
    // Read before OK is clicked: the removal itself rewrites the file.
    EXPECT_EQ(ReadTextLines(app.paths.programDataDir + "FavoriteFolders.txt"), QStringList({"/b"}));
    clickRow(list, "/b");
    click(dialog, "btnFavoriteFolderOK");
    EXPECT_EQ(dialog.favoriteFolderSelection(), "/b");
}

// A name added twice shows twice in the lists but is kept once; the lists are filled at
// the first showing only.
TEST(FontManagerWindow, DuplicatesShownTwiceKeptOnce)
{
    TestApp t;
    ASSERT_TRUE(QDir().mkpath(t.app().paths.programDataDir));
    AppContext& app = t.app();
    app.settings.systemFonts = {"Arial", "Tahoma", "Times Roman"};
    app.settings.preferredFonts = {"Arial"};
    // Set before the first showing, which is the one that fills the lists from the settings above.
    app.shell.fontListsPending = true;
    TFontSelectionForm form(app, nullptr);
    form.show();
    auto* system = form.findChild<QListWidget*>("SystemFontsLB");
    auto* preferred = form.findChild<QListWidget*>("PreferredFontsLB");
    ASSERT_EQ(system->count(), 3);

    QTest::keyClicks(form.findChild<QLineEdit*>("FontSelectionTB"), "ti");
    // Of the three names only "Times Roman" begins with "ti", and it is found although the typed
    // letters are lower case.
    EXPECT_EQ(system->currentItem()->text(), "Times Roman");
    clickRow(system, "Arial");
    click(form, "btnAddToPreferredList");
    // One row came from the settings and one from the click.
    EXPECT_EQ(preferred->findItems("Arial", Qt::MatchExactly).size(), 2);
    click(form, "OKBtn");
    EXPECT_EQ(app.settings.preferredFonts, QStringList({"Arial"}));
    // The form keeps both rows as shown, whereas the settings hold the name once.
    EXPECT_EQ(form.fontsListRows, QStringList({"Arial", "Arial"}));

    // Cancel leaves the settings; the list keeps what the user left at the next showing.
    form.show();
    // Index 1 takes the second of the two equal rows.
    clickRow(preferred, "Arial", 1);
    click(form, "btnRemoveFromPreferredList");
    click(form, "CancelBtn");
    form.show();
    // Two rows less the removed one leave one; adding the settings again at this showing would
    // give two.
    EXPECT_EQ(preferred->count(), 1);
    EXPECT_EQ(app.settings.preferredFonts, QStringList({"Arial"}));
}

}  // namespace
