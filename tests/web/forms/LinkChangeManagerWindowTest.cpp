// The "Link Change Manager" window offscreen: every named control is there, an opening
// resets it, and a user repairs local pages through its controls.
#include "support/TestApp.h"
#include "web/forms/TLinkChangeManager.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::base;

namespace {

// Copies the list's texts from top to bottom, so a comparison with a QStringList checks the order
// of the rows as well as their contents.
QStringList rows(const QListWidget* list)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k)
        out << list->item(k)->text();
    return out;
}

// Finds a row by its full text and clicks its middle on the viewport, where the view receives the
// mouse. The match has to be exact: with a looser one "trip" could also find "trip2". A failed
// ASSERT leaves only this helper, so the calling test carries on.
void clickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

// Writes the bytes unchanged: without QIODevice::Text no line ends are converted, so a "\r\n" in a
// test page reaches the disk on every platform. The QFile closes as the function returns, which
// puts the content on disk before the window reads it.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads without text conversion, so a change of line ends made by a repair shows up in the
// comparison.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opens the window through ShowLinkChangeManager, fills it with leftovers from one use, and opens
// it again to prove the reset. The parent is needed because the function returns no form here: the
// test finds it among the children of main.
TEST(LinkChangeManagerWindow, HasEveryControlAndOpensReset)
{
    TestApp t;
    QWidget main;
    ShowLinkChangeManager(t.app(), &main);
    auto* form = main.findChild<TLinkChangeManager*>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Link Change Manager");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form->isModal());
    // The names are object names and must match exactly. They cover both modes, since findChild
    // also finds controls that are hidden.
    for (const char* name : {"Label9", "btnLocalPages", "btnInternetPages", "btnSelectLocalPage",
                             "lblSelectedPageName", "SelectedPageNameEF", "lblPagesInFolder",
                             "InternetPagesComboBox", "lblFolderName", "InternetFoldersComboBox",
                             "btnGetInternetFolders", "Label3", "ChangeLinkFromEF", "Label4", "ChangeLinkToEF",
                             "Label5", "LinkNamesLB", "Label6", "ActionPagesLB", "btnSelectedAllPages",
                             "btnDoLinkFix", "Label7", "Edit1", "btnFixLinksHelp", "Button1"})
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;

    // Used once, then opened again: everything of both modes hidden, both buttons up,
    // fields and lists empty.
    const QString page = t.root() + "/p.html";
    write(page, "<a href=\"x.html\">\n");
    // From here to the second opening the test leaves traces in the form: a chosen source, a
    // listed page, a clicked link and a new name. Each of them has a matching check below that it
    // is gone.
    QTest::mouseClick(form->btnLocalPages, Qt::LeftButton);
    EXPECT_TRUE(form->btnSelectLocalPage->isVisible());
    EXPECT_FALSE(form->btnGetInternetFolders->isVisible());
    t.prompter.expectOpenFile(page);
    QTest::mouseClick(form->btnSelectLocalPage, Qt::LeftButton);
    // The link to x.html is listed as "x", without its suffix. Clicking it also fills
    // ChangeLinkFromEF, which gives the reset something to empty.
    clickRow(form->LinkNamesLB, "x");
    form->ChangeLinkToEF->setText("y");
    ShowLinkChangeManager(t.app(), &main);
    // The second call reuses the first window. A count of 1 matters because the reset checks go
    // through the old pointer, which would say nothing about a newly made form.
    EXPECT_EQ(main.findChildren<TLinkChangeManager*>().size(), 1);
    // The controls are of several classes, so the element type is spelled out; the compiler could
    // not deduce one common type from the mixed pointers.
    for (QWidget* w : std::initializer_list<QWidget*>{
             form->btnSelectLocalPage, form->lblSelectedPageName, form->SelectedPageNameEF, form->lblFolderName,
             form->InternetFoldersComboBox, form->btnGetInternetFolders, form->lblPagesInFolder,
             form->InternetPagesComboBox})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(form->btnLocalPages->isChecked());
    EXPECT_FALSE(form->btnInternetPages->isChecked());
    EXPECT_TRUE(form->ChangeLinkFromEF->text().isEmpty());
    EXPECT_TRUE(form->ChangeLinkToEF->text().isEmpty());
    EXPECT_EQ(form->LinkNamesLB->count(), 0);
    EXPECT_EQ(form->ActionPagesLB->count(), 0);

    QString topic;
    t.windows.onShowPopupHelp = [&](AppContext&, const QString& name) { topic = name; };
    QTest::mouseClick(form->btnFixLinksHelp, Qt::LeftButton);
    EXPECT_EQ(topic, "Fix Links");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(t.prompter.allShown());
}

// Plays out a rename: trip.html has become trip2.html, and two pages still link to the old name.
// The steps run as a user's would: choose the source, open a page, pick the old link, type the new
// one, select pages, repair.
TEST(LinkChangeManagerWindow, LocalPagesAreRepairedThroughTheControls)
{
    TestApp t;
    // The space in the folder name makes the repair work on a path that needs care when it is
    // turned into a URL or split.
    const QString dir = t.root() + "/my pages/";
    QDir().mkpath(dir);
    // This page has "\r\n" line ends and a second link that must survive; zoo.html has plain "\n".
    // No trip.html is written, as the old page is gone.
    write(dir + "home.html", "<a href=\"trip.html\">Trip</a>\r\n<a href=\"zoo.html\">Zoo</a>\r\n");
    write(dir + "zoo.html", "<a href=\"trip.html\">back</a>\n");
    write(dir + "trip2.html", "<p>the renamed page</p>\n");
    TLinkChangeManager form(t.app());
    form.show();

    QTest::mouseClick(form.btnLocalPages, Qt::LeftButton);
    t.prompter.expectOpenFile(dir + "home.html");
    QTest::mouseClick(form.btnSelectLocalPage, Qt::LeftButton);
    EXPECT_EQ(form.SelectedPageNameEF->text(), "home.html");
    // The links come from the opened page alone, while the page list holds the HTML files of its
    // whole folder, including trip2.html, which links to nothing.
    EXPECT_EQ(rows(form.LinkNamesLB), QStringList({"trip", "zoo"}));
    EXPECT_EQ(rows(form.ActionPagesLB), QStringList({"home.html", "trip2.html", "zoo.html"}));

    clickRow(form.LinkNamesLB, "trip");
    EXPECT_EQ(form.ChangeLinkFromEF->text(), "trip");

    // Without a new name nothing is touched.
    t.prompter.expectMessage("You must specify both the link to replace and the new link name");
    QTest::mouseClick(form.btnDoLinkFix, Qt::LeftButton);
    EXPECT_TRUE(t.prompter.allShown());

    QTest::keyClicks(form.ChangeLinkToEF, "trip2");
    // Three pages are selected and the click takes trip2.html out again, so two are left for the
    // repair, the number the message must give.
    QTest::mouseClick(form.btnSelectedAllPages, Qt::LeftButton);
    EXPECT_EQ(form.ActionPagesLB->selectedItems().size(), 3);
    clickRow(form.ActionPagesLB, "trip2.html");  // a click takes one page out of the selection
    t.prompter.expectMessage("Links have been repaired: 2 pages changed");
    QTest::mouseClick(form.btnDoLinkFix, Qt::LeftButton);
    EXPECT_TRUE(t.prompter.allShown());
    // Edit1 ends on the last selected page in list order: home.html comes first, then zoo.html.
    EXPECT_EQ(form.Edit1->text(), "zoo.html");
    // Only the href that names the old page changes. The visible text "Trip" and the link to
    // zoo.html stay, and the "\r\n" line ends come out as "\n".
    EXPECT_EQ(read(dir + "home.html"), "<a href=\"trip2.html\">Trip</a>\n<a href=\"zoo.html\">Zoo</a>\n");
    EXPECT_EQ(read(dir + "zoo.html"), "<a href=\"trip2.html\">back</a>\n");

    // The other source empties what the first one listed.
    QTest::mouseClick(form.btnInternetPages, Qt::LeftButton);
    // The two source buttons exclude each other, so pressing one releases the other and swaps the
    // controls that belong to each mode.
    EXPECT_FALSE(form.btnLocalPages->isChecked());
    EXPECT_FALSE(form.btnSelectLocalPage->isVisible());
    EXPECT_TRUE(form.btnGetInternetFolders->isVisible());
    EXPECT_EQ(form.LinkNamesLB->count(), 0);
    EXPECT_EQ(form.ActionPagesLB->count(), 0);
    EXPECT_TRUE(form.ChangeLinkToEF->text().isEmpty());
}

}  // namespace
