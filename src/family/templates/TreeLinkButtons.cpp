/*
 * Places small linked pictures beside a person's name on a tree page and starts automatic tree
 * builds from such a name. A button request goes through a check of the selection, then the shared
 * routine that loads the picture, adds it as a page object, links it and positions it by the
 * person's corners. The embedded photo takes a longer path, because its link is set after an
 * editor has run. The selected text object is the common input: its first line supplies the page
 * name or the person to build for.
 */
#include "family/templates/TreeLinkButtons.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/PersonNames.h"
#include "family/templates/TreeTemplates.h"
#include "family/trees/TreePersons.h"
#include "page/CollageGraphic.h"
#include "page/Confirmations.h"
#include "page/HolderPictureSetup.h"
#include "page/Layers.h"
#include "page/LayerStrip.h"
#include "page/NewObjectFields.h"
#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "pixels/Bitmap.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "platform/ProductPaths.h"

#include <QDir>
#include <QRegularExpression>

using namespace kv::base;
using namespace kv::page;
using namespace kv::pixels;

namespace kv::family {

namespace {

// The page kind "  Vertical Phone Page" starts.
constexpr int kPhonePageKind = 10;

// The first line of a text object's text, up to the first carriage return or line feed.
QString firstLine(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const qsizetype end = text.indexOf(lineBreak);
    return end < 0 ? text : text.left(end);
}

// The menu rows' checks on the selection: the person's text object, or 0 after saying why.
int selectedPerson(AppContext& app)
{
    // The index is tested against graphicCount as well as the general range, because a valid slot
    // number may lie beyond the objects now on the page. The result 0 can stand for refusal
    // because callers treat it as no object.
    const Page& page = app.page;
    const int c = page.currentGraphic;
    if (!page.isObjectIndex(c) || c > page.graphicCount) {
        ShowAlert(app, QString::fromLatin1(kNoNameForLinkMessage), AlertKind::Information);
        return 0;
    }
    if (page.graphic(c).typeID != ObjectKind::TextBox) {
        ShowAlert(app, QString::fromLatin1(kNotANameForLinkMessage), AlertKind::Information);
        return 0;
    }
    return c;
}

// Adds the kind's button beside object `person` and selects it; 0 when it could not be added.
int addButton(AppContext& app, int person, TreeLinkKind kind, const QString& target)
{
    Page& page = app.page;
    // The limit is tested before the picture is read, so a full page is refused without touching
    // the file or the document.
    if (page.graphicCount >= std::min(page.maxGraphics, kMaxObjectSlots)) {
        ShowAlert(app, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return 0;
    }
    // The two strings are joined without a separator, so programDataDir has to end with one.
    const QString path = app.paths.programDataDir + TreeLinkPicture(kind);
    const Bitmap picture = ReadPictureFile(path);
    if (picture.isEmpty()) {
        ShowImageLoadFailed(app.prompter, path);
        return 0;
    }
    // Taken as a copy before the new object is added, so the button is placed by the person's
    // corners as they were at that moment.
    const PageCorners personCorners = page.graphic(person).geometry.corners;
    const int index = LoadSubImage(app.doc, app.prompter, picture);
    if (index == 0)
        return 0;
    TCollageGraphic& g = page.graphic(index);
    SetNewObjectFields(g, NewObjectKind::Picture);
    g.geometry.proportional = 1;
    g.isMask = g.isGrid = g.isFrame = g.isLine = false;
    g.stackOrder = kTreeStackOrder;
    g.fileSpec = path;
    // The camera button gets no link here; AddEmbeddedPhotoButton sets it once the photo editor
    // has returned.
    if (kind != TreeLinkKind::EmbeddedPhoto) {
        g.link.type = LinkType::ActionPage;
        g.link.target = target;
    }
    page.object(index).graphicChanged = true;
    const bool phone = app.lifecycle.newProjectSize == kPhonePageKind;
    SetObjectCorners(app.view, page, index,
                     TreeLinkButtonFrame(kind, phone, personCorners, PageImageSize(app.view, page),
                                         picture.size()));
    ActivateObject(app.doc, app.operations, index);
    LoadThumbnailImages(app.doc);
    app.lifecycle.pageChanged = true;
    // Composed last, when the button already has its link, stack order and final corners.
    ComposePage(app.doc);
    return index;
}

}  // namespace

QString TreeLinkPicture(TreeLinkKind kind)
{
    switch (kind) {
    case TreeLinkKind::Descendants: return QStringLiteral("DescendantsLink-KFT.png");
    case TreeLinkKind::GraphicPage: return QStringLiteral("GraphicPageLink-KFT.png");
    case TreeLinkKind::EmbeddedPhoto: return QStringLiteral("Camera-KFT.png");
    // Covers the extended, paternal and maternal trees, which share one picture.
    default: return QStringLiteral("TreeLink-KFT.png");
    }
}

// For "Mary Ann Lee" with a second line of years and the maternal kind, the first line becomes
// "Mary-Ann-Lee", then "Mary-Ann-Lee-Tree-m", and PageNameLower makes the final name. The result
// must match the name the tree build gives its page, or the button leads nowhere. A new kind needs
// its own case, since the suffix starts out null.
QString TreeLinkTarget(const QString& personText, TreeLinkKind kind)
{
    const char* suffix = nullptr;
    switch (kind) {
    case TreeLinkKind::ExtendedTree: suffix = "-Tree"; break;
    case TreeLinkKind::PaternalTree: suffix = "-Tree-p"; break;
    case TreeLinkKind::MaternalTree: suffix = "-Tree-m"; break;
    case TreeLinkKind::Descendants: suffix = "-Descendants"; break;
    case TreeLinkKind::GraphicPage: return QStringLiteral("dummy");
    case TreeLinkKind::EmbeddedPhoto: return {};
    }
    // The same name the tree builders give the person's pages.
    QString dashed = firstLine(personText);
    dashed.replace(QLatin1Char(' '), QLatin1Char('-'));
    return PageNameLower(dashed + QLatin1String(suffix));
}

// Corners are fractions of the view, and the result is in pixels. On an ordinary page with a 1000
// by 800 view, a person with x2 = 0.40 and y1 = 0.30 and a 64 by 32 picture, an extended tree
// button is 20 wide and 10 high at x = 390, y = 232. On a phone page the same button is 60 by 30
// at x = 340, y = 228.
QRectF TreeLinkButtonFrame(TreeLinkKind kind, bool phonePage, const PageCorners& person, QSizeF view,
                           QSize picture)
{
    const double W = view.width();
    const double H = view.height();
    const double f = phonePage ? 0.06 : 0.02;
    const double s = phonePage ? 0.03 : 0.01;
    const double o = phonePage ? 0.06 : 0.01;
    const double width = f * W;
    // A picture without width would divide by zero, so it gets a square frame instead.
    const double height = picture.width() > 0 ? width * picture.height() / picture.width() : width;
    const double aboveTop = person.y1 - (phonePage ? s / 2 : s);
    double x = 0;
    double y = 0;
    switch (kind) {
    case TreeLinkKind::ExtendedTree:
    case TreeLinkKind::PaternalTree:
    case TreeLinkKind::MaternalTree:
        x = person.x2 - o;
        y = aboveTop;
        break;
    case TreeLinkKind::Descendants:
        // On a phone page the button lines up with the name's left edge instead of starting to the
        // left of it.
        x = phonePage ? person.x1 : person.x1 - o;
        y = person.y2 - s;
        break;
    case TreeLinkKind::GraphicPage:
        x = phonePage ? person.x1 : person.x1 - o;
        y = aboveTop;
        break;
    case TreeLinkKind::EmbeddedPhoto:
        x = person.x2 - o;
        y = person.y2 - s;
        break;
    }
    return QRectF(x * W, y * H, width, height);
}

int AddTreeLinkButton(AppContext& app, TreeLinkKind kind)
{
    if (kind == TreeLinkKind::EmbeddedPhoto)
        return AddEmbeddedPhotoButton(app);
    const int person = selectedPerson(app);
    if (person == 0)
        return 0;
    app.doc.commitSelection();
    // The text is read after commitSelection, so the target is made from the object as the commit
    // leaves it.
    const int index = addButton(app, person, kind, TreeLinkTarget(app.page.graphic(person).text, kind));
    // Until the dialog supplies a page, the link holds the placeholder target from TreeLinkTarget.
    if (index > 0 && kind == TreeLinkKind::GraphicPage)
        app.windows.showLinkDialog(int(LinkType::ActionPage));
    return index;
}

int AddEmbeddedPhotoButton(AppContext& app)
{
    const int person = selectedPerson(app);
    if (person == 0)
        return 0;
    // Checked before the button is added, so no camera is left without its photo.
    if (!app.page.holderPresentFlags.photoHolder) {
        app.prompter.message(QString::fromLatin1(kNoPhotoHolderForLinkMessage));
        return 0;
    }
    app.doc.commitSelection();
    const int index = addButton(app, person, TreeLinkKind::EmbeddedPhoto, {});
    if (index == 0)
        return 0;

    // The editor starts from these presets, but the page's own settings are written again after it
    // returns.
    HolderPictureSetup setup = HolderSetupForObject(app.doc, HolderMode::PopupPhoto, index);
    setup.modal = true;
    setup.startupChoiceShown = false;
    HolderOptions& o = setup.options;
    o.visibleAtStartup = false;
    o.initialPicture = false;
    o.closingX = true;
    o.mouseover = false;
    o.boundingRect = true;
    o.whiteRect = true;
    o.fixedPosition = false;
    app.windows.showHolderPictureEditor(setup);

    // A tree's photos open on a click only, framed, with a closing X.
    Page& page = app.page;
    // The page may have changed while the editor was open, so the index is checked again before
    // the object is touched.
    if (!page.isObjectIndex(index) || index > page.graphicCount)
        return 0;
    PageProjectSettings& m = page.multiPage;
    m.photoHolder.visible = 0;
    m.photoHolder.closingX = 1;
    m.photoHolder.boundingRect = 1;
    m.popupPhotoMouseover = 0;
    m.photoHolder.fixedPosition = 0;
    TCollageGraphic& g = page.graphic(index);
    g.link.photoShowOnOpen = false;
    g.link.type = LinkType::PopupPhoto;
    app.lifecycle.pageChanged = true;
    return index;
}

// Asks first, then reads the name, saves the recovery copy and builds. Declining the question
// returns a default result with nothing saved or changed. Without a valid selection the name is
// empty, and for a template page FillTreeTemplate then refuses it with a message.
TreeBuildResult CreateAutoTree(AppContext& app, bool descendants, TreeOptions options)
{
    if (app.lifecycle.pageChanged
        && !DoNonReversibleOperation(app.doc, app.prompter, QString::fromLatin1(kAutoTreeUnsavedQuestion)))
        return {};
    const Page& page = app.page;
    const int c = page.currentGraphic;
    const QString name =
        page.isObjectIndex(c) && c <= page.graphicCount ? firstLine(page.graphic(c).text) : QString();
    app.operations.savePageFile(QDir(app.paths.programDataDir).filePath(QString::fromLatin1(kRecoveryPageFile)));

    options.addBackHome = true;
    options.addPhotoHolder = false;
    // Three lines or fewer are taken to mean that the database is not loaded yet.
    if (app.family.DBList.size() <= 3)
        FillDBIndex(app.family, app.paths.programDataDir);
    // The page shows the display form of the name, while the database is searched by the stored
    // form.
    const QString stored = DoNameUnFlip(name);
    if (descendants)
        return BuildDescendantsTree(app, stored, options);
    TemplateFillOptions fill;
    fill.tree = options;
    return FillTreeTemplate(app, stored, fill);
}

}  // namespace kv::family
