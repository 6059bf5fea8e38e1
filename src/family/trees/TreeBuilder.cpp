/*
 * Builds a family tree on the current page: a picture of boxes and connector lines drawn in page
 * pixels, a text object over each box, a title, and optionally a menu or buttons and the popup
 * holders. A public builder fills a TreeSpec whose layout callback yields slots and persons;
 * buildTree() calls it, checks the limits, removes the previous tree and only then adds objects.
 * Slot corners are kept as page fractions in the family data's treeBoxRects, and text objects take
 * their place from there, so a slot must be set before its text object is added. Placement of the
 * other objects works in view pixels, and a shared list of taken rectangles keeps them apart.
 */
#include "family/trees/TreeBuilder.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "family/AncestorList.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/PersonNames.h"
#include "family/TreeDrawing.h"
#include "family/trees/BuildGuards.h"
#include "family/trees/TreeLayouts.h"
#include "family/trees/TreeTextFit.h"
#include "page/Holders.h"
#include "page/LayerStrip.h"
#include "page/NewObjectFields.h"
#include "page/ObjectCommands.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "page/WorkingFolder.h"
#include "pixels/Canvas.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "platform/ProductPaths.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

using namespace kv::base;
using namespace kv::page;
using namespace kv::pixels;
using namespace kv::web;
using namespace kv::platform;

namespace kv::family {

namespace {

// What a layout gives the skeleton: the slots in pixels with the person of each, the
// connectors, and a caption written into the picture.
struct DrawnTree
{
    std::vector<QRectF> slots;  // slot t is slots[t - 1]
    QStringList persons;        // persons[t - 1] is the stored name in slot t
    // Runs parallel to persons: true labels the slot through PersonLabel() with the current year,
    // false shows the flipped name alone. populateTree() indexes both lists with the same t, so
    // they must be equally long.
    std::vector<bool> withYears;
    std::vector<QLineF> lines;
    // When given, the order in which boxes and lines are drawn; otherwise the boxes from
    // the last slot to the first, then the lines.
    std::vector<TreeDrawStep> steps;
    int lineThickness = kTreeLineThickness;
    // In page pixels. It counts only when captionText is not empty; that test also decides whether
    // the build's result reports it.
    QRectF caption;
    QString captionText;
};

// What sets one kind of tree apart from another for buildTree(). The layout callback runs inside
// that call with the page size in pixels, so whatever it captures by reference has to live until
// buildTree() returns.
struct TreeSpec
{
    TreeKind kind = TreeKind::SideToSide;
    QString suffix;
    // Fractions of the page's width and height. This is the wanted place; ClearTitlePlace() may
    // give another one when person boxes reach into it.
    PageCorners title;
    QString titleText;
    std::function<DrawnTree(int W, int H)> layout;
};

QSizeF viewSize(const PageDocument& doc)
{
    return PageImageSize(doc.view, doc.page);
}

// Judges by the kind alone. Callers to whom the page's shape matters as well compare its width and
// height themselves.
bool isTallKind(TreeKind kind)
{
    return kind == TreeKind::Vertical || kind == TreeKind::NarrowSideToSide;
}

// Stores corners given as fractions of the page. The slot number is used directly as the index:
// entry 0 is the title and persons start at 1, so t must lie within the arrays.
void setSlot(FamilyData& family, int t, const PageCorners& c)
{
    auto& r = family.treeBoxRects;
    r.X1[size_t(t)] = float(c.x1);
    r.Y1[size_t(t)] = float(c.y1);
    r.X2[size_t(t)] = float(c.x2);
    r.Y2[size_t(t)] = float(c.y2);
}

// Places object i at `rect` (page-view pixels) and commits nothing: the builders' objects
// are not selected.
void placeInView(PageDocument& doc, int i, const QRectF& rect)
{
    SetObjectCorners(doc.view, doc.page, i, rect);
}

// Adds the text object of one slot at the corners held in treeBoxRects and returns its object
// index, or 0 when none was added. The text size depends on family.treeKind, so both the kind and
// the slot have to be set before the call.
int addTreeTextBox(AppContext& app, int slot, const QString& text)
{
    FamilyData& family = app.family;
    const auto& r = family.treeBoxRects;
    // ClearTreeState() leaves the right edges at 0, so an edge that is not positive means an empty
    // slot. Written as a negation, the test turns NaN away too.
    if (!(r.X2[size_t(slot)] > 0))
        return 0;
    // A new object is loaded from a picture even though this one will show text. If the resource
    // file cannot be read, a plain grey square serves instead, so the tree does not depend on that
    // file.
    Bitmap thumbnail = ReadPictureFile(app.paths.resourcesDir + QStringLiteral("TextThumbnail.jpg"));
    if (thumbnail.isEmpty())
        thumbnail = Bitmap(kThumbnailSide, kThumbnailSide, 0xFFD3D3D3);
    const int index = LoadSubImage(app.doc, app.prompter, thumbnail);
    if (index == 0)
        return 0;
    const QSizeF view = viewSize(app.doc);
    // The zoom factor is a divisor below, so 0 or a negative value counts as 1.
    const double zoom = app.view.zoomFactor > 0 ? app.view.zoomFactor : 1.0;
    TCollageGraphic& g = app.page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::TextBox);
    g.isLinkTag = false;
    g.disabled = false;
    g.visible = true;
    g.textStyle.fontFamily = QStringLiteral("Arial");
    // The size the tree kind gives its slot, smaller where the text would not fit its box
    // (measured in page pixels, as the page is drawn).
    const float size = TreeTextSize(family.treeKind, slot, view.height(), app.page.treeTemplate.autoTreeType);
    // Page pixels per unzoomed view pixel. With a page 3000 wide, a view 1500 wide and a zoom of
    // 2, the unzoomed view is 750 wide and toPage is 4; a text size of 12 is then fitted as 48
    // page pixels.
    const double toPage = app.page.pageWidth / (view.width() / zoom);
    const QSizeF box((r.X2[size_t(slot)] - r.X1[size_t(slot)]) * app.page.pageWidth,
                     (r.Y2[size_t(slot)] - r.Y1[size_t(slot)]) * app.page.pageHeight);
    // A view without width makes the ratio infinite or NaN. The text is then taken as it is, and
    // the pixel size 0 tells the next step that nothing was fitted.
    const FittedTreeText fitted =
        std::isfinite(toPage) && toPage > 0 ? FitTreeText(text, box, size * toPage) : FittedTreeText{text, 0};
    g.text = fitted.text;
    // When fitting left the size alone, the original value is kept instead of one that has been
    // multiplied and divided. Otherwise the page pixels are converted back: 48 reduced to 36 with
    // toPage 4 gives 9.
    g.textStyle.fontSize = fitted.pixelSize == size * toPage || fitted.pixelSize == 0
                               ? size
                               : float(fitted.pixelSize / toPage);
    g.textStyle.justify = 0;
    g.textStyle.color = 0xFF000000;
    g.textStyle.outline = 0;
    g.textStyle.outlineColor = 0xFF000000;
    // Records the unzoomed view for which the font size above was worked out, together with the
    // zoom at that time.
    g.geometry.initialScreenW = float(view.width() / zoom);
    g.geometry.initialScreenH = float(view.height() / zoom);
    g.geometry.initialZoomFactor = float(zoom);
    g.geometry.corners = RoundedCorners(r.X1[size_t(slot)], r.Y1[size_t(slot)], r.X2[size_t(slot)],
                               r.Y2[size_t(slot)]);
    g.geometry.rotation = 0.0f;
    g.opacity = 1.0f;
    g.dropShadow = ObjectShadow{0, 50, 45};
    g.isTextured = false;
    g.textureStr.clear();
    g.threeD.depth = 0;
    g.threeD.type = 2;
    g.threeD.color = 0xFF808080;
    g.isMask = g.isGrid = g.isFrame = g.isLine = false;
    // Marks the object as part of the tree. countTreeObjects() and RemoveTreeObjects() recognise
    // it by this value, so an object without it would outlive the tree.
    g.stackOrder = kTreeStackOrder;
    app.view.shadowControls = {};
    app.page.object(index).graphicChanged = true;
    return index;
}

// A factory picture of the program data folder as a new tree object; 0 (after saying so)
// when it cannot be read.
int addFactoryPicture(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, const QString& fileName)
{
    const QString path = paths.programDataDir + fileName;
    const Bitmap picture = ReadPictureFile(path);
    if (picture.isEmpty()) {
        ShowImageLoadFailed(prompter, path);
        return 0;
    }
    const int index = LoadSubImage(doc, prompter, picture);
    if (index == 0)
        return 0;
    TCollageGraphic& g = doc.page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::Picture);
    g.isMask = g.isGrid = g.isFrame = g.isLine = false;
    g.stackOrder = kTreeStackOrder;
    g.fileSpec = path;
    doc.page.object(index).graphicChanged = true;
    return index;
}

// Places object i at `rect` (view pixels), or, when that covers something of `taken`, at
// the nearest place clear of it; the place it takes joins `taken`.
void placeClear(PageDocument& doc, int i, const QRectF& rect, std::vector<QRectF>* taken)
{
    QRectF place = rect;
    if (taken) {
        const QSizeF view = viewSize(doc);
        // QRectF::intersects() is false for rectangles that merely share an edge, so touching does
        // not count as covering.
        const bool covers = std::any_of(taken->begin(), taken->end(),
                                        [&](const QRectF& t) { return t.intersects(rect); });
        if (covers) {
            const QRectF clear = PlaceClearOf(QRectF(QPointF(0, 0), view), rect.size(), rect.topLeft(), *taken,
                                              0.005 * view.width());
            // With no clear place to be had, the object stays where it was wanted, overlap
            // included, rather than being left out.
            if (!clear.isEmpty())
                place = clear;
        }
        // The final place is recorded even when nothing was in the way, so the objects placed
        // after this one avoid it. The order of the calls therefore decides who gets the wanted
        // place.
        taken->push_back(place);
    }
    placeInView(doc, i, place);
}

void addBackHomeButtons(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, TreeKind kind,
                        std::vector<QRectF>* taken)
{
    const QSizeF view = viewSize(doc);
    const double W = view.width();
    const bool tall = isTallKind(kind) || doc.page.pageHeight >= doc.page.pageWidth;
    struct Button { const char* file; const char* link; double x, y; };
    const bool doubleSided = kind == TreeKind::DoubleSided;
    // Both x and y are fractions of the view's width, so the spacing does not change with the
    // page's height. On a tall page in a view 1000 wide, the home button of a tree that is not
    // double-sided wants left 30, top 100 and a width of 120.
    const Button buttons[] = {
        {"Back-KFT.png", "back", 0.03, doubleSided ? 0.008 : 0.03},
        {"Home-KFT.png", "home", doubleSided ? 0.1 : 0.03, doubleSided ? 0.008 : tall ? 0.1 : 0.055},
    };
    for (const Button& b : buttons) {
        const int index = addFactoryPicture(doc, prompter, paths, QString::fromLatin1(b.file));
        // A button that could not be added does not keep the other one off the page.
        if (index == 0)
            continue;
        TCollageGraphic& g = doc.page.graphic(index);
        g.geometry.proportional = 1;
        g.link.type = LinkType::ActionPage;
        g.link.target = QString::fromLatin1(b.link);
        const Bitmap& picture = doc.page.object(index).picture;
        const double w = (tall ? 0.12 : 0.06) * W;
        // The height follows the picture's own proportions; a picture without width would divide
        // by zero and gets a square instead.
        const double h = picture.width() > 0 ? w * picture.height() / picture.width() : w;
        placeClear(doc, index, QRectF(b.x * W, b.y * W, w, h), taken);
    }
}

// Reads the tree menu file into the page's drop-down menu.
void loadTreeMenu(PageDocument& doc, Prompter& prompter, const QString& path)
{
    QFile file(path);
    // An unreadable file leaves the page's present menu settings untouched.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowAlert(prompter, MessageNaming(QString::fromLatin1(kTreeMenuUnreadableMessage), path),
                  AlertKind::Error);
        return;
    }
    PageWebSettings& web = doc.page.webPage;
    // Items are numbered from 1. While this is 0 no item has been opened, and type or link lines
    // that come before the first MENUITEMS line are ignored.
    int item = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Lines have the form KEY=value and are split at the first equals sign; lines without one
        // are skipped. The key is matched in any letter case, while the value keeps its blanks and
        // any further equals signs, as in a link with a query.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("MENUTEXTSIZE")) {
            web.menuTextSize = value;
        } else if (key == QLatin1String("MENUWIDTH")) {
            web.menuWidth = value;
        } else if (key == QLatin1String("MENUITEMS")) {
            // Opens the next item; the type and link lines that follow belong to it until another
            // one opens. Items past the limit are still counted, so their type and link lines fail
            // the range tests instead of overwriting the last stored item.
            ++item;
            if (item <= kMaxMenuItems)
                web.menuItemNames[size_t(item)] = value;
        } else if (item >= 1 && item <= kMaxMenuItems && key == QLatin1String("MENUITEMTYPE")) {
            web.menuItemTypes[size_t(item)] = StrToIntSafe(value);
        } else if (item >= 1 && item <= kMaxMenuItems && key == QLatin1String("MENUITEMLINK")) {
            web.menuItemLinks[size_t(item)] = value;
        }
    }
    web.menuItemCount = std::min(item, kMaxMenuItems);
}

void addTreeMenu(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, TreeKind kind,
                 std::vector<QRectF>* taken)
{
    const int index = addFactoryPicture(doc, prompter, paths, QStringLiteral("Menu-KFT.png"));
    if (index > 0) {
        TCollageGraphic& g = doc.page.graphic(index);
        g.geometry.proportional = 0;
        g.link.type = LinkType::Menu;
        const double W = viewSize(doc).width();
        const bool wide = !isTallKind(kind) && doc.page.pageWidth > doc.page.pageHeight;
        const double side = (wide ? 0.04 : 0.07) * W;
        placeClear(doc, index, QRectF(0.01 * W, 0.01 * W, side, side), taken);
    }
    // The menu's entries are read whether or not its button picture could be added.
    loadTreeMenu(doc, prompter, paths.programDataDir + QStringLiteral("menu-KFT.txt"));
}

// Adds the drawn tree as an object covering the whole page, its corners being the fractions 0 to
// 1. Returns 0 when the object cannot be made; the build goes on without it.
int placeTreeImage(PageDocument& doc, Prompter& prompter, const Bitmap& picture, const QString& path)
{
    const int index = LoadSubImage(doc, prompter, picture);
    if (index == 0)
        return 0;
    TCollageGraphic& g = doc.page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::Picture);
    g.geometry.proportional = 1;
    g.isMask = g.isGrid = g.isFrame = g.isLine = false;
    g.disabled = true;  // the pointer passes through to the person objects
    g.stackOrder = kTreeStackOrder;
    g.fileSpec = path;
    g.link.type = LinkType::None;
    g.link.target.clear();
    g.geometry.corners = RoundedCorners(0, 0, 1, 1);
    doc.page.object(index).graphicChanged = true;
    return index;
}

// The popup text dialog's check boxes as a tree sets them.
PopupTextFields treePopupFields(const PageDocument& doc)
{
    // The callers fill in only `lines` for each person, so one set of fields serves the whole
    // tree.
    PopupTextFields f = PopupTextFieldsOf(doc, 0, false);
    f.makeInitialText = false;
    f.bold = false;
    f.script1 = f.script2 = false;
    f.transparent = false;
    f.visibleOnOpening = false;
    f.closingX = true;
    return f;
}

void addTextHolder(AppContext& app, bool tall, std::vector<QRectF>* taken)
{
    // Success shows only in a grown object count, and the new holder is then the last object. The
    // count must be taken before the call.
    const int before = app.page.graphicCount;
    AddMediaHolder(app, HolderType::TextHolder, tall);
    if (app.page.graphicCount == before)
        return;  // it said why
    const int index = app.page.graphicCount;
    app.page.webPage.popupTextTransparent = 0;
    app.page.webPage.popupTextBorder = 1;
    // placeInView() writes corners directly and expects an object that is not selected, so the
    // selection is committed before the frame is read and moved.
    app.doc.commitSelection();
    const QSizeF view = viewSize(app.doc);
    QRectF frame = ObjectImageRect(app.view, app.page, index);
    // A tall page gets the frame centred vertically, its left edge at a fifth of the view.
    // Otherwise the frame keeps its left edge and its top moves to 12 percent of its own height,
    // so a frame 200 high starts at 24.
    if (tall) {
        frame.moveLeft(0.2 * view.width());
        frame.moveTop(view.height() / 2 - frame.height() / 2);
    } else {
        frame.moveTop(0.12 * frame.height());
    }
    placeClear(app.doc, index, frame, taken);
}

void addPhotoHolder(AppContext& app, std::vector<QRectF>* taken)
{
    const int before = app.page.graphicCount;
    AddMediaHolder(app, HolderType::PhotoHolder);
    if (app.page.graphicCount == before)
        return;
    const int index = app.page.graphicCount;
    app.doc.commitSelection();
    const QSizeF view = viewSize(app.doc);
    // The wanted frame is 60 percent of the view's width and half its height: in a view of 1000 by
    // 800 it starts at 200, 160 and measures 600 by 400.
    placeClear(app.doc, index, QRectF(0.2 * view.width(), 0.2 * view.height(), 0.6 * view.width(), 0.5 * view.height()),
               taken);
    app.page.graphic(index).stackOrder = kTreeStackOrder;
    app.page.multiPage.photoHolder.visible = 0;
}

// Adds the person objects first and remembers their indexes, because the popup texts are attached
// to those objects afterwards. When a step fails the function stops and what was added so far
// stays; buildTree() still goes on to the title.
void populateTree(AppContext& app, const DrawnTree& tree, const TreeOptions& options, TreeKind kind,
                  std::vector<QRectF>* taken)
{
    FamilyData& family = app.family;
    family.pendingTreePerson.clear();
    app.page.treeTemplate.hasAutoTreePoints = true;
    const int year = options.currentYear ? options.currentYear() : SystemYearClock()();
    // Taken before the first person object is added, so it covers the page's own objects, the tree
    // picture and any menu or buttons.
    family.treeBaseCount = app.page.graphicCount;

    std::vector<std::pair<int, QString>> objects;  // object index, person
    // A slot whose person is empty is not skipped: it gets a text object like the others, with the
    // label that an empty name yields.
    for (int t = 1; t <= int(tree.persons.size()); ++t) {
        const QString& person = tree.persons[t - 1];
        const QString label = tree.withYears[size_t(t - 1)] ? PersonLabel(family.DBList, person, year)
                                                            : DoNameFlip(person);
        const int index = addTreeTextBox(app, t, label);
        if (index == 0)
            return;  // the page said why
        objects.emplace_back(index, person.trimmed());
    }

    if (options.addPopupTexts) {
        // One draw serves the whole loop. A clock-seeded one made afresh for each person could
        // start from the same seed and repeat itself.
        const NumberDraw draw = options.popupNameDraw ? options.popupNameDraw : ClockSeededDraw();
        PopupTextFields fields = treePopupFields(app.doc);
        for (const auto& [index, person] : objects) {
            fields.lines = PersonPopupText(family.DBList, person, kind);
            if (!ApplyPopupText(app.doc, app.prompter, index, false, fields, draw))
                return;
        }
        app.page.webPage.captionForPopupPhoto = false;
        addTextHolder(app, isTallKind(kind) || app.page.pageHeight >= app.page.pageWidth, taken);
    }
    if (options.addPhotoHolder)
        addPhotoHolder(app, taken);
}

// How many objects a build adds besides its person objects and title.
int extraObjects(const TreeOptions& options)
{
    // This count has to follow the choices made in buildTree() and populateTree(): the menu wins
    // over the two buttons, and the holders come only with populated trees. With populate, menu,
    // popup texts and photo holder all on, the result is 4.
    int n = 1;  // the picture
    if (options.addMenu)
        n += 1;
    else if (options.addBackHome)
        n += 2;
    if (options.populate && options.addPopupTexts)
        n += 1;
    if (options.populate && options.addPhotoHolder)
        n += 1;
    return n;
}

// Counts each object once, also a photo holder that carries the tree's stack order as well. The
// condition must match what RemoveTreeObjects() deletes in its two passes, or the limit check in
// buildTree() would reckon with the wrong number of kept objects.
int countTreeObjects(const Page& page)
{
    int n = 0;
    for (int i = 1; i <= page.graphicCount; ++i) {
        const TCollageGraphic& g = page.graphic(i);
        n += g.stackOrder == kTreeStackOrder || g.holderType == HolderType::PhotoHolder
             || g.holderType == HolderType::TextHolder;
    }
    return n;
}

// Runs one build from the checks to the final composition. A refused build returns a default
// result, whose outcome the callers compare with Built before they rename the page.
TreeBuildResult buildTree(AppContext& app, const TreeSpec& spec, const TreeOptions& options)
{
    FamilyData& family = app.family;
    Page& page = app.page;
    const int W = page.pageWidth;
    const int H = page.pageHeight;
    if (W <= 0 || H <= 0) {
        ClearTreeState(family);
        return {};
    }

    // Everything that can refuse the build is checked while the previous tree still stands.
    DrawnTree tree = spec.layout(W, H);
    const int persons = int(tree.slots.size());
    // The slot number later serves as an index into treeBoxRects, so too many slots must be
    // refused before setSlot() is reached.
    if (persons > kMaxTreeSlot) {
        app.prompter.message(QString::fromLatin1(kTooManyTreeSlotsMessage));
        return {};
    }
    // Objects that remain once the old tree is gone, so that a rebuild is not refused because of
    // the tree it replaces. If 33 of 40 objects belong to the old tree, 7 are kept; 31 persons, a
    // title, the picture and two buttons need 35, so 42 objects have to fit.
    const int kept = page.graphicCount - countTreeObjects(page);
    const int needed = persons * int(options.populate) + 1 + extraObjects(options);
    if (kept + needed > std::min(page.maxGraphics, kMaxObjectSlots)) {
        ShowAlert(app, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return {};
    }

    RemoveTreeObjects(app.doc);
    page.treeTemplate.addHistoryEventsBtn = options.addHistoryEventsBtn ? 1 : 0;
    app.lifecycle.pageChanged = true;
    // Clearing sets the kind to None, so the new kind must be assigned afterwards. Text sizes
    // depend on it, and LinkDataToSelectedObject() still reads it after the build.
    ClearTreeState(family);
    family.treeKind = spec.kind;

    // The panel is hidden again however this function ends. Pumping events lets it appear before
    // the long drawing starts; a second build clicked during the pump is turned away by the
    // BuildGuard the callers hold.
    PanelGuard panel(options.showPanel);
    app.prompter.pumpEvents();

    // Without an order from the layout, the boxes go from the last slot down to the first, so slot
    // 1 ends on top where boxes overlap, and the lines are drawn over all of them.
    if (tree.steps.empty()) {
        for (int t = persons; t >= 1; --t)
            tree.steps.push_back({t, {}});
        for (const QLineF& l : tree.lines)
            tree.steps.push_back({0, l});
    }
    Bitmap picture(W, H);
    for (const TreeDrawStep& step : tree.steps) {
        // Slots count from 1, so a step with slot 0 is a line.
        if (step.slot > 0) {
            DrawTreeBox(picture, kTreeBoxFill, tree.slots[size_t(step.slot - 1)]);
        } else {
            const QLineF& l = step.line;
            DrawTreeLine(picture, kTreeInk, tree.lineThickness, float(l.x1()), float(l.y1()),
                         float(l.x2()), float(l.y2()));
        }
    }
    if (!tree.captionText.isEmpty()) {
        Canvas canvas(picture);
        QFont font(QStringLiteral("Arial"));
        // 60 pixels, smaller when a long name would run out of the caption's place into the
        // boxes below it.
        int size = 60;
        // Goes down one pixel at a time until the text fits, with half a pixel of tolerance. At
        // the minimum size the loop ends regardless, so a very long name may still be larger than
        // its place.
        for (;; --size) {
            font.setPixelSize(size);
            const QRectF b = canvas.textBounds(tree.captionText, tree.caption, font, Qt::AlignLeft | Qt::AlignTop);
            if (size <= int(kMinTreeTextPixels)
                || (b.width() <= tree.caption.width() + 0.5 && b.height() <= tree.caption.height() + 0.5))
                break;
        }
        canvas.fillText(tree.captionText, tree.caption, font, kTreeInk, Qt::AlignLeft | Qt::AlignTop, true);
    }
    for (int t = 1; t <= persons; ++t) {
        const QRectF& r = tree.slots[size_t(t - 1)];
        // Turns page pixels into fractions: a box from 300 to 600 on a page 3000 wide gives 0.1
        // and 0.2. populateTree() places its text objects from these values, so this loop has to
        // come first.
        setSlot(family, t, PageCorners{r.left() / W, r.top() / H, r.right() / W, r.bottom() / H});
    }

    const WorkingFolder folder = app.doc.folder;
    // An empty path means the folder gave none. The picture object is added all the same, and only
    // the separate tree file is skipped.
    const QString path = folder.filePath(QString::fromLatin1(kTreePictureName)).value_or(QString());

    // The title where it meets no person box (a deep tree reaches into its place), then the
    // buttons, the menu and the holders where they cover neither.
    const QRectF title = ClearTitlePlace(
        QRectF(QPointF(spec.title.x1 * W, spec.title.y1 * H), QPointF(spec.title.x2 * W, spec.title.y2 * H)),
        tree.slots, QRectF(0, 0, W, H), 0.005 * H);
    const PageCorners titleCorners{title.left() / W, title.top() / H, title.right() / W, title.bottom() / H};
    std::vector<QRectF> taken;
    const QSizeF view = viewSize(app.doc);
    const double toView = view.width() / W;
    // Starts at 0 so that the title's place is taken as well. The scale comes from the width but
    // serves both axes, as the view keeps the page's proportions: with a view of 1500 for a page
    // of 3000, the point 300, 200 becomes 150, 100.
    for (int t = 0; t <= persons; ++t) {
        const QRectF slot = t == 0 ? title : tree.slots[size_t(t - 1)];
        taken.emplace_back(slot.topLeft() * toView, slot.bottomRight() * toView);
    }
    // The menu takes precedence when both options are set. Either one is placed before the
    // holders, which then have to keep clear of it.
    if (options.addMenu)
        addTreeMenu(app.doc, app.prompter, app.paths, spec.kind, &taken);
    else if (options.addBackHome)
        addBackHomeButtons(app.doc, app.prompter, app.paths, spec.kind, &taken);
    // The tree's own file is a copy of the object's stored picture: a page-sized picture is
    // encoded once, not a second time by another writer.
    const int treeObject = placeTreeImage(app.doc, app.prompter, picture, path);
    if (!path.isEmpty()) {
        const std::optional<QString> stored =
            treeObject > 0 ? folder.filePath(ImgJpgFileName(app.page.graphic(treeObject).pictureSlot)) : std::nullopt;
        // QFile::copy() does not overwrite an existing file, so the previous tree picture is
        // removed first. If there is no stored picture or the copy fails, the bitmap itself is
        // written.
        QFile::remove(path);
        if (!stored || !QFile::copy(*stored, path))
            SaveBitmapFile(picture, path);
    }
    // Lets go of the page-sized bitmap before the text objects are made. It must stay until here,
    // because the fallback above still saves from it.
    picture = Bitmap();

    if (options.populate)
        populateTree(app, tree, options, spec.kind, &taken);

    // Slot 0 has to hold the title's corners before its text object is added. The title comes with
    // every tree, also when person objects were not asked for.
    setSlot(family, 0, titleCorners);
    addTreeTextBox(app, 0, spec.titleText);

    // populateTree() turns this flag on while it works; it is off again before the listeners are
    // told of the new objects.
    page.treeTemplate.hasAutoTreePoints = false;
    app.doc.objectsChanged.notify(app.doc);
    LoadThumbnailImages(app.doc);
    ComposePage(app.doc);

    TreeBuildResult result;
    result.outcome = TreeOutcome::Built;
    // The empty first entry makes an index into the list equal to the slot number, so the person
    // of slot 1 is entry 1.
    result.persons << QString();
    result.persons << tree.persons;
    if (!tree.captionText.isEmpty())
        result.caption = tree.caption;
    return result;
}

// The generations field as a number 1..6, or 0 after saying what it takes.
int generationsOf(AppContext& app, const QString& generations)
{
    bool number = false;
    // toInt() rejects empty, fractional and overflowing text. Thus "3.5" and "7" end in the same
    // message, while " 5 " gives 5.
    const int g = generations.trimmed().toInt(&number);
    if (!number || g < 1 || g > kMaxTreeGenerations) {
        app.prompter.message(QString::fromLatin1(kGenerationsNotANumberMessage));
        return 0;
    }
    return g;
}

// An ancestor tree's slots are Ahnentafel numbers: slot t holds entry t of the list.
DrawnTree ancestorTree(const DBLines& db, const QString& name, const std::vector<QRectF>& boxes)
{
    const QStringList ancestors = BuildAncestorList(db, name);
    DrawnTree tree;
    tree.slots = boxes;
    for (int t = 1; t <= int(boxes.size()); ++t) {
        // value() yields an empty string past the end of the list, so missing ancestors leave
        // their slots unnamed. In Ahnentafel numbering the parents of slot t are 2t and 2t + 1:
        // those of slot 3 stand in slots 6 and 7.
        tree.persons << ancestors.value(t);
        tree.withYears.push_back(true);
    }
    return tree;
}

// The page name is derived from the tree name set just before it. The builders call this only
// after a finished build, so a refused one leaves both names alone.
void nameTreePage(PageDocument& doc, const QString& name, const QString& suffix)
{
    doc.page.treeTemplate.treeName = TreeName(name, suffix);
    doc.page.pageNameLower = PageNameLower(doc.page.treeTemplate.treeName);
}

}  // namespace

// Gives the size wanted for a slot; addTreeTextBox() may still reduce it to fit the box. The title
// has a fixed size, the narrow and tall kinds have fixed sizes per slot range, and the remaining
// kinds scale with the view height H.
float TreeTextSize(TreeKind treeKind, int slot, double H, int autoTreeType)
{
    if (slot <= 0)
        return 32.0f;
    // Per slot range 1, 2-3, 4-7, 8-15, 16-31, 32 and up.
    const int range = slot == 1 ? 0 : slot <= 3 ? 1 : slot <= 7 ? 2 : slot <= 15 ? 3 : slot <= 31 ? 4 : 5;
    // The listed sizes hold for a height of 717.3 and grow in proportion, rounded to a whole
    // number. Slot 20 of a default kind is in the fifth range with size 12, so a height of 1434.6
    // gives 24.
    auto scaled = [&](std::array<double, 6> sizes) {
        return float(std::nearbyint(sizes[size_t(range)] * H / 717.3));
    };
    switch (treeKind) {
    case TreeKind::NarrowSideToSide:
        return std::array<float, 6>{13, 12, 12, 12, 11, 11}[size_t(range)];
    case TreeKind::Vertical:
    case TreeKind::OtherTall:
        return std::array<float, 6>{16, 14, 14, 12, 12, 12}[size_t(range)];
    case TreeKind::Template:
        return autoTreeType == 1 ? scaled({14, 14, 12, 12, 11, 9}) : scaled({19, 14, 12, 12, 11, 9});
    default:
        return scaled({14, 14, 14, 14, 12, 9});
    }
}

// Forgets the slots, the kind and the base count but touches no object on the page. Zeroed right
// edges are what marks slots as empty elsewhere.
void ClearTreeState(FamilyData& family)
{
    family.treeBoxRects = {};
    family.treeKind = TreeKind::None;
    family.treeBaseCount = 0;
}

int RemoveTreeObjects(PageDocument& doc)
{
    Page& page = doc.page;
    auto isHolder = [](const TCollageGraphic& g) {
        return g.holderType == HolderType::PhotoHolder || g.holderType == HolderType::TextHolder;
    };
    // The tree's own objects go before the holders: deleting a text holder drops every
    // popup text link of the page, and the person objects' text files would stay behind.
    int removed = 0;
    for (const bool holders : {false, true}) {
        bool deleted = true;
        while (deleted && page.graphicCount > 0) {
            deleted = false;
            // Runs from the top down so that a deletion does not shift the objects still to be
            // visited, and passes repeat until one deletes nothing.
            for (int i = page.graphicCount; i >= 1; --i) {
                const TCollageGraphic& g = page.graphic(i);
                // A photo holder that carries the tree's stack order waits for the second pass
                // with the other holders. That pass takes the page's photo and text holders by
                // their type alone, whether or not a tree build added them.
                const bool goes = holders ? isHolder(g) : g.stackOrder == kTreeStackOrder && !isHolder(g);
                if (goes) {
                    DoObjectDelete(doc, i);
                    ++removed;
                    deleted = true;
                }
            }
        }
    }
    if (removed > 0)
        LoadThumbnailImages(doc);
    return removed;
}

namespace {

// The ancestor trees: the person's ancestors in the Ahnentafel slots of a layout of g
// generations, g taken from the window's field. `kindOf`, when given, gives the tree kind
// for g, or None when the page cannot hold that many generations.
TreeBuildResult buildAncestorTree(AppContext& app, const QString& name, const QString& generations,
                                  const TreeOptions& options, TreeSpec spec,
                                  const std::function<DrawnTree(int W, int H, int g)>& layout,
                                  const std::function<TreeKind(int g)>& kindOf = {})
{
    // Held until the return, so a click handled while buildTree() pumps events finds a build
    // running and gets Busy, without a message and without changing the page.
    BuildGuard guard(app.family);
    if (!guard.owner())
        return {TreeOutcome::Busy, {}, {}};
    app.doc.commitSelection();
    if (name.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kNoTreeNameMessage));
        return {};
    }
    const int g = generationsOf(app, generations);
    if (g == 0)
        return {};
    if (kindOf) {
        // The kind must be known before buildTree() runs, since a page too narrow for g
        // generations is refused here with the old tree still standing.
        spec.kind = kindOf(g);
        if (spec.kind == TreeKind::None) {
            ShowAlert(app, QString::fromLatin1(kTooManyGenerationsMessage), AlertKind::Information);
            return {};
        }
    }
    spec.suffix = QStringLiteral("-Tree");
    // Captures layout and g by reference, which is sound because spec.layout is called only inside
    // the buildTree() call below.
    spec.layout = [&](int W, int H) { return layout(W, H, g); };
    TreeBuildResult result = buildTree(app, spec, options);
    if (result.outcome == TreeOutcome::Built)
        nameTreePage(app.doc, name, spec.suffix);
    return result;
}

}  // namespace

// The kind is not fixed here: SideToSideTreeKind() picks it from the page's width and the number
// of generations, and buildAncestorTree() refuses the build when it answers None.
TreeBuildResult BuildSideToSideTree(AppContext& app, const QString& name, const QString& generations,
                                    const TreeOptions& options)
{
    TreeSpec spec;
    spec.title = PageCorners{0.05, 0.93, 0.75, 0.99};
    spec.titleText = DoNameFlip(name);
    const DBLines& db = app.family.DBList;
    const int pageWidth = app.page.pageWidth;
    return buildAncestorTree(
        app, name, generations, options, spec,
        [&](int W, int H, int g) {
            const PedigreeLayout layout = LayoutPedigreeTree(W, H, g);
            DrawnTree tree = ancestorTree(db, name, layout.boxes);
            tree.lines = layout.lines;
            return tree;
        },
        [pageWidth](int g) { return SideToSideTreeKind(pageWidth, g); });
}

TreeBuildResult BuildDoubleSidedTree(AppContext& app, const QString& name, const QString& generations,
                                     const TreeOptions& options)
{
    TreeSpec spec;
    spec.kind = TreeKind::DoubleSided;
    spec.title = PageCorners{0.15, 0.9, 0.85, 0.97};
    spec.titleText = QStringLiteral("Tree of ") + DoNameFlip(name);
    const DBLines& db = app.family.DBList;
    return buildAncestorTree(app, name, generations, options, spec, [&](int W, int H, int g) {
        const DoubleSidedLayout layout = LayoutDoubleSidedTree(W, H, g);
        DrawnTree tree = ancestorTree(db, name, layout.boxes);
        // This layout brings its own drawing order, so buildTree() does not apply its default of
        // boxes first and lines last, and tree.lines stays empty.
        tree.steps = layout.steps;
        return tree;
    });
}

TreeBuildResult BuildVerticalTree(AppContext& app, const QString& name, const QString& generations,
                                  const TreeOptions& options)
{
    // The vertical kind of this tree lasts only while it is built (its objects, popup texts and
    // holders take the tall sizes); whatever way the build ends, it is not left set.
    struct KindReset
    {
        FamilyData& family;
        ~KindReset()
        {
            // Only Vertical is cleared, so the kind of an earlier tree of another sort survives a
            // build that was refused.
            if (family.treeKind == TreeKind::Vertical)
                family.treeKind = TreeKind::None;
        }
    } kindReset{app.family};
    TreeSpec spec;
    spec.kind = TreeKind::Vertical;
    spec.title = PageCorners{0.15, 0.02, 0.85, 0.07};
    spec.titleText = DoNameFlip(name);
    const DBLines& db = app.family.DBList;
    return buildAncestorTree(app, name, generations, options, spec, [&](int W, int H, int g) {
        const VerticalLayout layout = LayoutVerticalTree(W, H, g);
        DrawnTree tree = ancestorTree(db, name, layout.boxes);
        tree.lines = layout.lines;
        tree.lineThickness = kVerticalTreeLineThickness;
        return tree;
    });
}

// Draws one record with its spouses, their children and the siblings. There is no generations
// field to check, so it does its own guarding and calls buildTree() directly instead of going
// through buildAncestorTree().
TreeBuildResult BuildDescendantsTree(AppContext& app, const QString& name, const TreeOptions& options)
{
    BuildGuard guard(app.family);
    if (!guard.owner())
        return {TreeOutcome::Busy, {}, {}};
    app.doc.commitSelection();
    if (name.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kNoDescendantsNameMessage));
        return {};
    }

    TreeSpec spec;
    spec.kind = TreeKind::Descendants;
    spec.suffix = QStringLiteral("-Descendants");
    spec.title = PageCorners{0.15, 0.02, 0.85, kDescendantsTitleBottom};
    spec.titleText = QStringLiteral("Family of ") + DoNameFlip(name);
    const DBLines& db = app.family.DBList;
    spec.layout = [&](int W, int H) {
        const DBRecordRange record = FindDBRecord(db, name);
        QStringList spouses;
        QStringList tagged;
        QStringList family;
        // A name without a record does not stop the build; the spouse and child lists just stay
        // empty.
        if (record.found())
            GetAllSpousesAndChildren(db, record.start, record.end, spouses, tagged, family);
        std::vector<QStringList> children;
        std::vector<int> counts;
        // Spouses beyond kMaxDrawnSpouses are left out together with their children. Entry s - 1
        // of both vectors belongs to spouse s, and the box roles below rely on that.
        for (int s = 1; s <= std::min(int(spouses.size()), kMaxDrawnSpouses); ++s) {
            children.push_back(ChildrenOfSpouse(tagged, s));
            counts.push_back(int(children.back().size()));
        }
        const QStringList siblings = RecordSiblings(db, record);
        const DescendantsLayout layout = LayoutDescendantsTree(W, H, counts, int(siblings.size()));
        DrawnTree tree;
        tree.lines = layout.lines;
        // The order of the layout's boxes sets the slot numbers, the first box being slot 1.
        // Blocks and indexes count from 1, so the child with block 2 and index 3 is
        // children[1][2].
        for (const DescendantBox& b : layout.boxes) {
            tree.slots.push_back(b.rect);
            switch (b.role) {
            case DescendantRole::Person: tree.persons << name; break;
            case DescendantRole::Spouse: tree.persons << spouses[b.block - 1]; break;
            case DescendantRole::Child: tree.persons << children[size_t(b.block - 1)][b.index - 1]; break;
            case DescendantRole::Sibling: tree.persons << siblings[b.index - 1]; break;
            }
            // Siblings show their flipped name alone; the other roles are labelled through
            // PersonLabel().
            tree.withYears.push_back(b.role != DescendantRole::Sibling);
        }
        if (!siblings.isEmpty()) {
            tree.caption = layout.siblingsCaption;
            tree.captionText = QStringLiteral("Siblings of ") + DoNameFlip(name);
        }
        return tree;
    };
    TreeBuildResult result = buildTree(app, spec, options);
    if (result.outcome == TreeOutcome::Built)
        nameTreePage(app.doc, name, spec.suffix);
    return result;
}

// Gives the selected object a person's popup text, first adding a text holder when the page has
// none. Returns whether the text was linked.
bool LinkDataToSelectedObject(AppContext& app, const QString& name, const NumberDraw& draw)
{
    Page& page = app.page;
    if (name.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kDBNoNameSelectedMessage));
        return false;
    }
    // Kept in a variable because adding a holder can change the selection; the object is activated
    // again by this index afterwards.
    const int selected = page.currentGraphic;
    if (!page.isObjectIndex(selected))
        return false;

    if (!page.holderPresentFlags.textHolder) {
        const int before = page.graphicCount;
        AddMediaHolder(app, HolderType::TextHolder);
        // A full page gets no holder; the object still gets its text.
        if (page.graphicCount > before) {
            const int holder = page.graphicCount;
            page.webPage.popupTextTransparent = 0;
            page.webPage.popupTextBorder = 1;
            app.doc.commitSelection();
            const double viewH = viewSize(app.doc).height();
            QRectF frame = ObjectImageRect(app.view, page, holder);
            // Takes 2 percent of the view's height off both sides, but never goes below one pixel.
            // In a view 800 high, a frame of 300 by 200 becomes 284 by 184 and its top moves to
            // 96.
            frame.setSize(QSizeF(std::max(1.0, frame.width() - 0.02 * viewH),
                                 std::max(1.0, frame.height() - 0.02 * viewH)));
            frame.moveTop(0.12 * viewH);
            placeInView(app.doc, holder, frame);
            page.object(holder).graphicChanged = true;
            ActivateObject(app.doc, app.operations, selected);
        }
    }

    PopupTextFields fields = PopupTextFieldsOf(app.doc, selected, false);
    fields.lines = PersonPopupText(app.family.DBList, name, app.family.treeKind);
    const bool linked = ApplyPopupText(app.doc, app.prompter, selected, false, fields, draw ? draw : ClockSeededDraw());
    // The flag is only raised here, never lowered: a change noted earlier must survive a link that
    // fails.
    app.lifecycle.pageChanged = app.lifecycle.pageChanged || linked;
    ComposePage(app.doc);
    return linked;
}

int AddTreeTextBox(AppContext& app, int slot, const QString& text)
{
    return addTreeTextBox(app, slot, text);
}

void AddTreeBackHomeButtons(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, TreeKind treeKind,
                            std::vector<QRectF>* taken)
{
    addBackHomeButtons(doc, prompter, paths, treeKind, taken);
}

void AddTreeMenu(PageDocument& doc, Prompter& prompter, const ProductPaths& paths, TreeKind treeKind,
                 std::vector<QRectF>* taken)
{
    addTreeMenu(doc, prompter, paths, treeKind, taken);
}

int CountTreeObjects(const PageDocument& doc)
{
    return countTreeObjects(doc.page);
}

// Takes pairs of object index and stored name. It stops at the first text that cannot be applied,
// leaving the earlier ones in place and the caption setting unchanged; an empty list counts as
// success.
bool AddTreePopupTexts(PageDocument& doc, Prompter& prompter, const FamilyData& family,
                       const std::vector<std::pair<int, QString>>& objects, TreeKind treeKind,
                       const TreeOptions& options)
{
    const NumberDraw draw = options.popupNameDraw ? options.popupNameDraw : ClockSeededDraw();
    PopupTextFields fields = treePopupFields(doc);
    for (const auto& [index, person] : objects) {
        fields.lines = PersonPopupText(family.DBList, person, treeKind);
        if (!ApplyPopupText(doc, prompter, index, false, fields, draw))
            return false;
    }
    doc.page.webPage.captionForPopupPhoto = false;
    return true;
}

void AddTreeTextHolder(AppContext& app, bool tall, std::vector<QRectF>* taken)
{
    addTextHolder(app, tall, taken);
}

void AddTreePhotoHolder(AppContext& app, std::vector<QRectF>* taken)
{
    addPhotoHolder(app, taken);
}

void PlaceTreeObjectClear(PageDocument& doc, int i, const QRectF& rect, std::vector<QRectF>* taken)
{
    placeClear(doc, i, rect, taken);
}

// Gives the places of slots 0 to `last` in view pixels, the unit of the `taken` lists. Empty slots
// are left out, so a position in the result is not a slot number. A `last` past the arrays is cut
// to their final entry, and a negative one gives an empty list.
std::vector<QRectF> TreeSlotPlaces(const PageDocument& doc, const FamilyData& family, int last)
{
    const auto& r = family.treeBoxRects;
    const QSizeF view = viewSize(doc);
    std::vector<QRectF> places;
    for (int t = 0; t <= std::min(last, int(r.X1.size()) - 1); ++t)
        if (r.X2[size_t(t)] > 0)
            places.emplace_back(QPointF(r.X1[size_t(t)] * view.width(), r.Y1[size_t(t)] * view.height()),
                                QPointF(r.X2[size_t(t)] * view.width(), r.Y2[size_t(t)] * view.height()));
    return places;
}

}  // namespace kv::family
