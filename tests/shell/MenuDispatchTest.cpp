#include "shell/MenuDispatch.h"
#include "shell/MenuGeometry.h"
#include "base/MenuHost.h"
#include "shell/MenuRoutes.h"
#include "shell/MenuTables.h"
#include "shell/MenuTestCases.h"
#include "base/Preferences.h"
#include "support/TestApp.h"
#include "page/PageDocument.h"

#include <QDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

namespace {

// A menu window that writes down what it was asked.
class RecordingHost : public MenuHost
{
public:
    QStringList calls;
    void showSecondMenu(const QString& section, int width) override
    {
        calls << QStringLiteral("second %1 %2").arg(section).arg(width);
    }
    void showThirdMenu(const QString& section, int width) override
    {
        calls << QStringLiteral("third %1 %2").arg(section).arg(width);
    }
    void hideMenuPanels() override { calls << QStringLiteral("hideMenus"); }
    void hideAllPanels() override { calls << QStringLiteral("hideAll"); }
    void closeMainWindow() override { calls << QStringLiteral("close"); }
};

// Visits every route with its name.
template <class F>
void forEachRoute(MenuRoutes& r, F&& f)
{
    f("DoNewMenuItem", r.DoNewMenuItem);
    f("DoAddMenuItem", r.DoAddMenuItem);
    f("DoEditMenuItem", r.DoEditMenuItem);
    f("DoLayerMenuItem", r.DoLayerMenuItem);
    f("DoLinkMenuItem", r.DoLinkMenuItem);
    f("DoActionMenuItem", r.DoActionMenuItem);
    f("DoFamilyTreeMenuItem", r.DoFamilyTreeMenuItem);
    f("DoInternetMenuItem", r.DoInternetMenuItem);
    f("DoTemplateMenuItem", r.DoTemplateMenuItem);
    f("DoHelpMenuItem", r.DoHelpMenuItem);
    f("DoCopyMediaGuideMenuItem", r.DoCopyMediaGuideMenuItem);
    f("SelectNewProjectSize", r.SelectNewProjectSize);
    f("SelectCardFold", r.SelectCardFold);
    f("NewHolderPage", r.NewHolderPage);
    f("SaveAsJPEG", r.SaveAsJPEG);
    f("SetRotationPreset", r.SetRotationPreset);
    f("SetCropAspect", r.SetCropAspect);
    f("FlipImage", r.FlipImage);
    f("AddHolderGuide", r.AddHolderGuide);
    f("ShowRectangularBevelMenu", r.ShowRectangularBevelMenu);
    f("ShowOvalBevelMenu", r.ShowOvalBevelMenu);
    f("MergeLayersCommand", r.MergeLayersCommand);
    f("ShowWatercolorMenu", r.ShowWatercolorMenu);
    f("ShowChalkSketchMenu", r.ShowChalkSketchMenu);
    f("ShowPencilSketchMenu", r.ShowPencilSketchMenu);
    f("StartColorImage", r.StartColorImage);
    f("ShowTexturizeMenu", r.ShowTexturizeMenu);
    f("SelectGuideLines", r.SelectGuideLines);
    f("SetSlideshowControlLink", r.SetSlideshowControlLink);
    f("ReorderLayer", r.ReorderLayer);
    f("SetPageCropAspect", r.SetPageCropAspect);
    f("SelectPageBorder", r.SelectPageBorder);
    f("AddMediaHolder", r.AddMediaHolder);
    f("SetCardPageSize", r.SetCardPageSize);
    f("SetNewPageOrientation", r.SetNewPageOrientation);
    f("SetUserGuideKind", r.SetUserGuideKind);
    f("SetBookHolderPageKind", r.SetBookHolderPageKind);
    f("SetStandardCropAspect", r.SetStandardCropAspect);
    f("SetStandardPageAspect", r.SetStandardPageAspect);
    f("BevelRectangular", r.BevelRectangular);
    f("BevelOval", r.BevelOval);
    f("ApplyWatercolor", r.ApplyWatercolor);
    f("ApplyChalkSketch", r.ApplyChalkSketch);
    f("ApplyPencilSketch", r.ApplyPencilSketch);
    f("PickAndApplyTexture", r.PickAndApplyTexture);
    f("SetTextureBlendMode", r.SetTextureBlendMode);
}

// Routes that record "Name:row", "Name" or "Name:number" instead of running.
MenuRoutes recordingRoutes(QStringList& log)
{
    MenuRoutes r;
    forEachRoute(r, [&log](const char* name, auto& route) {
        using Route = std::decay_t<decltype(route)>;
        const QString n = QString::fromLatin1(name);
        if constexpr (std::is_same_v<Route, MenuRoutes::RowHandler>)
            route = [&log, n](AppContext&, MenuHost&, const QString& row) { log << n + ':' + row; };
        else if constexpr (std::is_same_v<Route, MenuRoutes::Action>)
            route = [&log, n](AppContext&, MenuHost&) { log << n; };
        else if constexpr (std::is_same_v<Route, MenuRoutes::KindHandler>)
            route = [&log, n](AppContext&, MenuHost&, int k) { log << n + ':' + QString::number(k); };
        else
            route = [&log, n](AppContext&, int v) { log << n + ':' + QString::number(v); };
    });
    return r;
}

TEST(MenuRoutes, EveryDefaultRouteIsSet)
{
    MenuRoutes r = DefaultMenuRoutes();
    forEachRoute(r, [](const char* name, auto& route) { EXPECT_TRUE(bool(route)) << name; });
}

TEST(MenuDispatch, FirstLevelRowGoesToTheHandlerOfTheOpenMenu)
{
    struct Case { int topMenuIndex; const char* handler; };
    const Case cases[] = {
        {1, "DoNewMenuItem"},         {2, "DoAddMenuItem"},         {9, "DoEditMenuItem"},
        {10, "DoLayerMenuItem"},      {14, "DoLinkMenuItem"},       {11, "DoActionMenuItem"},
        {16, "DoFamilyTreeMenuItem"}, {12, "DoInternetMenuItem"},   {17, "DoTemplateMenuItem"},
        {13, "DoHelpMenuItem"},       {15, "DoCopyMediaGuideMenuItem"},
        {0, nullptr},                 {3, nullptr},
    };
    for (const Case& c : cases) {
        TestApp t;
        QStringList log;
        const MenuRoutes routes = recordingRoutes(log);
        RecordingHost host;
        t.app().menus.topMenuIndex = c.topMenuIndex;
        MainDropdownMenuItemClick(t.app(), host, routes, "  Media Holders");
        const QStringList want =
            c.handler ? QStringList{QString::fromLatin1(c.handler) + ":  Media Holders"}
                      : QStringList{};
        EXPECT_EQ(log, want) << c.topMenuIndex;
        EXPECT_EQ(t.app().menus.topMenuIndex, c.topMenuIndex);
    }
}

// The operation that a row of a second-level section reaches, as "Name:row", "Name" or
// "Name:kind"; empty for a row that reaches none.
QString secondLevelTarget(const QString& section, const QString& row)
{
    static const QHash<QString, QString> bySection = {
        {"Color Background", "SelectNewProjectSize"}, {"Greeting Card", "SelectCardFold"},
        {"Matched Object Page", "NewHolderPage"},     {"Save As JPEG", "SaveAsJPEG"},
        {"Set Rotation", "SetRotationPreset"},        {"Crop", "SetCropAspect"},
        {"Flip Image", "FlipImage"},                  {"Media Holder Guide", "AddHolderGuide"},
        {"MergePrev", "MergeLayersCommand"},          {"Guide Lines", "SelectGuideLines"},
        {"Slideshow Control", "SetSlideshowControlLink"}, {"Reorder Layer", "ReorderLayer"},
        {"Crop Full Page", "SetPageCropAspect"},      {"Border", "SelectPageBorder"},
    };
    static const QHash<QString, QString> byRow = {
        {"Rectangular", "ShowRectangularBevelMenu"}, {"Oval", "ShowOvalBevelMenu"},
        {"Watercolor", "ShowWatercolorMenu"},        {"Chalk Sketch", "ShowChalkSketchMenu"},
        {"Pencil Sketch", "ShowPencilSketchMenu"},   {"Color Image", "StartColorImage"},
        {"Texturize Image", "ShowTexturizeMenu"},
    };
    static const QHash<QString, int> holders = {
        {"Slideshow Holder", 1},  {"Photo Holder", 2},           {"Menu Photo Holder", 16},
        {"PDF Holder", 5},        {"Popup Text Holder", 3},      {"Horiz. Video Holder", 4},
        {"Vert. Video Holder", 4}, {"Embedded Page Holder", 12}, {"Graphic Message Holder", 6},
        {"Book Holder", 7},
    };
    if (bySection.contains(section))
        return bySection[section] + ':' + row;
    if (section == "Bevel Image" || section == "Artistic")
        return byRow.value(row);
    if (section == "Media Holders")
        return "AddMediaHolder:" + QString::number(holders.value(row));
    return {};
}

TEST(MenuDispatch, EverySecondLevelRowReachesTheOperationOfItsSection)
{
    QStringList table;
    BuildSecondDropdownItems(table);
    int rows = 0;
    for (const MenuSection& section : MenuSections(table)) {
        for (const QString& row : section.lines) {
            TestApp t;
            QStringList log;
            const MenuRoutes routes = recordingRoutes(log);
            RecordingHost host;
            t.app().menus.sendingDropdownText = section.name;
            SecondDropdownMenuItemClick(t.app(), host, routes, row);
            const QString want = secondLevelTarget(section.name, row);
            EXPECT_EQ(log, want.isEmpty() ? QStringList{} : QStringList{want})
                << section.name.toStdString() << " / " << row.toStdString();
            EXPECT_TRUE(host.calls.isEmpty());
            ++rows;
        }
    }
    EXPECT_EQ(rows, 123 - 18);  // every item line of the table
}

TEST(MenuDispatch, HolderRowsNeedTheirExactTextWhateverTheSection)
{
    struct Case { const char* section; const char* row; const char* want; int video; };
    const Case cases[] = {
        {"Media Holders", "Vert. Video Holder", "AddMediaHolder:4", 1},
        {"Media Holders", "Horiz. Video Holder", "AddMediaHolder:4", 0},
        // The holder rows of other sections carry two blanks and reach only their section.
        {"Media Holder Guide", "  Book Holder", "AddHolderGuide:  Book Holder", 7},
        {"Matched Object Page", "  Photo Holder", "NewHolderPage:  Photo Holder", 7},
        // A holder row is tested whatever section is on show.
        {"Border", "Book Holder", "SelectPageBorder:Book Holder|AddMediaHolder:7", 7},
        {"Media Holders", "Media Holders", "", 7},
    };
    for (const Case& c : cases) {
        TestApp t;
        QStringList log;
        MenuRoutes routes = recordingRoutes(log);
        int videoAtCall = -1;
        routes.AddMediaHolder = [&](AppContext& a, MenuHost&, int kind) {
            log << "AddMediaHolder:" + QString::number(kind);
            videoAtCall = a.menus.videoOrientation;
        };
        RecordingHost host;
        t.app().menus.videoOrientation = 7;  // untouched unless a video row sets it
        t.app().menus.sendingDropdownText = c.section;
        SecondDropdownMenuItemClick(t.app(), host, routes, c.row);
        EXPECT_EQ(log.join('|'), QString::fromLatin1(c.want)) << c.row;
        EXPECT_EQ(t.app().menus.videoOrientation, c.video) << c.row;
        if (log.join('|').endsWith("AddMediaHolder:4")) {
            EXPECT_EQ(videoAtCall, c.video) << "set before the holder is added";
        }
    }
}

TEST(MenuDispatch, MediaHolderGuideCommitsTheSelectionFirst)
{
    for (int selected : {0, 3}) {
        TestApp t;
        QStringList log;
        const MenuRoutes routes = recordingRoutes(log);
        RecordingHost host;
        t.app().services.registerSelectedGraphic = [&log](AppContext&) { log << "commit"; };
        t.app().page.currentGraphic = selected;
        t.app().menus.sendingDropdownText = "Media Holder Guide";
        SecondDropdownMenuItemClick(t.app(), host, routes, "Match to...");
        const QStringList want = selected ? QStringList{"commit", "AddHolderGuide:Match to..."}
                                          : QStringList{"AddHolderGuide:Match to..."};
        EXPECT_EQ(log, want);
    }
}

// The dispatch name under which each third-level section is opened.
QString dispatchNameOf(const QString& section)
{
    for (const Opening& o : kThirdLevelOpenings)
        if (QLatin1String(o.section) == '[' + section + ']')
            return o.dispatchName ? QString::fromLatin1(o.dispatchName) : section;
    return section;
}

QString thirdLevelTarget(const QString& name, const QString& row)
{
    static const QHash<QString, QString> byName = {
        {"Card Size", "SetCardPageSize"},           {"Orientation", "SetNewPageOrientation"},
        {"User Selected Guide", "SetUserGuideKind"}, {"Book Holder Page", "SetBookHolderPageKind"},
        {"Standard Aspects", "SetStandardCropAspect"},
        {"Standard BG Aspects", "SetStandardPageAspect"},
        {"Rectangular", "BevelRectangular"},        {"Oval", "BevelOval"},
    };
    static const QHash<QString, QString> effects = {
        {"Watercolor", "ApplyWatercolor"}, {"Chalk Sketch", "ApplyChalkSketch"},
        {"Pencil Sketch", "ApplyPencilSketch"}};
    if (byName.contains(name))
        return byName[name] + ':' + row;
    if (name == "Book Page Guide")
        return row == "Standard Book" ? "AddMediaHolder:8" : "AddMediaHolder:9";
    if (effects.contains(name))
        return effects[name] + ':' + QString::number(ArtisticVariant(name, row));
    if (name == "Texturize Image") {
        if (row == "Get Texture")
            return "PickAndApplyTexture";
        const int mode = BlendModeOfRow(row);
        return mode ? "SetTextureBlendMode:" + QString::number(mode) : QString();
    }
    return {};
}

TEST(MenuDispatch, EveryThirdLevelRowReachesTheOperationOfItsDispatchName)
{
    QStringList table;
    BuildThirdDropdownItems(table);
    for (const MenuSection& section : MenuSections(table)) {
        const QString name = dispatchNameOf(section.name);
        for (const QString& row : section.lines) {
            TestApp t;
            QStringList log;
            const MenuRoutes routes = recordingRoutes(log);
            RecordingHost host;
            t.app().menus.secondSendingDropdownText = name;
            ThirdDropdownMenuItemClick(t.app(), host, routes, row);
            const QString want = thirdLevelTarget(name, row);
            EXPECT_EQ(log, want.isEmpty() ? QStringList{} : QStringList{want})
                << name.toStdString() << " / " << row.toStdString();
        }
    }
    // Variants follow the rows' order; the blend rows are found by their word.
    EXPECT_EQ(ArtisticVariant("Chalk Sketch", "Color Pastel - Light"), 3);
    EXPECT_EQ(ArtisticVariant("Watercolor", "Light Color"), 0);
    EXPECT_EQ(BlendModeOfRow("     Bold"), 4);
    EXPECT_EQ(BlendModeOfRow("** Set Blend Mode **"), 0);
    // [Book Holder] is opened as "Book Holder Page"; under its own name it reaches nothing.
    EXPECT_EQ(dispatchNameOf("Book Holder"), "Book Holder Page");
    EXPECT_EQ(thirdLevelTarget("Book Holder", "Standard Book"), QString());
}

TEST(MenuDispatch, ArtisticEffectRunsUnderTheBusyPanelEvenWhenItFails)
{
    for (const bool fail : {false, true}) {
        TestApp t;
        QStringList log;
        MenuRoutes routes = recordingRoutes(log);
        routes.ApplyPencilSketch = [&](AppContext&, int variant) {
            log << "busy " + t.prompter.busyText + (t.prompter.busyShown ? " shown" : " hidden");
            log << "ApplyPencilSketch:" + QString::number(variant);
            if (fail)
                throw std::runtime_error("effect failed");
        };
        RecordingHost host;
        t.app().menus.secondSendingDropdownText = "Pencil Sketch";
        if (fail) {
            EXPECT_THROW(ThirdDropdownMenuItemClick(t.app(), host, routes, "Heavy Gray"),
                         std::runtime_error);
        } else {
            ThirdDropdownMenuItemClick(t.app(), host, routes, "Heavy Gray");
        }
        EXPECT_EQ(host.calls, QStringList{"hideAll"});
        EXPECT_EQ(log, QStringList({"busy Computing shown", "ApplyPencilSketch:4"}));
        EXPECT_FALSE(t.prompter.busyShown);
    }
}

// The state in which every opener's own check lets it open.
void allowOpening(TestApp& t)
{
    QDir().mkpath(t.app().paths.programDataDir);
    ASSERT_TRUE(SaveBookHolderRatio(t.app(), 1.5f));
    t.app().page.currentGraphic = 1;
    t.app().page.graphicCount = 1;
    t.app().page.pageWidth = 1000;
    t.app().page.pageHeight = 800;
    t.app().services.registerSelectedGraphic = [](AppContext&) {};
}

TEST(MenuDispatch, DefaultHandlersOpenTheLowerLevelOfTheirRow)
{
    for (const Opening& o : kSecondLevelOpenings) {
        TestApp t;
        allowOpening(t);
        RecordingHost host;
        const MenuRoutes routes = DefaultMenuRoutes();
        // The first-level menu whose section holds the row.
        t.app().menus.topMenuIndex = ToolbarMenuForSection(o.parentSection)->topMenuIndex;
        MainDropdownMenuItemClick(t.app(), host, routes, o.row);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("second %1 %2").arg(o.section).arg(o.listWidth)})
            << o.row;
        EXPECT_EQ('[' + t.app().menus.sendingDropdownText + ']', QLatin1String(o.section));
    }
    for (const Opening& o : kThirdLevelOpenings) {
        if (!o.builtYet)
            continue;
        TestApp t;
        allowOpening(t);
        RecordingHost host;
        const QString parent = QString::fromLatin1(o.parentSection).mid(1).chopped(1);
        t.app().menus.sendingDropdownText = parent;
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), o.row);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("third %1 %2").arg(o.section).arg(o.listWidth)})
            << o.row;
        const QString name = o.dispatchName ? QString::fromLatin1(o.dispatchName)
                                            : QString::fromLatin1(o.section).mid(1).chopped(1);
        EXPECT_EQ(t.app().menus.secondSendingDropdownText, name);
    }
}

TEST(MenuDispatch, EveryFixedPageSizeAsksForAnOrientation)
{
    QStringList table;
    BuildSecondDropdownItems(table);
    const QStringList free = {"12X12 Square", "-- KFT Action Pages --", "  Vertical Phone Page",
                              "  Vertical Pad Page", "  Desktop/Pad Page", "  Square Page",
                              QString(23, '-'), "Facebook Panorama", "Same as previous",
                              "Custom Size"};
    for (const QString& row : MenuSectionLines(table, "[Color Background]")) {
        TestApp t;
        RecordingHost host;
        t.app().menus.sendingDropdownText = "Color Background";
        SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), row);
        const QStringList want =
            free.contains(row) ? QStringList{} : QStringList{"third [Orientation] 82"};
        EXPECT_EQ(host.calls, want) << row.toStdString();
    }
}

TEST(MenuDispatch, OpenersRefuseOrWarnAsTheirChecksSay)
{
    struct Case {
        const char* name;
        int topMenuIndex;
        const char* row;
        bool selected, pageOpen, changed;
        const char* alert;    // ShowAlert text, if any
        const char* title;
        const char* message;  // plain message box, if any
        const char* question; // warning question, if any, answered No
        QStringList calls;
    };
    const char* noSel = "No object has been selected for this operation";
    const Case cases[] = {
        {"rotation without selection still opens", 9, "Set Rotation", false, true, false, noSel,
         "Error Alert", nullptr, nullptr, {"second [Set Rotation] 120"}},
        {"artistic without selection still opens", 9, "Artistic", false, true, false, noSel,
         "Error Alert", nullptr, nullptr, {"second [Artistic] 112"}},
        {"reorder needs a selection", 10, "Reorder Layer", false, true, false,
         "No Object is selected for this operation", "Error Alert", nullptr, nullptr, {}},
        {"slideshow control needs a selection", 14, "Slideshow Control", false, true, false,
         nullptr, nullptr, "No object is selected for control.", nullptr, {}},
        {"page crop needs a page", 11, "Crop Full Page", false, false, false, "No active page",
         "Error Alert", nullptr, nullptr, {"hideMenus"}},
        {"JPEG export needs a page", 1, "Save Layout As a JPEG", false, false, false, nullptr,
         nullptr, nullptr, nullptr, {"hideMenus"}},
        {"new page keeps unsaved changes on No", 1, "   Greeting Card", false, true, true,
         nullptr, nullptr, nullptr,
         "There are changes to the current page that have not been saved.  Start a new page "
         "anyway?",
         {}},
        {"quit keeps unsaved changes on No", 1, "Quit", false, true, true, nullptr, nullptr,
         nullptr,
         "There are changes to the current image that have not been saved.  Close anyway?", {}},
        {"quit without changes closes", 1, "Quit", false, true, false, nullptr, nullptr, nullptr,
         nullptr, {"close"}},
        {"a row without the blanks is no command", 2, "Media Holders", false, true, false,
         nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        RecordingHost host;
        t.app().page.currentGraphic = c.selected ? 1 : 0;
        t.app().page.graphicCount = 2;
        t.app().page.pageWidth = c.pageOpen ? 1000 : 0;
        t.app().page.pageHeight = c.pageOpen ? 800 : 0;
        t.app().page.pageChanged = c.changed;
        t.app().menus.topMenuIndex = c.topMenuIndex;
        if (c.alert)
            t.prompter.expectAlert(c.alert, c.title);
        if (c.message)
            t.prompter.expectMessage(c.message);
        if (c.question)
            t.prompter.expectWarningYesNo(c.question, false);
        MainDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), c.row);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(t.prompter.allShown());
    }
}

TEST(MenuDispatch, BookHolderPageNeedsAKeptBookRatio)
{
    TestApp t;
    QDir().mkpath(t.app().paths.programDataDir);
    RecordingHost host;
    t.app().menus.sendingDropdownText = "Matched Object Page";
    t.prompter.expectAlert(
        "There is currently no book ratio available to create new project.  First either add a "
        "book holder to this project or open a past project that contains a book holder.",
        "Information");
    SecondDropdownMenuItemClick(t.app(), host, DefaultMenuRoutes(), "  Book Holder");
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(t.prompter.allShown());
}

}  // namespace
