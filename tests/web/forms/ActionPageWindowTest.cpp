// The Action Page window offscreen: every named control is there, and a user's clicks and
// typing go through the fields to a built page, its view, its QR code and the page's texts.
#include "web/WebSettings.h"
#include "web/actionpage/ActionPageBuilder.h"
#include "web/actionpage/ActionPageDialog.h"
#include "web/forms/TInternetPageForm.h"

#include "base/PageOperations.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "render/RenderFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kv::web;

namespace {

// Sends the text to the field as key events, so the form sees a user's edit: QLineEdit raises
// textEdited for typed keys but not for setText. Selecting the old text first makes the first key
// replace it; without that the new digits would be inserted into the old number.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Clicks the middle of a row. An item view takes its mouse events on the viewport, and
// visualItemRect gives viewport coordinates, so the click has to go there and not to the list
// itself. The row must exist and be scrolled into view.
void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Fixture for the window tests: a page with one picture in a project marked as opened. RenderTest
// supplies the application, the page and the scripted prompter; tests then set the caption name,
// the site's answers or the page's texts before they act on the form.
class ActionPageWindowTest : public RenderTest
{
protected:
    ActionPageWindowTest()
    {
        // The folder for temporary HTML files is made here, before a test can start a build.
        QDir().mkpath(app().paths.tempHTMLDir);
        lifecycle().projectOpened = true;
        addPicture(0.0, 0.0, 0.5, 0.5);
    }
};

// Looks the controls up by object name, so the strings must match the names set in the form letter
// for letter, odd capitals included. Asking for QWidget lets one list cover edits, combo boxes,
// buttons and labels.
TEST_F(ActionPageWindowTest, EveryControlIsThere)
{
    TInternetPageForm form(app());
    EXPECT_EQ(form.windowTitle(), "Internet Page Properties");
    EXPECT_EQ(form.size(), QSize(635, 636));
    for (const char* name :
         {"PageWidthEF", "PageHeightEF", "btnBuildConfiguration", "lblSizeOptimized", "BuildPageAtFullResCB",
          "WebpageBGColorRect", "ListBox1", "btnUsePickedColor", "IncludeMobileRedirectCB", "MobileRedirectURLEF",
          "InternetPageTitleEF", "InternetPageDescriptionEF", "InternetPageKeywordsEF", "FoldersCombo",
          "btnRefreshFoldersList", "InternetPagesComboBox", "InternetPageNameEF", "btnUseProjectName",
          "BuildInternetPageBtn", "btnBuildForLocalViewing", "ProgressEF", "URLEF", "btnViewActivePAge",
          "btnMakeQRCodedOfPageLink", "Label11", "Label5", "btnInternetPageHelp", "btnCloseInternetPageForm"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.InternetPageTitleEF->placeholderText(), "Enter page title (optional)");
    EXPECT_FALSE(form.btnViewActivePAge->isEnabled()) << "until a build ends";
}

// Follows one user session, and its order matters: the project name fills the name field, the
// build turns the fields into a file and puts its path in URLEF, and the QR code and the view are
// then asked for with that path in place.
TEST_F(ActionPageWindowTest, AUserSizesNamesBuildsViewsAndCopiesTheCode)
{
    // "Use project name" drops both the folder and the suffix of this path, which leaves "Harbour"
    // in the name field.
    lifecycle().captionName = "/home/jo/Pages/Harbour.kvp";
    page().webPage.internetPageTitle = "Old title";
    view().canvas.pickedColor = 0xFF123456;
    ASSERT_TRUE(PrepareActionPageDialog(app()));
    TInternetPageForm form(app());
    // The busy panel is put up before the form is shown, so that the check after show() sees a
    // change and not just the starting state.
    t.prompter.busy("Computing", true);
    form.show();
    EXPECT_FALSE(t.prompter.busyShown) << "the window's activation hides the busy panel";
    EXPECT_EQ(form.PageWidthEF->text(), "1227");  // 400 x 300 page: landscape
    EXPECT_EQ(form.PageHeightEF->text(), "920");
    EXPECT_EQ(form.InternetPageTitleEF->text(), "Old title");

    // The button switches to a width of 980 and keeps the page's 4:3 shape: 980 x 300 / 400 = 735.
    QTest::mouseClick(form.btnBuildConfiguration, Qt::LeftButton);
    EXPECT_EQ(form.PageWidthEF->text(), "980");
    EXPECT_EQ(form.PageHeightEF->text(), "735");
    EXPECT_EQ(form.lblSizeOptimized->text(), kSizedForMobile);
    type(form.PageWidthEF, "5000");
    EXPECT_EQ(form.PageWidthEF->text(), "400") << "capped at the page's width";
    EXPECT_EQ(form.PageHeightEF->text(), "300");
    // Editing the height drives the width by the same ratio: 150 x 400 / 300 = 200. The two fields
    // thus follow each other, whichever one the user types in.
    type(form.PageHeightEF, "150");
    EXPECT_EQ(form.PageWidthEF->text(), "200");

    // A click on a colour row writes straight to the page, with no build needed. Rows count from
    // 0, so this is the sixth one.
    clickRow(form.ListBox1, 5);
    EXPECT_EQ(page().webPage.webPageBGColor, "FFD2B48C");
    // The picked colour 0xFF123456 is stored as its eight hex digits in upper case without a
    // prefix, the same form the list's colours take.
    QTest::mouseClick(form.btnUsePickedColor, Qt::LeftButton);
    EXPECT_EQ(page().webPage.webPageBGColor, "FF123456");
    QTest::mouseClick(form.btnUseProjectName, Qt::LeftButton);
    EXPECT_EQ(form.InternetPageNameEF->text(), "Harbour");
    // The title typed here stays in the field for now; the page keeps "Old title" until the build
    // copies it over, which is checked after the build.
    type(form.InternetPageTitleEF, "Our harbour");

    const QString chosen = t.root() + "/site/Harbour.html";
    QDir().mkpath(t.root() + "/site");
    // The prompter answers from a script, so the file name must be queued before the click that
    // opens the save dialog. allShown() afterwards proves that the dialog was really asked for.
    t.prompter.expectSaveFile(chosen);
    QTest::mouseClick(form.btnBuildForLocalViewing, Qt::LeftButton);
    EXPECT_TRUE(t.prompter.allShown());
    // The page's pictures go into a folder beside the HTML file, named after the page with "Files"
    // added: Harbour.html gets HarbourFiles.
    EXPECT_TRUE(QFile::exists(t.root() + "/site/HarbourFiles/main.jpg"));
    EXPECT_EQ(form.ProgressEF->text(), "File Build Complete");
    EXPECT_EQ(form.URLEF->text(), chosen);
    EXPECT_TRUE(form.btnViewActivePAge->isEnabled());
    EXPECT_TRUE(form.btnBuildForLocalViewing->isEnabled());
    EXPECT_EQ(page().webPage.internetPageTitle, "Our harbour") << "the build writes the window's texts";

    // The code goes to the clipboard as a picture of 320 x 320 pixels. No message was queued, as
    // this window is expected to copy it silently.
    QTest::mouseClick(form.btnMakeQRCodedOfPageLink, Qt::LeftButton);
    EXPECT_EQ(t.desktop.clipImage.size(), QSize(320, 320));
    EXPECT_TRUE(t.prompter.allShown()) << "no confirmation from this window";

    QTest::mouseClick(form.btnViewActivePAge, Qt::LeftButton);
    // The field holds a plain path, but the desktop is handed a file URL. Comparing the whole list
    // also proves that the page is opened just once.
    EXPECT_EQ(t.desktop.openedUrls, QList<QUrl>{QUrl::fromLocalFile(chosen)});
    EXPECT_FALSE(form.isVisible()) << "viewing closes the window";
}

// Replaces the server's answers with lambdas and checks what the folder box shows after a refresh,
// first with no current folder and then with one.
TEST_F(ActionPageWindowTest, RefreshFoldersKeepsTheCurrentFolderInTheBox)
{
    TestServerQueries& server = testServer(app());
    QString current;  // no build yet: the site has no current folder
    // The lambda captures current by reference, so assigning to it later in the test changes what
    // the site reports without installing a new answer.
    server.onSite = [&]() { return ServerSite{"example.com", "jo", "jo", "root", current, true, true}; };
    server.onPageFolders = []() -> std::optional<QStringList> {
        return QStringList{"trips", "family"};
    };
    // Gives one page whichever folder is asked for, which is why the pages box ends with a count
    // of 1.
    server.onFolderEntries = [](const QString&, QString*) -> std::optional<QStringList> {
        return QStringList{"a.html"};
    };
    TInternetPageForm form(app());
    form.show();
    QTest::mouseClick(form.btnRefreshFoldersList, Qt::LeftButton);
    EXPECT_EQ(form.FoldersCombo->count(), 2);
    // The list has just the two folders from the server, and "root" is not among them: the box's
    // text is set apart from its items.
    EXPECT_EQ(form.FoldersCombo->currentText(), "root") << "not an empty box over the folders";
    EXPECT_EQ(form.InternetPagesComboBox->count(), 1);

    current = "trips";
    // Hiding and showing the form takes it through its opening again, now with "trips" as the
    // current folder, before the second refresh.
    form.hide();
    form.show();
    QTest::mouseClick(form.btnRefreshFoldersList, Qt::LeftButton);
    EXPECT_EQ(form.FoldersCombo->currentText(), "trips") << "the box keeps the folder it holds";
}

// Covers the paths where the window declines to act: an unnamed project, a missing log-in, an
// empty address and an address that is no page. Each must leave the form's contents and the
// desktop untouched.
TEST_F(ActionPageWindowTest, RefusalsLeaveTheFieldsAlone)
{
    lifecycle().captionName = "Untitled";
    TInternetPageForm form(app());
    form.show();
    form.InternetPageNameEF->setText("Kept");
    t.prompter.expectMessage(kUnnamedProjectMessage);
    QTest::mouseClick(form.btnUseProjectName, Qt::LeftButton);
    EXPECT_EQ(form.InternetPageNameEF->text(), "Kept");

    // Without the log-in, the server buttons open the log-in window and change nothing.
    int logins = 0;
    t.windows.onShowServerLogin = [&](kv::base::AppContext&, bool) {
        ++logins;
        return false;
    };
    // A default ServerSite stands for a user who is not logged in. The log-in handler returns
    // false, so both buttons give up after asking, and the count of 2 is one request from each.
    testServer(app()).onSite = []() { return ServerSite{}; };
    QTest::mouseClick(form.btnRefreshFoldersList, Qt::LeftButton);
    QTest::mouseClick(form.BuildInternetPageBtn, Qt::LeftButton);
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(form.FoldersCombo->count(), 0);

    t.prompter.expectMessage(kNoURLMessage);
    // The handler is called directly because the view button is disabled until a build ends, and a
    // disabled button ignores mouse clicks.
    form.btnViewActivePAgeClick();
    t.prompter.expectMessage(kNotAWebPageMessage);
    // The test's root folder exists on disk, so this refusal shows that existing is not enough: a
    // folder is not accepted as a page.
    form.URLEF->setText(t.root());
    form.btnViewActivePAgeClick();
    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_TRUE(form.isVisible()) << "a refused view keeps the window";

    QStringList topics;
    t.windows.onShowPopupHelp = [&](kv::base::AppContext&, const QString& topic) { topics << topic; };
    // Two of the three help controls are named as labels but are push buttons. The topics are
    // compared as a list, so each button must open its own topic, in this order.
    for (QPushButton* b : {form.Label11, form.Label5, form.btnInternetPageHelp})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(topics, (QStringList{"Build for Local", "Mobile Redirect", "Building Action Pages"}));
    EXPECT_TRUE(t.desktop.openedUrls.isEmpty());
}

}  // namespace
