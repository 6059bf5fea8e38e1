// The popup text of an object: a "text<n>.txt" file of the working folder that the object
// names as its popup text link or as its popup photo's caption text.
#include "WebLinkFixture.h"
#include "page/PageDocument.h"

using namespace kv::page;
using namespace kv::web;

namespace {

using PopupText = WebLinkTest;

PopupTextFields textOf(QStringList lines)
{
    // The settings keep the defaults of PopupTextFields unless the caller changes them.
    PopupTextFields f;
    f.lines = std::move(lines);
    return f;
}

TEST_F(PopupText, SavingAgainWritesANewFileAndRemovesTheOld)
{
    // Number 5 is free, so the text goes to text5.txt, each line ended by a newline and leading
    // blanks kept.
    ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 2, false, textOf({"Hello", "  there"}), draws({5})));
    EXPECT_EQ(g(2).link.type, LinkType::PopupText);
    EXPECT_EQ(g(2).link.target, "text5.txt");
    EXPECT_EQ(get("text5.txt"), "Hello\n  there\n");

    // 5 is drawn again while the object still names it: drawn once more.
    ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 2, false, textOf({"Changed"}), draws({5, 8})));
    EXPECT_EQ(g(2).link.target, "text8.txt");
    EXPECT_EQ(get("text8.txt"), "Changed\n");
    EXPECT_FALSE(exists("text5.txt"));
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(PopupText, ANewNameIsFreeOfFilesAndOfEveryRecord)
{
    // The first three draws are refused for different reasons: 1 is a file on disk, 2 is a caption
    // name without a file, and 3 is named by entry 0 of the page. The fourth draw, 4, is taken.
    put("text1.txt", "someone else's");
    g(1).link.popupText = "text2.txt";         // named, its file gone
    app.page.graphic(0).link.target = "text3.txt";  // the link clipboard
    ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 3, false, textOf({"x"}), draws({1, 2, 3, 4})));
    EXPECT_EQ(g(3).link.target, "text4.txt");
    EXPECT_EQ(get("text1.txt"), "someone else's");
    // 10005 wraps to 5, which is free; text4.txt was taken by the save above.
    EXPECT_EQ(FreePopupTextName(app.doc, draws({10005})), "text5.txt") << "drawn numbers wrap to 0..9999";
}

TEST_F(PopupText, AnEmptyTextRemovesTheLinkAndItsFileUnlessAnotherRecordNamesIt)
{
    struct Case { const char* name; bool filePresent; bool sharedByLink; bool sharedByCaption; };
    const Case cases[] = {
        {"file_present", true, false, false},
        {"file_missing", false, false, false},
        {"shared_by_a_link", true, true, false},
        {"shared_by_a_caption", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one page and folder, so the objects and the file are reset first, or a
        // link from the row before would still count as naming the file.
        for (int i = 1; i <= 3; ++i)
            InitGraphic(g(i));
        QFile::remove(work("text7.txt"));
        if (c.filePresent)
            put("text7.txt", "old");
        g(1).link.type = LinkType::PopupText;
        g(1).link.target = "text7.txt";
        g(1).link.textShowOnOpen = 1;
        if (c.sharedByLink) {
            g(2).link.type = LinkType::PopupText;
            g(2).link.target = "text7.txt";
        }
        if (c.sharedByCaption)
            g(3).link.popupText = "text7.txt";
        app.page.webPage.popupTextBold = 1;

        PopupTextFields empty;  // no lines, every setting different from the page's
        ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 1, false, empty, draws({})));
        EXPECT_EQ(g(1).link.type, LinkType::None);
        EXPECT_EQ(g(1).link.target, "");
        EXPECT_EQ(g(1).link.textShowOnOpen, 0);
        // The file outlives the call just when it was there before and object 2's link or object
        // 3's caption still names it; clearing object 1 must not break theirs.
        EXPECT_EQ(exists("text7.txt"), c.filePresent && (c.sharedByLink || c.sharedByCaption));
        EXPECT_EQ(app.page.webPage.popupTextBold, 1) << "no setting changes";
    }
}

TEST_F(PopupText, ACaptionTextLeavesTheObjectsLinkAlone)
{
    g(2).link.type = LinkType::PopupPhoto;
    g(2).link.target = "photo.png";
    put("photo.png", "picture");
    put("text3.txt", "old caption");
    g(2).link.popupText = "text3.txt";

    // With true as the fourth argument the file name is kept in link.popupText, and the link's
    // type and target stay as they are. The replaced text3.txt is deleted, just as a replaced link
    // text is.
    ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 2, true, textOf({"A caption"}), draws({9})));
    EXPECT_EQ(g(2).link.type, LinkType::PopupPhoto);
    EXPECT_EQ(g(2).link.target, "photo.png");
    EXPECT_EQ(g(2).link.popupText, "text9.txt");
    EXPECT_EQ(get("text9.txt"), "A caption\n");
    EXPECT_FALSE(exists("text3.txt"));

    // Emptying the caption clears its name and deletes its file, while the photo the link shows
    // must survive.
    ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 2, true, PopupTextFields{}, draws({})));
    EXPECT_EQ(g(2).link.popupText, "");
    EXPECT_FALSE(exists("text9.txt"));
    EXPECT_EQ(g(2).link.type, LinkType::PopupPhoto);
    EXPECT_TRUE(exists("photo.png"));
}

TEST_F(PopupText, TheInitialTextIsOneObjectsAndTheSettingsArePageWide)
{
    // Object 1 holds the mark before the save, so it has to lose it when object 3 becomes the
    // initial text.
    g(1).link.textShowOnOpen = 1;
    PopupTextFields f = textOf({"x"});
    f.makeInitialText = true;
    f.script1 = true;
    f.script2 = true;
    f.sizeX = "";
    f.colorID = 3;
    f.bold = true;
    f.transparent = false;
    f.visibleOnOpening = false;
    f.closingX = true;
    f.border = true;
    f.fixedPosition = true;
    ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 3, false, f, draws({1})));
    EXPECT_EQ(g(1).link.textShowOnOpen, 0);
    EXPECT_EQ(g(3).link.textShowOnOpen, 1);
    // A reference to the page's live settings, so the check after the second save reads the new
    // value through it too.
    const PageWebSettings& w = app.page.webPage;
    EXPECT_EQ(w.popupTextScript, 2) << "Script # 2 wins";
    EXPECT_EQ(w.popupTextSizeMultiplier, "1") << "an empty size stores 1";
    EXPECT_EQ(w.popupTextDefaultColorID, 3);
    EXPECT_EQ(std::tuple(w.popupTextBold, w.popupTextTransparent, w.popupTextVisible,
                         w.popupTextClosingX, w.popupTextBorder, w.popupTextFixedPosition),
              std::tuple(1, 0, 0, 1, 1, 1));

    // Saving object 3 again without the mark clears its flag. The size is stored as typed, comma
    // and all, and not turned into a number here.
    f.makeInitialText = false;
    f.sizeX = "1,5";
    ASSERT_TRUE(ApplyPopupText(app.doc, app.prompter, 3, false, f, draws({2})));
    EXPECT_EQ(g(3).link.textShowOnOpen, 0);
    EXPECT_EQ(w.popupTextSizeMultiplier, "1,5");
}

TEST_F(PopupText, ATextThatCannotBeWrittenChangesNothing)
{
    put("text4.txt", "kept");
    g(1).link.type = LinkType::PopupText;
    g(1).link.target = "text4.txt";
    // A folder where the new file would go stands in its way.
    app.paths.tempFilesDir = t.root() + "/not-a-folder/";
    app.doc.folder = kv::page::WorkingFolder(app.paths.tempFilesDir);
    // The blocker is a plain file, so text6.txt beneath it cannot be opened and the save fails.
    QFile blocker(t.root() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.prompter.expectAlert("The popup text could not be saved.\n" + t.root() +
                           "/not-a-folder/text6.txt");
    EXPECT_FALSE(ApplyPopupText(app.doc, app.prompter, 1, false, textOf({"new"}), draws({6})));
    // The new text must be on disk before the link moves, or the object would name a file that
    // does not exist.
    EXPECT_EQ(g(1).link.target, "text4.txt");
    EXPECT_TRUE(t.prompter.allShown());
}

TEST_F(PopupText, ThePreFillReadsTheObjectsTextAndThePageSettings)
{
    // Both files give the same first word: C3 A9 is its last letter in UTF-8, while a lone E9 is
    // not valid UTF-8 and is read as Latin-1. The CR before the newline is dropped, and the final
    // newline adds no empty line.
    put("text2.txt", "caf\xC3\xA9\r\nline two\n");
    put("text3.txt", "caf\xE9\n");  // a Latin-1 ("ANSI") text
    g(1).link.type = LinkType::PopupText;
    g(1).link.target = "text2.txt";
    g(1).link.textShowOnOpen = 1;
    g(2).link.popupText = "text3.txt";
    app.page.webPage.popupTextScript = 1;
    app.page.webPage.popupTextDefaultColorID = 9;  // none of the five: black

    const PopupTextFields link = PopupTextFieldsOf(app.doc, 1, false);
    EXPECT_EQ(link.lines, QStringList({QString::fromUtf8("caf\xC3\xA9"), "line two"}));
    EXPECT_TRUE(link.makeInitialText);
    EXPECT_TRUE(link.script1);
    EXPECT_EQ(link.colorID, 0);
    EXPECT_EQ(PopupTextFieldsOf(app.doc, 2, true).lines, QStringList({QString::fromUtf8("caf\xC3\xA9")}));
    EXPECT_TRUE(PopupTextFieldsOf(app.doc, 2, false).lines.isEmpty()) << "no popup text link";
    g(3).link.type = LinkType::PopupText;
    g(3).link.target = "../text2.txt";
    EXPECT_TRUE(PopupTextFieldsOf(app.doc, 3, false).lines.isEmpty()) << "only the working folder";
}

}  // namespace
