#include "platform/Desktop.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kv::platform;

namespace {

// Runs the event loop until `done` holds or a few seconds have passed.
bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Lets the event loop run for `ms` milliseconds.
void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// The desktop's opener runs on its own; whether it could open the address is known only
// from its exit, and that is what the caller hears.
TEST(QtDesktop, AnOpenerThatFailsIsReportedOnceAndOneThatWorksIsNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An opener that records its argument and exits with the status it is given.
    const auto opener = [&](const QString& name, int status) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.part\" && mv \"%1.part\" \"%1.arg\"\nexit %2\n")
                    .arg(path)
                    .arg(status)
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    };
    struct Case { const char* name; int status; bool failed; };
    const Case cases[] = {{"works", 0, false}, {"no-handler", 3, true}, {"missing", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtDesktop desktop;
        desktop.opener = c.status < 0 ? dir.filePath(c.name) : opener(c.name, c.status);
        int failures = 0;
        // A name a shell would split or expand reaches the opener as one argument.
        const QUrl url = QUrl::fromLocalFile(dir.filePath("my page; $(x).png"));
        desktop.openUrl(url, [&] { ++failures; });
        if (c.status >= 0) {
            ASSERT_TRUE(waitFor([&] { return QFile::exists(desktop.opener + ".arg"); }));
            QFile arg(desktop.opener + ".arg");
            ASSERT_TRUE(arg.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(arg.readAll()), url.toLocalFile());
        }
        if (c.failed)
            waitFor([&] { return failures > 0; });
        else
            settle(500);  // the opener's exit, which must not be taken for a failure
        EXPECT_EQ(failures, c.failed ? 1 : 0);
    }

    QtDesktop desktop;
    int failures = 0;
    desktop.openUrl(QUrl(), [&] { ++failures; });
    EXPECT_EQ(failures, 1) << "an invalid address fails at once";
}

TEST(FileChooser, StartsInTheAskedFolderElseInTheDocumentsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString docs = dir.filePath("Documents");
    const QString pages = dir.filePath("Pages");
    ASSERT_TRUE(QDir().mkpath(docs));
    ASSERT_TRUE(QDir().mkpath(pages));
    struct Case { QString start; QString opens; };
    const Case cases[] = {
        {"", docs},
        {pages, pages},
        {pages + "/Garden.kvp", pages + "/Garden.kvp"},  // a proposed name in its folder
        {"Garden.jpg", docs + "/Garden.jpg"},             // a name without a folder
        {dir.filePath("gone/Garden.kvp"), docs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooserStart(c.start, docs), c.opens) << c.start.toStdString();

    // Without a Documents folder the chooser starts in the folder that would hold it.
    const QString neverMade = dir.filePath("home/Documents");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("home")));
    EXPECT_EQ(ChooserStart("", neverMade), dir.filePath("home"));
    EXPECT_EQ(ChooserStart(neverMade, neverMade), dir.filePath("home")) << "asked for by name";
    EXPECT_EQ(ChooserStart("Garden.kvp", neverMade), dir.filePath("home/Garden.kvp"));
}
