// The menu editor, banner and QR code windows offscreen: every named control is there, a
// user's clicks and typing go through the editor's states to the page's menu, the banner
// dialog stores or keeps the settings, and the QR window puts its picture on the clipboard.
#include "../WebLinkFixture.h"

#include "web/QRCode.h"
#include "web/forms/TBannerForm.h"
#include "web/forms/TMenuManagerForm.h"
#include "web/forms/TQRCodeForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kv::page;
using namespace kv::web;

namespace {

using MenuWindows = WebLinkTest;

// Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not to
// the list itself. The row must exist and be in view for its middle to be hit.
void clickLine(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Selecting everything first makes the first key replace the old content. An empty text sends no
// keys and so leaves the field as it was; use clear() for that.
void type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Returns the lines as the user sees them, so an indented item comes back with its "--" in front.
QStringList rows(const QListWidget* list)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k)
        out << list->item(k)->text();
    return out;
}

TEST_F(MenuWindows, MenuManagerHasEveryControlAndBuildsAMenuAsAUserDoes)
{
    // findChild searches by object name, so these strings tie the controls' object names down:
    // renaming one breaks the test even if the member keeps its name. Each name is looked up in a
    // fresh form.
    for (const char* name : {"MenuItemLB", "btnMenuNewItem", "btnMenuInsertItem", "btnMenuDeleteItem",
                             "btnDeleteAllMenuItems", "btnMoveUp", "btnMoveDown", "MenuItemNameEF",
                             "MenuPageLinkEF", "sbNoLink", "sbPageLink", "sbPhotoLink", "btnAddMenuPhoto",
                             "btnMenuIndent", "btnMenuOutdent", "btnMenuAddUpdate", "btnMenuCancelUpdate",
                             "MenuFontSizeEF", "MenuWidthEF", "MenuWidthListBox", "btnSaveMenu", "btnPasteMenu",
                             "btnOpenMenu", "btnCloseMenuManager", "btnMenuHelp", "Label3"}) {
        TMenuManagerForm probe(app);
        EXPECT_NE(probe.findChild<QWidget*>(name), nullptr) << name;
    }

    // The menu is hung on the selected object, so the selection is made before the form opens;
    // closing it later writes the link into object 1.
    app.page.currentGraphic = 1;
    TMenuManagerForm form(app);
    form.open();
    form.show();
    EXPECT_EQ(form.MenuFontSizeEF->text(), "24");
    EXPECT_EQ(form.MenuWidthEF->text(), "Standard");
    EXPECT_FALSE(form.btnMenuDeleteItem->isEnabled());
    EXPECT_FALSE(form.MenuItemNameEF->isEnabled());

    // Goes through the editor's states in the order a user must: New locks the list, the page link
    // field opens only after sbPageLink is pressed, and Add/Update ends the entry and frees the
    // list for the next call.
    const auto addItem = [&](const QString& name, bool indent, const QString& pageLink) {
        QTest::mouseClick(form.btnMenuNewItem, Qt::LeftButton);
        EXPECT_FALSE(form.MenuItemLB->isEnabled());
        type(form.MenuItemNameEF, name);
        if (indent)
            QTest::mouseClick(form.btnMenuIndent, Qt::LeftButton);
        if (!pageLink.isEmpty()) {
            QTest::mouseClick(form.sbPageLink, Qt::LeftButton);
            // ASSERT_TRUE returns from the lambda alone, which therefore has to return void; the
            // test body itself goes on.
            ASSERT_TRUE(form.MenuPageLinkEF->isEnabled());
            type(form.MenuPageLinkEF, pageLink);
        }
        QTest::mouseClick(form.btnMenuAddUpdate, Qt::LeftButton);
    };
    addItem("Home", false, {});
    addItem("Prices", true, "prices");
    addItem("Contact", false, {});
    addItem("About", false, "about");
    // Only the indent shows in the list. The page links of "Prices" and "About" are kept out of
    // sight and are checked through the fields and the stored page.
    EXPECT_EQ(rows(form.MenuItemLB), (QStringList{"Home", "--Prices", "Contact", "About"}));
    EXPECT_TRUE(form.MenuItemLB->isEnabled());

    // Move "About" up one line, then insert before the first line.
    clickLine(form.MenuItemLB, 3);
    EXPECT_EQ(form.MenuItemNameEF->text(), "About");
    EXPECT_TRUE(form.sbPageLink->isChecked());
    EXPECT_EQ(form.MenuPageLinkEF->text(), "about");
    // "About" goes from row 3 to row 2 and the selection must go with it, or a second press would
    // move a different item.
    QTest::mouseClick(form.btnMoveUp, Qt::LeftButton);
    EXPECT_EQ(rows(form.MenuItemLB), (QStringList{"Home", "--Prices", "About", "Contact"}));
    EXPECT_EQ(form.MenuItemLB->currentRow(), 2);
    // Leaves the editing of "About" so that the click on the first line starts from a clean state.
    QTest::mouseClick(form.btnMenuCancelUpdate, Qt::LeftButton);
    clickLine(form.MenuItemLB, 0);
    QTest::mouseClick(form.btnMenuInsertItem, Qt::LeftButton);
    type(form.MenuItemNameEF, "Welcome");
    // The five lines are now Welcome, Home, --Prices, About, Contact. The stored arrays checked
    // further down follow this order.
    QTest::mouseClick(form.btnMenuAddUpdate, Qt::LeftButton);
    EXPECT_EQ(rows(form.MenuItemLB).first(), "Welcome");

    // Delete without a selection does nothing and asks nothing.
    QTest::mouseClick(form.btnMenuDeleteItem, Qt::LeftButton);
    EXPECT_EQ(form.MenuItemLB->count(), 5);

    // 45 lies inside 12..48, so leaving the field does not touch it. Saving the menu does bring it
    // to 40, and 40 is also the size the page receives.
    type(form.MenuFontSizeEF, "45");
    QTest::mouseClick(form.MenuWidthListBox->viewport(), Qt::LeftButton, {},
                      form.MenuWidthListBox->visualItemRect(form.MenuWidthListBox->item(2)).center());
    EXPECT_EQ(form.MenuFontSizeEF->text(), "45") << "leaving the field keeps 12..48";
    EXPECT_EQ(form.MenuWidthEF->text(), "Wide");
    // The chosen path has no extension; the file is expected as site.mnu, so the saving side adds
    // it.
    t.prompter.expectSaveFile(t.root() + "/site");
    QTest::mouseClick(form.btnSaveMenu, Qt::LeftButton);
    EXPECT_EQ(form.MenuFontSizeEF->text(), "40");
    ASSERT_TRUE(QFile::exists(t.root() + "/site.mnu"));

    QTest::mouseClick(form.btnCloseMenuManager, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // A reference to the live settings, so the checks after the second closing see the new values
    // without fetching them again.
    const PageWebSettings& w = app.page.webPage;
    EXPECT_EQ(g(1).link.type, LinkType::Menu);
    EXPECT_EQ(w.menuItemCount, 5);
    // Items are stored from index 1: Welcome is 1, Home 2, --Prices 3 and About 4, which is why
    // index 4 holds the "about" link.
    EXPECT_EQ(w.menuItemNames[3], "--Prices");
    EXPECT_EQ(w.menuItemLinks[4], "about");
    EXPECT_EQ(w.menuItemTypes[4], 1);
    EXPECT_EQ(w.menuTextSize, "40");
    EXPECT_EQ(w.menuWidth, "Wide");

    // Emptied and closed: the object no longer opens a menu.
    form.open();
    form.show();
    // The second argument is the answer given, here yes; the question must be queued before the
    // click that raises it.
    t.prompter.expectWarningYesNo(kDeleteAllMenuItemsQuestion, true);
    QTest::mouseClick(form.btnDeleteAllMenuItems, Qt::LeftButton);
    QTest::mouseClick(form.btnCloseMenuManager, Qt::LeftButton);
    EXPECT_EQ(g(1).link.type, LinkType::None);
    // An emptied menu also puts the text size back to the "24" the form first opened with, in
    // place of the 40 stored before.
    EXPECT_EQ(w.menuTextSize, "24");
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(MenuWindows, BannerDialogStoresOnOKAndKeepsEverythingOnCancel)
{
    PageWebSettings& w = app.page.webPage;
    w.bannerText = "Sale";
    w.bannerURLLink = "https://shop.test/";
    w.hasBannerURLLink = 1;
    w.bannerColor = "Red on White";
    w.scrollSpeed = 2;
    TBannerForm form(app);
    for (const char* name : {"BannerTextEF", "BannerURLLinkEF", "BannerLinkToPageCB", "BannerColorCombo",
                             "ScrollSpeedSlowRB", "ScrollSpeedMediumRB", "ScrollSpeedFastRB", "btnBannerOK",
                             "btnBannerCancel"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.BannerColorCombo->count(), 10);

    // One round of the dialog: edit changes the controls, ok picks the button that closes it, and
    // check looks at the stored settings, not at the form.
    struct Case {
        const char* name;
        std::function<void(TBannerForm&)> edit;
        bool ok;
        std::function<void(const PageWebSettings&)> check;
    };
    // The order counts, since all rounds share one set of settings. The last one expects the
    // "Green on Black" stored by the second, so moving or removing a round can break a later one.
    const Case cases[] = {
        {"cancel_changes_nothing", [](TBannerForm& f) { f.BannerTextEF->setText("Other"); }, false,
         [](const PageWebSettings& s) { EXPECT_EQ(s.bannerText, "Sale"); }},
        {"typed_theme_is_kept_as_typed",
         [](TBannerForm& f) { f.BannerColorCombo->setCurrentText("Green on Black"); f.ScrollSpeedSlowRB->setChecked(true); },
         true,
         [](const PageWebSettings& s) {
             EXPECT_EQ(s.bannerColor, "Green on Black");
             EXPECT_EQ(s.scrollSpeed, 0);
         }},
        {"link_box_cleared_keeps_the_address",
         [](TBannerForm& f) { f.BannerLinkToPageCB->setChecked(false); }, true,
         [](const PageWebSettings& s) {
             EXPECT_EQ(s.hasBannerURLLink, 0);
             EXPECT_EQ(s.bannerURLLink, "https://shop.test/");
         }},
        {"emptied_text_keeps_the_other_settings", [](TBannerForm& f) { f.BannerTextEF->clear(); }, true,
         [](const PageWebSettings& s) {
             EXPECT_EQ(s.bannerText, "");
             EXPECT_EQ(s.bannerColor, "Green on Black");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling from the stored settings each time throws away what a cancelled round typed;
        // without it "Other" would still be in the text field when the next round presses OK.
        form.fill(BannerFieldsOf(w));
        // Reads the speed back through the form: 2 for the first two rounds, then the 0 that the
        // second one stored.
        EXPECT_EQ(form.fields().speed, w.scrollSpeed);
        c.edit(form);
        (c.ok ? form.btnBannerOK : form.btnBannerCancel)->click();
        c.check(w);
    }
    EXPECT_TRUE(app.lifecycle.pageChanged);

    // A stored speed of none of the three checks no button, and OK keeps it.
    w.scrollSpeed = 5;
    form.fill(BannerFieldsOf(w));
    // The stored speed has been 0 since the second round, so filling with 5 also has to clear the
    // button that was checked, not merely leave the others alone.
    EXPECT_FALSE(form.ScrollSpeedSlowRB->isChecked() || form.ScrollSpeedMediumRB->isChecked() ||
                 form.ScrollSpeedFastRB->isChecked());
    // No button stands for 5, so the form itself has to carry the number from fill to here.
    form.btnBannerOK->click();
    EXPECT_EQ(w.scrollSpeed, 5);
}

TEST_F(MenuWindows, QRWindowPutsItsPictureOnTheClipboardAndKeepsItsAddress)
{
    TQRCodeForm form(app);
    form.show();
    t.prompter.expectMessage(kQREmptyAddressMessage);
    // With no address the window only tells the user so, and the clipboard must stay empty.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(t.desktop.clipImage.isNull());

    type(form.URLEF, "https://example.test/page?a=1&b=2");
    t.prompter.expectAlert(kQRCopiedMessage, "Information");
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The picture has a fixed size in pixels, which this address must fit.
    EXPECT_EQ(t.desktop.clipImage.size(), QSize(320, 320));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Closing only hides the window, so the address, with its "?" and "&", is there when it is
    // shown again.
    EXPECT_EQ(form.URLEF->text(), "https://example.test/page?a=1&b=2");
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
