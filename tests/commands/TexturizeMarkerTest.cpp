/*
 * Follows the blend mode arrow through the real menu route instead of calling the marker directly.
 * A page with one selected picture is set up, a texture is chosen with "Get Texture", and then
 * "Bold" is run. The third-level table held by the application must afterwards show the arrow on
 * "Bold".
 */
#include "base/MenuHost.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/WorkingFolder.h"
#include "commands/CommandTable.h"
#include "pixels/JpegFiles.h"
#include "support/TestApp.h"
#include "support/RecordingMenuHost.h"

#include <gtest/gtest.h>

using namespace kv::pixels;
using namespace kv::base;
using namespace kv::page;
using namespace kv::commands;

namespace {

using QuietHost = RecordingMenuHost;

TEST(TexturizeRoute, TheArrowFollowsTheChosenBlendMode)
{
    TestApp t;
    AppContext& app = t.app();
    app.page.pageWidth = 400;
    app.page.pageHeight = 300;
    const WorkingFolder folder = app.doc.folder;
    ASSERT_TRUE(folder.ensureExists());
    PageObject object;
    object.graphic.typeID = ObjectKind::Picture;
    object.graphic.visible = 1;
    object.graphic.pictureSlot = 1;
    object.graphic.savedImageID = 1;
    object.graphic.geometry.corners.x2 = 0.5;
    object.graphic.geometry.corners.y2 = 0.5;
    object.picture = Bitmap(8, 8, 0xFF808080);
    app.page.currentGraphic = app.page.appendObject(object);
    // The picture is put both on the object and into the working folder under slot 1, so memory
    // and disk agree before the texture is applied.
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(object.picture, *folder.filePath(ImgJpgFileName(1))));
    const QString texture = t.root() + "/grain.png";
    ASSERT_TRUE(kv::pixels::SaveBitmapFile(Bitmap(2, 2, 0xFF404040), texture));

    app.menus.ThirdDropdownItems = {"[Texturize Image],7", "Get Texture", QString(20, '-'),
                                    "** Set Blend Mode **", "   -->Normal", "      Light",
                                    "      Dark", "      Bold", "[End]"};
    QuietHost host;
    t.prompter.expectOpenFile(texture);
    ASSERT_TRUE(RunMenuRow(app, host, "Texturize Image", "Get Texture"));
    ASSERT_TRUE(RunMenuRow(app, host, "Texturize Image", "      Bold"));
    // Index 0 is the header and 1 to 3 are "Get Texture", the dashes and the title, so the four
    // mode rows start at index 4.
    EXPECT_EQ(app.menus.ThirdDropdownItems.mid(4, 4),
              QStringList({"     Normal", "     Light", "     Dark", "  -->Bold"}));
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
