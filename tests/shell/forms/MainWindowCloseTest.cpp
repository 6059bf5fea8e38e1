#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/WorkingFolder.h"
#include "commands/CommandTable.h"
#include "pixels/JpegFiles.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

const char* const kQuitQuestion =
    "There are changes to the current image that have not been saved.  Close anyway?";

// The window's close box (title-bar X, the window manager's close key) asks what Quit
// asks about a changed page; Yes closes as Quit does, keeping the recovery copy, and No
// leaves the window and the page as they were.
TEST(MainWindowClose, TheCloseBoxAsksAsQuitDoes)
{
    enum class How { CloseBox, QuitRow };
    struct Case { const char* name; How how; bool answer; };
    const Case cases[] = {
        {"close box, No", How::CloseBox, false},
        {"close box, Yes", How::CloseBox, true},
        {"Quit, Yes", How::QuitRow, true},
    };
    for (const Case& c : cases) {
        TestApp t;
        AppContext& app = t.app();
        TForm1 form(app, nullptr);
        form.show();
        QTest::qWait(20);
        QDir().mkpath(app.paths.programDataDir);
        const WorkingFolder folder = app.doc.folder;
        app.page.pageWidth = 400;
        app.page.pageHeight = 300;
        app.lifecycle.projectOpened = true;
        ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(400, 300, 0xFFFFFFFF), folder.path() + "_img_00.png"));
        ASSERT_GT(LoadSubImage(app.doc, app.prompter, Bitmap(40, 30, 0xFFFF0000)), 0);
        app.lifecycle.pageChanged = true;
        const QString recovery = app.paths.programDataDir + "RecoveryProject.kvp";

        // Asked once, whichever way the close came.
        t.prompter.expectWarningYesNo(kQuitQuestion, c.answer);
        if (c.how == How::CloseBox)
            EXPECT_EQ(form.close(), c.answer) << c.name;
        else
            RunMenuCommand(app, form, CommandId::NewQuit);
        EXPECT_TRUE(t.prompter.allShown()) << c.name;
        EXPECT_EQ(form.isVisible(), !c.answer) << c.name;
        EXPECT_EQ(QFile::exists(recovery), c.answer) << c.name;
        EXPECT_EQ(QDir(folder.path()).exists(), !c.answer) << c.name;
        EXPECT_EQ(app.page.graphicCount, 1) << c.name;
    }
}

}  // namespace
