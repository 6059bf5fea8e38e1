// Link repair: the link names a page offers, and the rewrite of the links to a renamed page
// in local page files.
#include "web/links/LinkRepair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

using namespace kv::web;

namespace {

// A file that can't be opened comes back as the text "<unreadable>", so a comparison with the
// expected bytes fails with a visible mark and can't pass for an empty page.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The file is opened without the Text flag, so "\r\n" reaches the disk unchanged, which the
// line-end checks below rely on. The function returns void because ASSERT_TRUE returns from the
// function it stands in; a failure here ends this helper, not the calling test. The bytes are
// flushed when f goes out of scope.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(LinkRepair, GatheredLinkNames)
{
    struct Case { const char* name; const char* page; QStringList want; };
    const Case cases[] = {
        {"one_link", "<a href=\"old.html\">x</a>\n", {"old"}},
        {"first_link_of_a_line_only", "<a href=\"a.html\"></a><a href=\"b.html\"></a>\n", {"a"}},
        {"each_name_once", "<a href=\"a.html\">\n<a href=\"a.html#top\">\n<a href=\"b.html\">\n",
         {"a", "b"}},
        {"outside_link_after_a_local_one_skips_the_line",
         "<a href=\"a.html\"></a><a href=\"http://x.org/b.html\"></a>\n", {}},
        {"anchor_and_script_links_skipped",
         "<a href=\"#top\">\n<a href=\"javascript:go()\">\n<a href=\"https://x.org/c.html\">\n", {}},
        {"target_without_html_is_the_empty_name", "<a href=\"pic.jpg\">\n<a href=\"doc.pdf\">\n",
         {""}},
        {"no_href", "<p>old.html</p>\n", {}},
        {"href_without_double_quote", "<a href='a.html'>\n", {}},
        {"crlf_lines_and_no_last_line_end", "<a href=\"a.html\">\r\n<a href=\"b.html\">",
         {"a", "b"}},
        {"folder_in_the_link", "<a href=\"sub/page.html?x=1\">\n", {"sub/page"}},
        {"utf8_name", "<a href=\"gr\xC3\xBC\xC3\x9F" "e.html\">\n", {QString::fromUtf8("grüße")}},
    };
    // The list is new for each case because GatherLinkNames adds to the list it is handed.
    // Comparing whole lists also pins the order, which is that of first appearance.
    for (const Case& c : cases) {
        QStringList names;
        GatherLinkNames(c.page, names);
        EXPECT_EQ(names, c.want) << c.name;
    }

    // A link text is read up to 256 characters after href=": a longer target loses its
    // ".html" and gives the empty name.
    QStringList names{"kept"};
    // The first target is 251 + 5 = 256 characters, which just fits, so its ".html" is found and
    // cut off. The second is 252 + 5 = 257, so the last "l" falls outside the limit and no ending
    // is left to find. "kept" stays in front, which shows that names already in the list are left
    // alone.
    GatherLinkNames("<a href=\"" + QByteArray(251, 'n') + ".html\">\n<a href=\"" +
                        QByteArray(252, 'n') + ".html\">\n",
                    names);
    EXPECT_EQ(names, QStringList({"kept", QString(251, u'n'), ""}));
}

// The replacement works on the page's text, not just on href values: link texts and outside
// addresses change too. What decides is the character before the name. A letter, digit, "-", "_"
// or "." makes it part of a longer name, while a quote, blank, "/" or ">" lets it be replaced.
TEST(LinkRepair, ReplacedLinks)
{
    // Pages are held as bytes, not QString, because one case holds the lone byte E9, which is not
    // valid UTF-8 and would not survive a decode and encode.
    struct Case { const char* name; QByteArray page; QByteArray want; bool changed; };
    const Case cases[] = {
        {"twice_on_a_line", "<a href=\"old.html\">old.html</a>\n",
         "<a href=\"new.html\">new.html</a>\n", true},
        // Only whole page file names: another page's name that ends in the old one stays.
        {"longer_names_kept", "<a href=\"xold.html\"><a href=\"my-old.html\"><a href=\"a_old.html\">"
                              "<a href=\"v2.old.html\"><a href=\"9old.html\">\n",
         "<a href=\"xold.html\"><a href=\"my-old.html\"><a href=\"a_old.html\"><a href=\"v2.old.html\">"
         "<a href=\"9old.html\">\n",
         false},
        {"whole_names_beside_longer_ones", "xold.html old.html ../old.html>old.html\n",
         "xold.html new.html ../new.html>new.html\n", true},
        {"local_link_before_an_outside_one",
         "<a href=\"old.html\"></a><a href=\"http://x.org/old.html\"></a>\n",
         "<a href=\"new.html\"></a><a href=\"http://x.org/new.html\"></a>\n", true},
        {"two_links_on_a_line", "<a href=\"a.html\"></a><a href=\"old.html\"></a>\n",
         "<a href=\"a.html\"></a><a href=\"new.html\"></a>\n", true},
        {"crlf_written_back_as_lf", "<p>\r\n<a href=\"old.html\">\r\n</p>",
         "<p>\n<a href=\"new.html\">\n</p>\n", true},
        {"letter_case_counts", "<a href=\"Old.html\">old.htm old\n", "<a href=\"Old.html\">old.htm old\n",
         false},
        {"other_bytes_kept", "<p>caf\xE9</p><a href=\"old.html\">\n",
         "<p>caf\xE9</p><a href=\"new.html\">\n", true},
        {"empty_page", "", "", false},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected value, so a call that forgot to set it
        // would fail in both the changed and the unchanged cases.
        bool changed = !c.changed;
        EXPECT_EQ(ReplaceLinkName(c.page, "old", "new", &changed), c.want) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
    }
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder,
// which QTemporaryDir removes again at the end.
class LocalLinkRepair : public ::testing::Test
{
protected:
    QString page(const char* name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
};

TEST_F(LocalLinkRepair, ChangedPagesAreRewrittenAndCounted)
{
    // Its "\r\n" acts as a telltale: a rewritten page comes out with "\n", so these bytes survive
    // only if the page is not written at all.
    const QByteArray withoutLink = "<a href=\"third.html\">\r\n";
    writeAll(page("one.html"), "<a href=\"old.html\">\r\n<p>caf\xE9</p>\r\n");
    writeAll(page("two.html"), "<a href=\"old.html\">old.html</a>");
    writeAll(page("three.html"), withoutLink);

    QStringList seen;
    // The missing page stands in the middle of the list to show that it is passed over without an
    // error and that the pages after it are still repaired.
    const LinkRepairResult result =
        RepairLocalLinks({page("one.html"), page("missing.html"), page("two.html"), page("three.html")},
                         "old", "new", [&](const QString& p) { seen << p; });
    EXPECT_TRUE(result.ok()) << result.errors.join(u'/').toStdString();
    EXPECT_EQ(result.pagesChanged, 2);
    // The callback gets the bare file name although full paths were passed in. It is also called
    // for three.html, which has no matching link, so it reports pages gone through, not pages
    // changed: three calls against a count of two.
    EXPECT_EQ(seen, QStringList({"one.html", "two.html", "three.html"}));
    EXPECT_EQ(readAll(page("one.html")), "<a href=\"new.html\">\n<p>caf\xE9</p>\n");
    // Two replacements on this page add one to the count, and its last line gains the line end it
    // did not have.
    EXPECT_EQ(readAll(page("two.html")), "<a href=\"new.html\">new.html</a>\n");
    EXPECT_EQ(readAll(page("three.html")), withoutLink);
    EXPECT_FALSE(QFileInfo::exists(page("missing.html")));
    // Nothing but the pages is left in the folder (no temporary copies).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({"one.html", "three.html", "two.html"}));
    EXPECT_EQ(LinkRepairDoneMessage(result.pagesChanged), "Links have been repaired: 2 pages changed");
    EXPECT_EQ(LinkRepairDoneMessage(1), "Links have been repaired: 1 page changed");
}

TEST_F(LocalLinkRepair, EmptyOrHostileNamesAreRefusedBeforeAnyPageIsTouched)
{
    // The page holds both the old link and a "\r\n", so a replacement as well as a mere rewrite
    // would show in the bytes compared after the loop.
    const QByteArray original = "<a href=\"old.html\">\r\n";
    writeAll(page("one.html"), original);
    const char* missing = "You must specify both the link to replace and the new link name";
    const char* badName = "The page name may not hold quotes, angle brackets or folder signs.";
    // The first row has to stay a spelled-out std::tuple, because the braced rows after it take
    // their type from it. An empty name on either side gives the "missing" message; the other rows
    // have a usable old name and fail on the new one, be it for a quote, a bracket, a slash, a
    // line break or "..".
    for (const auto& [from, to, why] :
         {std::tuple{"", "new", missing}, {"old", "", missing}, {"", "", missing},
          {"old", "n\" onclick=\"alert(1)", badName}, {"old", "n'><script>", badName}, {"old", "../up", badName},
          {"old", "a/b", badName}, {"old", "line\nbreak", badName}, {"old", "..", badName}}) {
        const LinkRepairResult result = RepairLocalLinks({page("one.html")}, from, to);
        // The whole error list is compared, so one refusal must give exactly one message.
        EXPECT_EQ(result.errors, QStringList({why})) << to;
        EXPECT_EQ(result.pagesChanged, 0);
    }
    EXPECT_EQ(readAll(page("one.html")), original);

    // No pages at all is a success with a count of 0, unlike an empty name, which is an error.
    const LinkRepairResult none = RepairLocalLinks({}, "old", "new");
    EXPECT_TRUE(none.ok());
    EXPECT_EQ(none.pagesChanged, 0);
}

TEST_F(LocalLinkRepair, KvprobePrintsNamesAndRepairs)
{
    writeAll(page("a.html"), "<a href=\"old.html\">\n<a href=\"b.html\">\n<a href=\"#x\">\n");
    // Each call starts a new process, so nothing carries over between calls except the files on
    // disk. Error output is merged into the normal output, so an unexpected warning breaks the
    // exact text comparisons below.
    const auto run = [](const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The arguments go over as a list, not as one command line, so the empty name in the last
        // call arrives as an argument of its own. KVPROBE_EXE has to expand to a string literal
        // for QStringLiteral to accept it.
        p.start(QStringLiteral(KVPROBE_EXE), args);
        p.waitForFinished(60000);
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAll())};
    };
    EXPECT_EQ(run({"link-names", page("a.html")}), std::pair(0, QString("old\nb\n")));
    // A page that doesn't exist affects neither the exit code nor the message, just as in
    // RepairLocalLinks.
    EXPECT_EQ(run({"fix-links", "old", "new", page("a.html"), page("gone.html")}),
              std::pair(0, QString("Links have been repaired: 1 page changed\n")));
    EXPECT_EQ(run({"link-names", page("a.html")}), std::pair(0, QString("new\nb\n")));
    // An empty old name is refused by the exit code 1; the text printed with it is not pinned
    // here.
    EXPECT_EQ(run({"fix-links", "", "new", page("a.html")}).first, 1);
}

}  // namespace
