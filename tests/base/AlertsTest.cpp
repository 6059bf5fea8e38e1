/*
 * Checks the alerts, yes/no questions, window caption and computing panel through the scripted
 * prompter of TestApp. A test states the message and the answer it expects, then makes the call
 * that should produce them.
 */
#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Confirmations.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace kv::base;
using namespace kv::page;

namespace {

TEST(Alerts, TitlesPerKind)
{
    TestApp t;
    struct Case { int kind; const char* title; };
    // Kinds outside 1..3 are cast on purpose, to show that they share one fallback title.
    const Case cases[] = {{1, "Information"}, {2, "Caution Alert"}, {3, "Error Alert"},
                          {0, "Unknowm Error"}, {4, "Unknowm Error"}, {-1, "Unknowm Error"}};
    for (const Case& c : cases) {
        t.prompter.expectAlert("message", c.title);
        ShowAlert(t.app(), "message", static_cast<AlertKind>(c.kind));
    }
}

TEST(Alerts, ConfirmationsAndCaption)
{
    TestApp t;
    AppContext& app = t.app();
    const QString q = "This operation is not reversible.  Proceed?";
    EXPECT_TRUE(DoNonReversibleOperation(app.doc, app.prompter, q));  // empty page: nothing asked
    app.page.graphicCount = 1;
    // With one graphic on the page the question is asked, and the scripted answer comes back as
    // the result.
    t.prompter.expectWarningYesNo(q, false);
    EXPECT_FALSE(DoNonReversibleOperation(app.doc, app.prompter, q));
    t.prompter.expectWarningYesNo(q, true);
    EXPECT_TRUE(DoNonReversibleOperation(app.doc, app.prompter, q));
    t.prompter.expectYesNo("Sure?", true);
    EXPECT_TRUE(AskYesNo(app, "Sure?"));

    // The halves must survive: the position is not rounded to whole pixels.
    EXPECT_EQ(ComputingPanelPosition({1300, 800}), QPointF(569.5, 233.5));
    EXPECT_EQ(WindowCaption(""), "Kolvane Pro");
    EXPECT_EQ(WindowCaption("Garden"), "Kolvane Pro  -  Page: Garden");

    ShowComputingPanel(app, "Loading", true);
    EXPECT_TRUE(t.prompter.busyShown);
    EXPECT_EQ(t.prompter.busyText, "Loading");
    ShowComputingPanel(app, "", false);
    EXPECT_FALSE(t.prompter.busyShown);
}

}  // namespace
