// The page-in-page, map, phone and text message dialogs offscreen: their controls, the
// map dialog's two modes, the flags of OK and Cancel, and the numbers saved by "Save".
#include "support/TestApp.h"
#include "web/forms/ExtraLinkDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the four dialogs side by side and searches each for its own names, so a control placed in
// the wrong dialog is reported as missing.
TEST(ExtraLinkDialogs, EveryControlIsFoundByItsName)
{
    TestApp t;
    TPageInPageForm pip(t.app());
    TMapLinkManagerForm map;
    TWebPhoneManagerForm phone(t.app());
    TWebMessageManagerForm message(t.app());
    // Holding the dialogs as QWidget pointers lets four unrelated form types share one table. The
    // forms are locals declared earlier, so the pointers stay valid for the whole loop.
    const std::pair<QWidget*, std::vector<const char*>> dialogs[] = {
        {&pip, {"PageInPageEF", "btnSelectPIPFile", "btnRemovePIPLink", "PIPHideLinkCB", "PIPClosingXCB",
                "PIPDisplayOnOpenCB", "PIPFixedPositionCB", "PIPFixedCenterCB", "btnPIPOK", "btnPIPCancel"}},
        {&map, {"ByAddressRB", "ByLatLongRB", "Map_StreetNumberEF", "Map_CityEF", "Map_StateEF", "Map_ZipEF",
                "Map_CountryEF", "Map_LatitudeEF", "Map_LongitudeEF", "btnMapLinkOK", "btnMapLinkCancel"}},
        {&phone, {"WebPhoneNumberEF", "btnPhoneManagerSave", "btnPhoneManagerOK", "btnPhoneManagerCancel"}},
        {&message, {"WebMessageNumberEF", "btnMessageManagerSave", "btnMessageManagerOK", "btnMessageManagerCancel"}},
    };
    for (const auto& [dialog, names] : dialogs)
        for (const char* name : names)
            EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr) << name;
}

// Walks through the file field and then the two placing boxes, which behave like radio buttons
// although they are check boxes. The prompter's answers are queued one at a time, each just before
// the click that uses it.
TEST(ExtraLinkDialogs, PageInPageFileAndItsTwoExclusivePlacings)
{
    TestApp t;
    TPageInPageForm form(t.app());
    EXPECT_EQ(form.windowTitle(), "Page-In-Page Manager");
    form.show();
    // An empty file name is what a cancelled file dialog returns; the field must then show no
    // path.
    t.prompter.expectOpenFile(QString());
    QTest::mouseClick(form.btnSelectPIPFile, Qt::LeftButton);
    EXPECT_TRUE(form.PageInPageEF->text().isEmpty());
    t.prompter.expectOpenFile("/pages/inner.html");
    QTest::mouseClick(form.btnSelectPIPFile, Qt::LeftButton);
    EXPECT_EQ(form.PageInPageEF->text(), "/pages/inner.html");
    QTest::mouseClick(form.btnRemovePIPLink, Qt::LeftButton);
    EXPECT_TRUE(form.PageInPageEF->text().isEmpty());

    // Checking one box must uncheck the other. Both directions are tried, since each box needs its
    // own handler and one of them could work without the other.
    QTest::mouseClick(form.PIPFixedPositionCB, Qt::LeftButton);
    QTest::mouseClick(form.PIPFixedCenterCB, Qt::LeftButton);
    EXPECT_TRUE(form.PIPFixedCenterCB->isChecked());
    EXPECT_FALSE(form.PIPFixedPositionCB->isChecked());
    QTest::mouseClick(form.PIPFixedPositionCB, Qt::LeftButton);
    EXPECT_TRUE(form.PIPFixedPositionCB->isChecked());
    EXPECT_FALSE(form.PIPFixedCenterCB->isChecked());
    QTest::mouseClick(form.btnPIPOK, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());  // OK does nothing
    QTest::mouseClick(form.btnPIPCancel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(t.prompter.allShown());
}

// Checks two things that last between showings of the same form: the address or GPS mode, which is
// kept, and the accepted flag, which is cleared at each show. A caller can therefore read accepted
// after the dialog closes without seeing an older answer.
TEST(ExtraLinkDialogs, MapFieldsFollowTheModeAndOkSetsTheFlag)
{
    TMapLinkManagerForm form;
    const QList<QLineEdit*> address{form.Map_StreetNumberEF, form.Map_CityEF, form.Map_StateEF, form.Map_ZipEF,
                                    form.Map_CountryEF};
    const QList<QLineEdit*> gps{form.Map_LatitudeEF, form.Map_LongitudeEF};
    // Checks a whole group of fields against one wanted state. The object name goes into the
    // failure text, as the loop would otherwise not tell which field was wrong.
    const auto enabledAre = [](const QList<QLineEdit*>& fields, bool want) {
        for (QLineEdit* f : fields)
            EXPECT_EQ(f->isEnabled(), want) << f->objectName().toStdString();
    };
    // Set to true beforehand so that the check after show() proves a reset; a flag that was false
    // from the start would prove nothing.
    form.accepted = true;
    form.show();
    EXPECT_FALSE(form.accepted);  // cleared when the dialog comes up
    EXPECT_TRUE(form.ByAddressRB->isChecked());
    enabledAre(address, true);
    enabledAre(gps, false);
    // The mode buttons swap the two groups: the fields of the chosen mode open and those of the
    // other close, so a user can only type the kind of place that is selected.
    QTest::mouseClick(form.ByLatLongRB, Qt::LeftButton);
    enabledAre(address, false);
    enabledAre(gps, true);
    QTest::mouseClick(form.btnMapLinkOK, Qt::LeftButton);
    EXPECT_TRUE(form.accepted);
    EXPECT_FALSE(form.isVisible());

    // Shown again in GPS mode: the flag is cleared and the GPS fields stay the open ones.
    form.show();
    EXPECT_FALSE(form.accepted);
    enabledAre(gps, true);
    QTest::mouseClick(form.ByAddressRB, Qt::LeftButton);
    enabledAre(address, true);
    enabledAre(gps, false);
    // Cancel leaves the flag as show() set it, false, even though OK was used in the showing
    // before.
    QTest::mouseClick(form.btnMapLinkCancel, Qt::LeftButton);
    EXPECT_FALSE(form.accepted);
}

// The phone and message dialogs work alike but must not share a file. The test saves in one, looks
// at both files, then saves in the other and looks again.
TEST(ExtraLinkDialogs, PhoneAndMessageNumbersAreSavedInTheirOwnFiles)
{
    TestApp t;
    const QString data = t.app().paths.programDataDir;
    // The data folder is made first, because opening a file for writing does not create the
    // folders above it.
    QDir().mkpath(data);
    // Joins the folder and the name as they are, adding no separator. The text "<missing>" tells a
    // file that was never written from one that is empty.
    const auto read = [&](const char* name) {
        QFile f(data + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };

    TWebPhoneManagerForm phone(t.app());
    EXPECT_EQ(phone.windowTitle(), "Phone Dialer Manager");
    phone.show();
    QTest::keyClicks(phone.WebPhoneNumberEF, "555-0100");
    // Save writes the number and a line end while the dialog stays open. It is separate from OK,
    // which is clicked afterwards and sets the accepted flag.
    QTest::mouseClick(phone.btnPhoneManagerSave, Qt::LeftButton);
    EXPECT_EQ(read("phone.txt"), "555-0100\n");
    EXPECT_EQ(read("message.txt"), "<missing>");
    QTest::mouseClick(phone.btnPhoneManagerOK, Qt::LeftButton);
    EXPECT_TRUE(phone.accepted);

    TWebMessageManagerForm message(t.app());
    EXPECT_EQ(message.windowTitle(), "Text Message Manager");
    message.show();
    QTest::keyClicks(message.WebMessageNumberEF, "555-0199");
    QTest::mouseClick(message.btnMessageManagerSave, Qt::LeftButton);
    EXPECT_EQ(read("message.txt"), "555-0199\n");
    // The phone file is read again to show that the second dialog's Save did not overwrite it.
    EXPECT_EQ(read("phone.txt"), "555-0100\n");
    QTest::mouseClick(message.btnMessageManagerCancel, Qt::LeftButton);
    EXPECT_FALSE(message.accepted);
    EXPECT_FALSE(message.isVisible());
}

}  // namespace
