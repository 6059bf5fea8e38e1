/*
 * Checks the main window as it first appears, its busy panel, and how it carries on after an error
 * that no event handler catches. Each test builds its own test app and form, so sizes and flags
 * set in one do not reach the next. Screen size and callbacks are put in place before the form is
 * shown, because the first activation uses them, and a short wait lets the event loop deliver it.
 */
#include "shell/forms/KolvaneApplication.h"
#include "shell/forms/ApplicationWindows.h"
#include "shell/forms/TForm1.h"
#include "support/TestApp.h"
#include "shell/ShellState.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(MainWindowStart, ShowsTheToolbarFittedToTheScreen)
{
    ApplicationWindows windows;
    TestApp t{&windows};
    // Set before the form is built, so that the expected sizes do not depend on the real screen.
    t.desktop.screen = QSize(1920, 1080);
    TForm1 form(t.app(), nullptr, windows.attacher(t.app()));
    bool splashClosed = false;
    // Assigned before show(), as the first activation would otherwise find no callback to run.
    form.onFirstActivation = [&] { splashClosed = true; };
    form.show();
    QTest::qWait(20);

    EXPECT_EQ(form.width(), 1300);
    EXPECT_EQ(form.height(), 980);
    EXPECT_EQ(form.windowTitle(), "Kolvane Pro");
    for (const QString& folder : t.app().paths.creationOrder())
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();

    struct Button { const char* name; const char* caption; int x; int width; bool enabled; };
    // Neighbours meet or overlap slightly: btnNew ends at 8 + 64 = 72 while btnAddObject starts at
    // 71, and btnKFT starts at 307, just where btnAction ends (243 + 64). Add and Layer are
    // disabled because no page has been opened.
    const Button buttons[] = {
        {"btnNew", "Project", 8, 64, true},          {"btnAddObject", "Add", 71, 56, false},
        {"btnEdit", "Edit", 126, 56, true},          {"btnLayer", "Layer", 181, 64, false},
        {"btnAction", "Action", 243, 64, true},      {"btnKFT", "KFT", 307, 61, true},
        {"btnLinks", "Links", 368, 57, true},        {"btnTemplate", "Template", 425, 80, true},
        {"btnInternet", "Media", 505, 63, true},     {"btnHelp", "Help", 568, 56, true},
        {"btnCopyDataRect", "Copy Media Guide", 992, 113, true},
    };
    for (const Button& b : buttons) {
        auto* button = form.findChild<QPushButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->geometry(), QRect(b.x, 2, b.width, 32)) << b.name;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
        EXPECT_TRUE(button->isVisible()) << b.name;
    }
    EXPECT_EQ(form.findChild<QWidget*>("ToolBar1")->height(), 36);
    EXPECT_EQ(form.findChild<QWidget*>("ToolPanel")->height(), 28);
    // QRect::right() is left + width - 1, so 1299 is the last pixel column of a window 1300 wide.
    EXPECT_EQ(form.findChild<QWidget*>("ImageSelectionPanel")->geometry().right(), 1299);

    // The first activation read the system fonts and closed the splash.
    EXPECT_TRUE(splashClosed);
    EXPECT_FALSE(t.app().shell.firstActivationPending);
    EXPECT_TRUE(t.app().settings.systemFonts.contains("Tahoma"));
}

TEST(MainWindowStart, BusyPanelSitsAboveTheCentre)
{
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form(t.app(), nullptr, windows.attacher(t.app()));
    // The expected position holds for this size only, so the size is fixed before the panel is
    // placed.
    form.resize(1300, 800);
    form.show();
    form.ShowComputingPanel("Loading", true);
    auto* panel = form.findChild<QFrame*>("ComputingPanel");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(570, 234));  // 569.5, 233.5: halves go to the even pixel
    EXPECT_EQ(form.findChild<QLabel*>("DelayLabel")->text(), "Loading");
    form.ShowComputingPanel(QString(), false);
    EXPECT_FALSE(panel->isVisible());
}

// An object whose event handler fails without catching.
class Faulty : public QObject
{
public:
    // Only QEvent::User throws; other events take the normal QObject path, so the object fails
    // just when the test asks for it.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("index out of range");
        return QObject::event(e);
    }
};

TEST(MainWindowStart, AnUncaughtErrorIsReportedAndTheWindowKeepsRunning)
{
    ApplicationWindows windows;
    TestApp t{&windows};
    TForm1 form(t.app(), nullptr, windows.attacher(t.app()));
    form.show();
    // The cast is unchecked: it relies on the test program having created a KolvaneApplication as
    // its application object.
    auto* application = static_cast<KolvaneApplication*>(QCoreApplication::instance());
    // The handler holds a reference to form, so it is cleared below before form goes out of scope.
    application->uncaughtErrorHandler = [&](const QString& what) { form.GlobalExceptionHandler(what); };

    t.prompter.expectAlert("A program error has occured", "Error Alert");
    Faulty faulty;
    // postEvent takes ownership of the event, which must therefore be on the heap. Nothing is
    // thrown until processEvents delivers it.
    QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    application->uncaughtErrorHandler = nullptr;

    EXPECT_TRUE(t.prompter.allShown());
    EXPECT_TRUE(form.isVisible());
    // The loop still serves events after the error.
    bool served = false;
    // A queued call waits for the event loop, so served can turn true only if the next
    // processEvents still delivers.
    QMetaObject::invokeMethod(&form, [&] { served = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(served);
}

}  // namespace
