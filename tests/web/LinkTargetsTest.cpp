// What each link dialog's OK does to the selected object and the page's working folder.
#include "base/AppContext.h"
#include "page/Page.h"
#include "platform/AudioPreview.h"
#include "support/TestApp.h"
#include "web/MediaLinksFile.h"
#include "web/WebSettings.h"
#include "web/links/LinkMenu.h"
#include "web/links/LinkTargets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;
using namespace kv::web;

namespace {

// A page of two objects with the first one selected. The link setters act on the selected object,
// g(), while graphic 2 plays the neighbour whose flags and files may be affected or must be
// spared. Graphics are numbered from 1.
struct LinkedObject
{
    // It owns the app that page() and g() refer into, so those references are good for as long as
    // this object lives. A second LinkedObject in the same test is a separate app with its own
    // page.
    TestApp t;
    AppContext& app() { return t.app(); }
    Page& page() { return t.app().page; }
    TCollageGraphic& g() { return page().graphic(1); }

    // Both folders are made here because opening a QFile for writing doesn't create missing
    // folders.
    LinkedObject()
    {
        page().graphicCount = 2;
        page().currentGraphic = 1;
        QDir().mkpath(folder());
        QDir().mkpath(t.root() + "/picked");
    }
    QString folder() { return app().paths.tempFilesDir; }
    QString inFolder(const QString& name) { return QDir(folder()).filePath(name); }
    // Puts the file outside the page's working folder, as a user's own file would be, and returns
    // its full path. A setter therefore has to copy it before the page can use it.
    QString picked(const QString& name, const QByteArray& bytes)
    {
        const QString path = t.root() + "/picked/" + name;
        write(path, bytes);
        return path;
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file reads as empty here, so tests compare against non-empty contents when they
    // want to prove that a file exists.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sorted by name and complete, so comparing it with a full list also proves that no stray or
    // replaced file is left behind.
    QStringList folderFiles() { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
};

TEST(LinkTargets, PageNamesLoseTheirHtmlEnding)
{
    struct Case { const char* typed; const char* stored; };
    // The ending is dropped in any letter case, and more than once if need be: "a.Html.html" ends
    // as "a". A folder in front of the name stays.
    const Case cases[] = {
        {"Home.HTML", "Home"}, {"blog/post.html", "blog/post"}, {"About", "About"},
        {"a.Html.html", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageNameWithoutHtml(c.typed), c.stored) << c.typed;
    // A folder already in the name is replaced, not added to. The folder "root" stands for no
    // folder at all, so "old/page" becomes plain "page".
    EXPECT_EQ(PageInFolder("old/page", "mypages"), "mypages/page");
    EXPECT_EQ(PageInFolder("page", "mypages"), "mypages/page");
    EXPECT_EQ(PageInFolder("old/page", "root"), "page");
    // The name is cut at 64 characters: 70 letters go in, the "f/" is dropped, and 64 come out.
    EXPECT_EQ(PageInFolder("f/" + QString(70, 'p'), "root"), QString(64, 'p'));

    LinkedObject o;
    SetPageLink(o.app().doc, "Next.html");
    EXPECT_EQ(int(o.g().link.type), 3);
    EXPECT_EQ(o.g().link.target, "Next");
    // An empty name takes the link away: the kind goes from 3 back to 0.
    SetPageLink(o.app().doc, "");
    EXPECT_EQ(int(o.g().link.type), 0);
}

TEST(LinkTargets, AddressesGetASchemeOrAreRefused)
{
    const char* scheme = "Only web addresses that begin with http:// or https:// can be linked.";
    // The reason defaults to an empty string so that the accepted rows can leave it out.
    struct Case { const char* typed; const char* stored; const char* why = ""; };
    const Case cases[] = {
        {"example.com", "http://example.com"},
        {"example.com/http-guide", "http://example.com/http-guide"},
        {"localhost:8080/x", "http://localhost:8080/x"},
        {"HTTPS://Example.com/A", "HTTPS://Example.com/A"},
        {" http://example.com ", "http://example.com"},
        {"javascript:alert(1)", "", scheme},
        {"file:///etc/passwd", "", scheme},
        {"data:text/html,x", "", scheme},
        {"mailto:me@example.org", "", scheme},
        // It begins with https://: the message names what is wrong instead.
        {"https://example.com/a\"b", "", "A web address cannot contain the character \" (write it as %22)."},
        {"example.com/{x}", "", "A web address cannot contain the character { (write it as %7B)."},
        {"https://example.com/a b", "", "A web address cannot contain blanks or control characters."},
        {"https://", "", "The web address names no site after its http:// or https://."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(WebAddressFromTyped(c.typed), c.stored);
        LinkedObject o;
        // The object starts with a known link, so a refusal that touched it would show, and an
        // accepted address is seen to replace it.
        o.g().link.type = LinkType(17);
        o.g().link.target = "http://before.example";
        // An empty stored address doubles as the mark of a refused row.
        const bool refused = QString(c.stored).isEmpty();
        // The expected message is queued before the call that shows it. Both parts are filled in
        // by one arg call, so the percent signs in reasons such as "%22" are not read as place
        // markers.
        if (refused)
            o.t.prompter.expectMessage(QStringLiteral("%1\n%2").arg(c.why, c.typed));
        EXPECT_EQ(SetUrlLink(o.app().doc, o.app().prompter, c.typed), !refused);
        EXPECT_EQ(o.g().link.target, refused ? "http://before.example" : c.stored);
        EXPECT_TRUE(o.t.prompter.allShown());
    }
    LinkedObject o;
    // Blanks alone count as nothing typed: the call succeeds without a message and leaves the
    // object with no link.
    EXPECT_TRUE(SetUrlLink(o.app().doc, o.app().prompter, "  "));
    EXPECT_EQ(int(o.g().link.type), 0);
}

TEST(LinkTargets, EmailAddressesArePlainOrRefused)
{
    LinkedObject o;
    o.app().web.mediaLinkDefaults[MediaLinkEmail] = "default@example.org";
    // The pre-fill has three sources. An object that is not yet an e-mail link gets the address
    // used last, even though a default is set.
    EXPECT_EQ(EmailPrefill(o.app().doc, o.app().web, "last@example.org"), "last@example.org");
    EXPECT_TRUE(SetEmailLink(o.app().doc, o.app().prompter, ""));  // kind 9 with no address, as typed
    EXPECT_EQ(int(o.g().link.type), 9);
    EXPECT_EQ(o.g().link.target, "");
    // Now the object is an e-mail link without an address, so the default from the settings goes
    // before the last one used. Once it has an address of its own, that one wins.
    EXPECT_EQ(EmailPrefill(o.app().doc, o.app().web, "last@example.org"), "default@example.org");
    EXPECT_TRUE(SetEmailLink(o.app().doc, o.app().prompter, "me@example.org"));
    EXPECT_EQ(EmailPrefill(o.app().doc, o.app().web, "last@example.org"), "me@example.org");
    // A quote, angle brackets or a line break refuses the whole text; nothing is cut out to make
    // it fit. The address stored before stays.
    for (const char* bad : {"me\"@example.org", "<me@example.org>", "me@example.org\nBcc: x@y.z"}) {
        o.t.prompter.expectMessage(
            QStringLiteral("This is not an e-mail address such as name@example.com:\n%1").arg(bad));
        EXPECT_FALSE(SetEmailLink(o.app().doc, o.app().prompter, bad));
        EXPECT_EQ(o.g().link.target, "me@example.org");
    }
    EXPECT_TRUE(o.t.prompter.allShown());
}

TEST(LinkTargets, OneEmbeddedPageShowsOnOpen)
{
    LinkedObject o;
    // Graphic 2 holds the flag first, so the test can see it being taken away when the selected
    // object claims it.
    o.page().graphic(2).link.actionPageShowOnOpen = 1;
    // The fields are given in the order file, fit, show on open. The last argument tells whether
    // the page is meant for a popup photo.
    SetEmbeddedPageLink(o.app().doc, {"/pages/gallery.html", false, true}, false);
    EXPECT_EQ(int(o.g().link.type), 16);
    EXPECT_EQ(o.g().link.target, "/pages/gallery.html");
    EXPECT_EQ(o.g().link.actionPageShowOnOpen, 1);
    EXPECT_EQ(o.g().link.actionPageFit, 0);
    EXPECT_EQ(o.page().graphic(2).link.actionPageShowOnOpen, 0);
    const EmbeddedPageFields again = EmbeddedPagePrefill(o.app().doc);
    EXPECT_EQ(again.fileSpec, "/pages/gallery.html");
    EXPECT_TRUE(again.showOnOpen);
    EXPECT_FALSE(again.fit);
    // For a popup photo: kind 4, always fitted.
    SetEmbeddedPageLink(o.app().doc, {"/pages/p.html", false, false}, true);
    EXPECT_EQ(int(o.g().link.type), 4);
    EXPECT_EQ(o.g().link.actionPageFit, 1);
    // The flag set by the first call is cleared again, because the new fields don't ask for it.
    EXPECT_EQ(o.g().link.actionPageShowOnOpen, 0);
}

TEST(LinkTargets, APickedPdfReplacesTheOldFileOnlyAtOk)
{
    LinkedObject o;
    // Starting from the pre-fill carries over the page's present settings. A path in pickedPath
    // means that a file has to be brought in; name is what the dialog shows.
    PdfFields fields = PdfPrefill(o.app().doc);
    fields.pickedPath = o.picked("guide.pdf", "first");
    fields.name = "guide.pdf";
    fields.showFirst = true;
    fields.closingX = true;
    o.page().graphic(2).link.pdfShowOnOpen = 1;
    ASSERT_TRUE(SetPdfLink(o.app().doc, o.app().prompter, fields));
    EXPECT_EQ(int(o.g().link.type), 8);
    EXPECT_EQ(o.g().link.target, "guide.pdf");
    EXPECT_EQ(o.read(o.inFolder("guide.pdf")), "first");
    // The choices end up in two places: showing on open belongs to the object and is taken from
    // graphic 2, while the closing X belongs to the page. That is why the next pre-fill finds
    // closingX already set.
    EXPECT_EQ(o.g().link.pdfShowOnOpen, 1);
    EXPECT_EQ(o.page().graphic(2).link.pdfShowOnOpen, 0);
    EXPECT_EQ(o.page().webPage.pdfClosingX, 1);
    EXPECT_EQ(o.page().webPage.pdfVisible, 0);

    // A second pick is only a pick until OK: the object and its file are untouched.
    PdfFields second = PdfPrefill(o.app().doc);
    EXPECT_EQ(second.name, "guide.pdf");
    EXPECT_TRUE(second.closingX);
    // These lines change nothing but a local struct. Copying and deleting both wait for
    // SetPdfLink, so a dialog that is cancelled has nothing to undo.
    second.pickedPath = o.picked("other.pdf", "second");
    second.name = "other.pdf";
    EXPECT_EQ(o.folderFiles(), QStringList{"guide.pdf"});
    // At OK the new file comes in and the old one goes.
    ASSERT_TRUE(SetPdfLink(o.app().doc, o.app().prompter, second));
    EXPECT_EQ(o.g().link.target, "other.pdf");
    EXPECT_EQ(o.folderFiles(), QStringList{"other.pdf"});

    // A different file of a name already there gets a free name; the same bytes are reused.
    LinkedObject p;
    // This file belongs to graphic 2 and has other contents than the pick of the same name, so it
    // may be neither overwritten nor deleted.
    p.write(p.inFolder("intro.pdf"), "theirs");
    p.page().graphic(2).link.type = LinkType(8);
    p.page().graphic(2).link.target = "intro.pdf";
    PdfFields mine{"intro.pdf", p.picked("intro.pdf", "mine")};
    ASSERT_TRUE(SetPdfLink(p.app().doc, p.app().prompter, mine));
    // The number goes before the ending, so the file keeps its type.
    EXPECT_EQ(p.g().link.target, "intro-1.pdf");
    EXPECT_EQ(p.read(p.inFolder("intro.pdf")), "theirs");
    EXPECT_EQ(p.read(p.inFolder("intro-1.pdf")), "mine");
    // Taking the link away by hand leaves intro-1.pdf on disk with no object naming it. The next
    // call compares contents, finds its own bytes there and uses that file again, so no
    // intro-2.pdf appears.
    p.g().link.type = LinkType(0);
    ASSERT_TRUE(SetPdfLink(p.app().doc, p.app().prompter, mine));
    EXPECT_EQ(p.g().link.target, "intro-1.pdf");
    EXPECT_EQ(p.folderFiles(), (QStringList{"intro-1.pdf", "intro.pdf"}));

    // An empty name gives an empty PDF link and leaves the page's PDF settings.
    EXPECT_TRUE(SetPdfLink(p.app().doc, p.app().prompter, PdfFields{"", "", true, true, true}));
    EXPECT_EQ(int(p.g().link.type), 8);
    EXPECT_EQ(p.g().link.target, "");
    // All three flags were passed as true, yet the page's setting is still 0: with an empty name
    // they are not applied.
    EXPECT_EQ(p.page().webPage.pdfVisible, 0);
    EXPECT_EQ(p.folderFiles(), (QStringList{"intro.pdf"}));  // the replaced file went

    // A missing pick fails without a change; an address other than http(s) is refused.
    LinkedObject q;
    q.t.prompter.expectAlert("Error copying PDF", "Error Alert");
    // The copy fails before the object is touched, so its kind is still 0 after the alert.
    EXPECT_FALSE(SetPdfLink(q.app().doc, q.app().prompter, PdfFields{"gone.pdf", q.t.root() + "/gone.pdf"}));
    EXPECT_EQ(int(q.g().link.type), 0);
    q.t.prompter.expectMessage(
        "Only web addresses that begin with http:// or https:// can be linked.\njavascript:alert(1)");
    // Without a picked path the name is what counts, and it goes through the same address check as
    // a web link. An http or https address is stored as it stands.
    EXPECT_FALSE(SetPdfLink(q.app().doc, q.app().prompter, PdfFields{"javascript:alert(1)"}));
    EXPECT_TRUE(SetPdfLink(q.app().doc, q.app().prompter, PdfFields{"https://example.com/a.pdf"}));
    EXPECT_EQ(q.g().link.target, "https://example.com/a.pdf");
    EXPECT_TRUE(q.t.prompter.allShown());
}

TEST(LinkTargets, AnAudioFileIsCopiedOnce)
{
    LinkedObject o;
    const QString source = o.picked("intro.mp3", "sound");
    // The two fields are the local file and the Internet address, in that order. A local file may
    // be a full path or a bare name in the page's folder.
    ASSERT_TRUE(SetAudioLink(o.app().doc, o.app().prompter, {source, ""}));
    EXPECT_EQ(int(o.g().link.type), 1);
    EXPECT_EQ(o.g().link.target, "intro.mp3");
    const AudioFields prefill = AudioPrefill(o.app().doc);
    EXPECT_EQ(prefill.localFile, "intro.mp3");
    EXPECT_EQ(prefill.internetAddress, "");
    // The pre-filled bare name, or the same file picked again, copies nothing more.
    ASSERT_TRUE(SetAudioLink(o.app().doc, o.app().prompter, prefill));
    // The picked file has the same bytes as the copy already in the folder, so that copy is used
    // again.
    ASSERT_TRUE(SetAudioLink(o.app().doc, o.app().prompter, {source, ""}));
    EXPECT_EQ(o.folderFiles(), QStringList{"intro.mp3"});
    // Another recording of the same name gets a free name.
    const QString other = o.t.root() + "/intro.mp3";
    o.write(other, "other sound");
    ASSERT_TRUE(SetAudioLink(o.app().doc, o.app().prompter, {other, ""}));
    // The old intro.mp3 is still there when the new name is chosen, hence "intro-1.mp3". It is
    // removed afterwards, which leaves one file in the folder.
    EXPECT_EQ(o.g().link.target, "intro-1.mp3");
    EXPECT_EQ(o.folderFiles(), QStringList{"intro-1.mp3"});

    // An address, when no file is given; both empty change nothing.
    ASSERT_TRUE(SetAudioLink(o.app().doc, o.app().prompter, {"", "https://example.com/a.mp3"}));
    EXPECT_EQ(o.g().link.target, "https://example.com/a.mp3");
    EXPECT_EQ(AudioPrefill(o.app().doc).internetAddress, "https://example.com/a.mp3");
    // Two empty fields succeed and keep the link, unlike the page and web address setters, where
    // an empty text removes it.
    ASSERT_TRUE(SetAudioLink(o.app().doc, o.app().prompter, {"", ""}));
    EXPECT_EQ(o.g().link.target, "https://example.com/a.mp3");
    o.t.prompter.expectMessage(
        "Only web addresses that begin with http:// or https:// can be linked.\nfile:///etc/passwd");
    EXPECT_FALSE(SetAudioLink(o.app().doc, o.app().prompter, {"", "file:///etc/passwd"}));
    o.t.prompter.expectAlert("Error copying audio file\nmissing.mp3", "Error Alert");
    // A bare name that is not in the page's folder is treated as a failed copy. Neither this
    // failure nor the refused address before it changes the link.
    EXPECT_FALSE(SetAudioLink(o.app().doc, o.app().prompter, {"missing.mp3", ""}));
    EXPECT_EQ(o.g().link.target, "https://example.com/a.mp3");
    EXPECT_TRUE(o.t.prompter.allShown());
}

TEST(LinkTargets, InsertedHtmlGetsAFreshFileEachTime)
{
    LinkedObject o;
    // Another object's file and a stray file may not be taken.
    o.page().graphic(2).link.type = LinkType(10);
    // The name is taken by graphic 2's link alone; no such file is written to the folder. A fresh
    // name must therefore be checked against the links on the page as well as the files on disk.
    o.page().graphic(2).link.target = "HTMLText5.txt";
    const QStringList lines{"<div>one</div>", "<p>two</p>"};
    ASSERT_TRUE(SetHtmlInsertLink(o.app().doc, o.app().prompter, lines));
    const QString first = o.g().link.target;
    EXPECT_EQ(int(o.g().link.type), 10);
    // The part between the front and the ending is left open, so the test doesn't depend on how
    // the name is picked.
    EXPECT_TRUE(first.startsWith("HTMLText") && first.endsWith(".txt")) << first.toStdString();
    EXPECT_NE(first, "HTMLText5.txt");
    EXPECT_EQ(HtmlInsertPrefill(o.app().doc), lines);
    ASSERT_TRUE(SetHtmlInsertLink(o.app().doc, o.app().prompter, {"<b>three</b>"}));
    // Saving again doesn't overwrite the file: the text goes into a new name and the former file
    // is deleted, so the folder still holds one.
    EXPECT_NE(o.g().link.target, first);
    EXPECT_EQ(o.folderFiles(), QStringList{o.g().link.target});
    EXPECT_EQ(HtmlInsertPrefill(o.app().doc), QStringList{"<b>three</b>"});
    // An empty memo removes the link and its file.
    ASSERT_TRUE(SetHtmlInsertLink(o.app().doc, o.app().prompter, {""}));
    // A list with one empty line counts as empty; the list itself need not have zero lines.
    EXPECT_EQ(int(o.g().link.type), 0);
    EXPECT_TRUE(o.folderFiles().isEmpty());
}

}  // namespace

namespace {

// Stands in for the real player: it makes no sound, notes what it was asked to play and keeps the
// failure callback, so a test can set off a failure whenever it likes.
class FakePreview : public AudioPreview
{
public:
    QStringList played;
    std::function<void()> failed;  // what the last play was told to call on a failure
    int stops = 0;
    void play(const QUrl& source, std::function<void()> onFailure) override
    {
        played << source.toString();
        failed = std::move(onFailure);
    }
    void stop() override { ++stops; }
};

TEST(LinkTargets, ThePreviewPlaysThePickedFileTheAddressOrThePagesOwnFile)
{
    LinkedObject o;
    FakePreview player;
    const QString picked = o.picked("song.mp3", "x");
    o.write(o.inFolder("own.wav"), "x");
    // The three calls show the order of choice. A picked file goes first, even when the address
    // field holds text too; then comes a web address; a bare name in the address field is looked
    // up in the page's folder.
    PreviewAudio(o.app().doc, o.app().prompter, player, picked, picked);
    PreviewAudio(o.app().doc, o.app().prompter, player, "", "https://example.com/a.mp3");
    PreviewAudio(o.app().doc, o.app().prompter, player, "", "own.wav");
    // Local files reach the player as file URLs and the web address as typed, so both sides are
    // compared as URL text.
    EXPECT_EQ(player.played, (QStringList{QUrl::fromLocalFile(picked).toString(), "https://example.com/a.mp3",
                                          QUrl::fromLocalFile(o.inFolder("own.wav")).toString()}));

    const char* const error =
        "An Error occurred in audio preview.  Please check for proper file specification";
    o.t.prompter.expectAlert("Unable to preview this type of audio file.  You may still use it in "
                             "Action Pages.", "Information");
    // The file exists, so it is refused for its ending alone, and "M4A" is recognised in capitals.
    // The alert is information, not an error, since the file can still be linked.
    PreviewAudio(o.app().doc, o.app().prompter, player, o.picked("voice.M4A", "x"), "");
    // These are a file that isn't there, a scheme with no web address behind it, and a path that
    // climbs out of the page's folder. The last one would reach no file even without that rule, as
    // own.wav lies inside the folder.
    for (const char* bad : {"missing.mp3", "HTTP:javascript:alert(1)", "../own.wav"}) {
        o.t.prompter.expectAlert(error, "Error Alert");
        PreviewAudio(o.app().doc, o.app().prompter, player, "", bad);
    }
    // A failure the player meets later is reported the same way.
    o.t.prompter.expectAlert(error, "Error Alert");
    // The refused calls never got as far as play, so this is still the callback from the third
    // play, own.wav.
    ASSERT_TRUE(player.failed);
    player.failed();
    // Still the three plays from the start: every refusal above was decided before the player was
    // asked.
    EXPECT_EQ(player.played.size(), 3);
    EXPECT_TRUE(o.t.prompter.allShown());
}

}  // namespace
