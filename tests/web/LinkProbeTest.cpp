// kvprobe link runs a [Link] row and its dialog's OK on a saved page: the link lands in the
// page it writes, and a refusal prints its text and exits 1 without writing anything.
#include "base/AppContext.h"
#include "page/ObjectPictures.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/Selection.h"
#include "pagefile/PageFileSave.h"
#include "support/RecordingMenuHost.h"
#include "support/TestApp.h"

#include "base/MenuHost.h"
#include "commands/MenuDispatch.h"

#include "../pagefile/PageFileTestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::pagefile;
using namespace kv::commands;

namespace {

// The result of one kvprobe run. An exit code of -1 comes from this helper when the wait fails,
// which keeps it apart from the program's own 0, 1 and 2.
struct ProbeRun {
    int exitCode;
    QString out;
};

// Runs kvprobe to its end as a separate process, so the tests see only what it prints, returns and
// writes to disk.
ProbeRun probe(const QStringList& args)
{
    QProcess p;
    // Error output is merged into the normal output, so a refusal is found in out whichever of the
    // two it was printed to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(KVPROBE_EXE), args);
    // A run gets 60 seconds. A program that does not start ends here too.
    if (!p.waitForFinished(60000))
        return {-1, "timed out"};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// The "Key = value" lines of one object in kvprobe page-info's report.
QStringList objectFields(const QString& page, int n)
{
    const QStringList lines = probe({"page-info", page}).out.split(u'\n');
    QStringList fields;
    int object = 0;
    for (const QString& line : lines) {
        // Each ObjectType line begins the next object, so n counts from 1 and lines before the
        // first one belong to none. For n = 1 the lines from the first ObjectType up to the second
        // are taken; a number beyond the last object gives an empty list.
        if (line.startsWith(QLatin1String("ObjectType = ")))
            ++object;
        if (object == n)
            fields << line;
    }
    return fields;
}

// Builds the input page inside the test process and saves it, since kvprobe can only be given
// files. Each test then writes its results beside it under the root folder.
class LinkProbe : public ::testing::Test
{
protected:
    // Done in SetUp rather than a constructor, because the ASSERT macros return from the function
    // and need it to be void.
    void SetUp() override
    {
        AppContext& app = t.app();
        RecordingMenuHost host;
        ASSERT_TRUE(StartPage(app, QSize(640, 480), QSize(320, 240), 0xFFFFFFFF));
        for (int k = 0; k < 2; ++k) {
            ASSERT_GT(LoadSubImage(app.doc, app.prompter, Bitmap(60, 40, 0xFF2040A0)), 0);
            // Each picture is committed before the next is loaded, so that the two become separate
            // objects, numbers 1 and 2.
            app.doc.commitSelection();
        }
        // The second-level rows below belong to this dropdown, so its name has to be set before
        // they are run.
        app.menus.sendingDropdownText = "Media Holders";
        // Text and video links are refused on a page without their holder, so both holders have to
        // be in the saved page.
        for (const char* row : {"Popup Text Holder", "Horiz. Video Holder"}) {
            RunSecondLevelRow(app, host, row);
            app.doc.commitSelection();
        }
        // Two pictures and two holders. The tests rely on objects 1 and 2 being free pictures and
        // on there being no object 9.
        ASSERT_EQ(app.page.graphicCount, 4);
        page = t.root() + "/in.kvp";
        ASSERT_TRUE(SavePageFile(app.doc, app.paths, app.prompter, page));
        // The local file object closes when SetUp returns, so the text is on disk before a kvprobe
        // process reads it.
        QFile text(t.root() + "/note.txt");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Opening times\nMonday to Friday\n");
    }

    TestApp t;
    QString page;
};

// Each case runs one command on the same input page and checks the exit code, the output and
// whether the result file exists; for a success it also reads the link back from that file.
TEST_F(LinkProbe, CommandsSetTheirLinkOrPrintTheRefusal)
{
    struct Case {
        const char* name;
        QStringList args;          // after <in> <out> <n>
        int exitCode;
        const char* printed;       // a line of the output
        QStringList fields;        // object 1's fields in the written page
    };
    // Exit code 0 means that the link was set, 1 that it was refused and 2 that the command is
    // unknown. An empty printed text is contained in every output, so the url case checks only the
    // code and the missing file.
    const Case cases[] = {
        {"media", {"1", "media", "https://example.org/us", "--same-tab"}, 0,
         "object 1: link 11 https://example.org/us", {"LinkType = 11"}},
        {"video", {"1", "video", "https://video.example/watch?v=abc", "--min", "1", "--sec", "5"}, 0,
         "object 1: link 7 https://video.example/watch?v=abc",
         {"VideoStartMin = 1", "VideoStartSec = 5"}},
        {"video_start_not_digits", {"1", "video", "https://video.example/x", "--sec", "3o"}, 1,
         "The start of a video is given in digits only", {}},
        {"text", {"1", "text", "NOTE"}, 0, "object 1: link 2 text", {"LinkType = 2"}},
        {"url_refuses_other_schemes", {"1", "url", "javascript:alert(1)"}, 1, "", {}},
        {"email", {"1", "email", "me@example.org"}, 0, "object 1: link 9 me@example.org",
         {"LinkType = 9"}},
        {"unknown_command", {"1", "teleport"}, 2, "teleport is not available yet.", {}},
        {"no_such_object", {"9", "media", "https://example.org"}, 1, "the page has no object 9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has an output file of its own, so a file left by an earlier success cannot
        // hide a refusal that wrote one.
        const QString out = t.root() + "/" + c.name + ".kvp";
        QStringList args{"link", page, out};
        // NOTE is replaced by the path of the text file made in SetUp.
        for (const QString& a : c.args)
            args << (a == "NOTE" ? t.root() + "/note.txt" : a);
        const ProbeRun run = probe(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String(c.printed))) << run.out.toStdString();
        EXPECT_EQ(QFile::exists(out), c.exitCode == 0);
        if (c.exitCode != 0)
            continue;
        // The fields come from a second run of kvprobe on the written page, so they show what was
        // saved. Object 1 is right for each case that gets this far.
        const QStringList fields = objectFields(out, 1);
        for (const QString& f : c.fields)
            EXPECT_TRUE(fields.contains(f)) << f.toStdString();
    }
}

// The [Add] row "  Hyperlink", which no menu lists, reached through kvprobe link-kind.
TEST_F(LinkProbe, LinkKindSaysWhatTheObjectIsLinkedAs)
{
    const QString linked = t.root() + "/linked.kvp";
    // Only object 2 is linked, so object 1 can serve below as the object without a link.
    ASSERT_EQ(probe({"link", page, linked, "2", "email", "me@example.org"}).exitCode, 0);
    ProbeRun run = probe({"link-kind", linked, "2"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("message: This object is currently linked as a Email link")) << run.out.toStdString();
    run = probe({"link-kind", linked, "1"});
    EXPECT_EQ(run.exitCode, 0);
    // An object without a link is no error: the run succeeds and prints no message.
    EXPECT_FALSE(run.out.contains("message:")) << run.out.toStdString();
    // Object number 0 stands for no selection and gives the request to select one.
    run = probe({"link-kind", linked, "0"});
    EXPECT_TRUE(run.out.contains("message: No object is selected for hyperlink.")) << run.out.toStdString();
}

// A link copied to another object keeps pointing at the same file; removing it from one
// object leaves the file for the other.
TEST_F(LinkProbe, CopiedLinkSharesItsFileUntilTheLastUserGoes)
{
    // The three files form a chain in which each command reads the page written by the one before,
    // so the sharing has to survive saving and loading twice.
    const QString withText = t.root() + "/text.kvp";
    const QString copied = t.root() + "/copied.kvp";
    const QString removed = t.root() + "/removed.kvp";
    ASSERT_EQ(probe({"link", page, withText, "1", "text", t.root() + "/note.txt"}).exitCode, 0);
    const ProbeRun copy = probe({"link", withText, copied, "1", "copy-to", "2"});
    ASSERT_EQ(copy.exitCode, 0) << copy.out.toStdString();
    ASSERT_EQ(probe({"link", copied, removed, "1", "remove"}).exitCode, 0);
    const QString info = probe({"page-info", removed}).out;
    const QStringList second = objectFields(removed, 2);
    const auto pointer = std::find_if(second.begin(), second.end(), [](const QString& f) {
        return f.startsWith(QLatin1String("LinkPointer = text"));
    });
    // Stops the test when object 2 has lost its link, since the next line reads through the
    // iterator.
    ASSERT_NE(pointer, second.end()) << info.toStdString();
    // "LinkPointer = " is 14 characters long, so what is left is the name of the text file.
    EXPECT_TRUE(info.contains(pointer->mid(14))) << "the text file stays in the page";
    EXPECT_TRUE(objectFields(removed, 1).contains("LinkType = 0"));
}

// kvprobe web-address prints an address from the build input of a settings file;
// kvprobe action-html writes a page file's Action Page, or says why not.
TEST_F(LinkProbe, WebAddressAndActionHtml)
{
    const QString settings = t.root() + "/web.ini";
    QFile ini(settings);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("youtube=http://127.0.0.1:9/yt\ndomain=site.test\nsubdomain=kv\nfolder=shop\n");
    // Closed here so that the settings are on disk before the first kvprobe process reads them.
    ini.close();
    struct Case {
        QStringList args;
        int exitCode;
        QString printed;
    };
    // The start 1m5s becomes 60 + 5 = 65 seconds, and the youtube setting replaces the host. The
    // page address is made of domain, subdomain and root; the PDF address uses the folder setting
    // shop and homeFiles instead, and is percent-encoded because it travels as a parameter of the
    // viewer's address.
    const Case cases[] = {
        {{"video", "https://youtu.be/abc?t=1m5s", "--autoplay"}, 0,
         "http://127.0.0.1:9/yt/embed/abc?start=65&playsinline=1&modestbranding=1&rel=0&controls=0&autoplay=1\n"},
        {{"page", "home", "index"}, 0, "http://site.test/kv/root/index.html\n"},
        {{"pdf", "home", "Menu.pdf"}, 0,
         "https://docs.google.com/viewer?url=http%3A%2F%2Fsite.test%2Fkv%2Fshop%2FhomeFiles%2FMenu.pdf&embedded=true\n"},
        {{"teleport"}, 2, ""},
    };
    for (const Case& c : cases) {
        const ProbeRun run = probe(QStringList{"web-address"} + c.args + QStringList{"--settings", settings});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString();
        // The unknown command is judged by its exit code alone; the others must match to the last
        // character, line end included.
        if (!c.printed.isEmpty()) {
            EXPECT_EQ(run.out.toStdString(), c.printed.toStdString());
        }
    }

    const QString out = t.root() + "/site";
    // The output argument is a folder, and the page's file name is the given name plus .html,
    // which also becomes the title.
    ProbeRun run = probe({"action-html", page, out, "--name", "shop", "--width", "980", "--height", "600",
                          "--server", "--settings", settings});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    QFile html(out + "/shop.html");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains("<title>shop</title>"));
    // The input page has a video holder and a popup text holder but no links. The video part is
    // written all the same, while the text popup needs an actual link.
    EXPECT_TRUE(text.contains("<!--Set Video Div-->"));
    EXPECT_FALSE(text.contains("<div id=\"mytext\" class=\"textstyle\">")) << "no popup text link, no text popup";

    // A slash would turn the name into a path, so the command refuses it with exit code 1 and
    // gives the reason.
    run = probe({"action-html", page, out, "--name", "a/b", "--width", "980", "--height", "600"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("cannot be the name of a web page")) << run.out.toStdString();
}

}  // namespace
