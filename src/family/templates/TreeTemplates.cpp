/*
 * Turns the boxes of a page into a reusable tree template and fills such a template with a
 * person's ancestors, or with a couple, their ancestors and their children. Capturing stores the
 * corners in numbered slots on the page; filling copies them into the family data and puts one
 * text box into each. Slot numbers tie everything together: person, label setting and box share
 * the same number, and entry 0 is kept apart from the persons. A filling run decides who goes
 * where and checks the object limit before it removes the previous tree.
 */
#include "family/templates/TreeTemplates.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Conversions.h"
#include "base/Windows.h"
#include "family/AncestorList.h"
#include "family/FamilyData.h"
#include "family/FamilyDatabase.h"
#include "family/PersonNames.h"
#include "family/trees/BuildGuards.h"
#include "family/trees/TreePersons.h"
#include "page/Holders.h"
#include "page/LayerStrip.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "platform/Prompter.h"

#include <algorithm>

using namespace kv::base;
using namespace kv::page;

namespace kv::family {

namespace {

// The person of each slot (entry t for slot t, entry 0 empty) and whether the label
// carries the life years.
struct SlotPersons
{
    QStringList persons{QString()};
    std::vector<bool> withYears{false};
    // Both lists must grow together, since the fill reads them with the same slot number.
    void add(const QString& person, bool years)
    {
        persons << person;
        withYears.push_back(years);
    }
};

// The couples template's holders: the text holder a little lower than its default frame,
// the photo holder at the right of the page.
void addCoupleHolders(AppContext& app, bool textHolder, bool photoHolder, std::vector<QRectF>* taken)
{
    const QSizeF view = PageImageSize(app.view, app.page);
    if (textHolder) {
        const int before = app.page.graphicCount;
        AddMediaHolder(app, HolderType::TextHolder);
        // AddMediaHolder's result is not used here; a higher object count shows that a holder was
        // added, and the newest object has the last index.
        if (app.page.graphicCount > before) {
            const int index = app.page.graphicCount;
            app.page.webPage.popupTextTransparent = 0;
            app.page.webPage.popupTextBorder = 1;
            app.doc.commitSelection();
            QRectF frame = ObjectImageRect(app.view, app.page, index);
            // In a view 800 high a frame of 200 shrinks to 184 and its top moves to 96. The floor
            // of 1 keeps a very low frame from reaching zero or negative height.
            frame.setHeight(std::max(1.0, frame.height() - 0.02 * view.height()));
            frame.moveTop(0.12 * view.height());
            PlaceTreeObjectClear(app.doc, index, frame, taken);
        }
    }
    if (photoHolder) {
        const int before = app.page.graphicCount;
        AddMediaHolder(app, HolderType::PhotoHolder);
        if (app.page.graphicCount > before) {
            const int index = app.page.graphicCount;
            app.doc.commitSelection();
            PlaceTreeObjectClear(app.doc, index,
                                 QRectF(0.6 * view.width(), 0.12 * view.height(), 0.3 * view.width(),
                                        0.4 * view.height()),
                                 taken);
            // Marks the holder as a tree object, so the next build removes it with the rest of the
            // tree.
            app.page.graphic(index).stackOrder = kTreeStackOrder;
            app.page.multiPage.photoHolder.visible = 0;
        }
    }
}

}  // namespace

// Numbers the objects from `first` onwards as slots 1, 2, 3 and so on, in object order: with first
// = 5 and 8 objects, objects 5 to 8 become slots 1 to 4. Objects past kMaxTreeTemplateSlots are
// ignored. The return value is the number of slots, 0 when `first` is no object.
int CaptureTemplateSlots(Page& page, int first)
{
    PageTreeTemplate& t = page.treeTemplate;
    // Cleared first, so a smaller template keeps no corners from a larger one captured earlier.
    t.autoTreeRects = {};
    t.treeTemplateY1 = {};
    t.treeTemplateX2 = {};
    t.treeTemplateY2 = {};
    int slots = 0;
    for (int i = first; page.isObjectIndex(i) && i <= page.graphicCount && slots < kMaxTreeTemplateSlots; ++i) {
        const PageCorners& c = page.graphic(i).geometry.corners;
        ++slots;
        t.autoTreeRects.X1[size_t(slots)] = float(c.x1);
        t.treeTemplateY1[size_t(slots)] = float(c.y1);
        t.treeTemplateX2[size_t(slots)] = float(c.x2);
        t.treeTemplateY2[size_t(slots)] = float(c.y2);
    }
    t.autoTreePointCount = slots;
    // A template made here is filled once it has been saved and opened again (its merged
    // drawing then becomes the page's base, which no tree build removes).
    t.autoTreeReadCount = 0;
    t.hasAutoTreePoints = false;
    return slots;
}

bool MakeTreeTemplate(AppContext& app)
{
    Page& page = app.page;
    if (!page.isObjectIndex(page.currentGraphic) || page.currentGraphic > page.graphicCount) {
        app.prompter.message(QString::fromLatin1(kNoTemplateBaseMessage));
        return false;
    }
    // The selected object becomes slot 1; objects before it stay outside the template. The index
    // is read before commitSelection and kept for the capture.
    const int first = page.currentGraphic;
    app.doc.commitSelection();
    CaptureTemplateSlots(page, first);
    app.lifecycle.pageChanged = true;
    app.windows.showAutoTreeManager();
    return true;
}

// Both settings are written together or not at all. " 3 " is accepted as 3 and 0 is valid, while
// empty text, "x" and "-1" return false and leave the page as it was.
bool SetAutoTreeKind(Page& page, bool couples, const QString& childrenText)
{
    bool number = false;
    const int children = childrenText.trimmed().toInt(&number);
    if (!number || children < 0 || children > kMaxTreeTemplateSlots)
        return false;
    page.treeTemplate.autoTreeType = couples ? 1 : 0;
    page.treeTemplate.numChildrenAutoTree = children;
    return true;
}

// Spouses count from 1 in the order of their lines, so s = 2 takes the second line holding
// "Spouse:". A missing record, or an s that matches no line, gives an empty spouse and no
// children. The record's first line is skipped and `end` is exclusive.
SpouseAndChildren GetSpouseAndChildren(const DBLines& db, const DBRecordRange& record, int s)
{
    SpouseAndChildren out;
    if (!record.found())
        return out;
    static const QLatin1String kSpouse("Spouse:");
    int count = 0;
    for (int i = record.start + 1; i < record.end; ++i) {
        const QString line = db.line(i);
        const qsizetype at = line.indexOf(kSpouse);
        // The count goes up just on spouse lines, because the left-hand test stops the expression
        // on the others.
        if (at < 0 || ++count != s)
            continue;
        out.spouse = line.mid(at + kSpouse.size(), 256).trimmed();
        // Children are read only when their heading directly follows the spouse's line, which
        // keeps another marriage's children out.
        if (i + 1 < record.end && db.line(i + 1).trimmed() == QLatin1String("Children:")) {
            for (int k = i + 2; k < record.end; ++k) {
                const QString child = db.line(k);
                if (!child.startsWith(QLatin1Char(' ')))
                    break;
                out.children << child.trimmed();
            }
        }
        break;
    }
    return out;
}

TreeBuildResult FillTreeTemplate(AppContext& app, const QString& name, const TemplateFillOptions& options)
{
    FamilyData& family = app.family;
    Page& page = app.page;
    PageTreeTemplate& t = page.treeTemplate;
    // Held for the whole function, so a second fill started while this one runs, for instance from
    // events pumped below, returns Busy.
    BuildGuard guard(family);
    if (!guard.owner())
        return {TreeOutcome::Busy, {}, {}};
    if (t.autoTreeReadCount <= 0) {
        app.prompter.message(QString::fromLatin1(kNotATreeTemplateMessage));
        return {};
    }
    if (name.isEmpty()) {
        app.prompter.message(QString::fromLatin1(kDBNoNameSelectedMessage));
        return {};
    }
    app.doc.commitSelection();

    const int N = std::min(t.autoTreeReadCount, kMaxTreeTemplateSlots);
    const bool couples = t.autoTreeType == 1;
    const DBLines& db = family.DBList;

    // Who goes into each slot.
    SlotPersons slots;
    bool childrenLeftOut = false;
    if (couples) {
        int s = StrToIntSafe(options.spouseNumber.trimmed());
        // A zero or negative number falls back to the first spouse.
        if (s <= 0)
            s = 1;
        const SpouseAndChildren couple = GetSpouseAndChildren(db, FindDBRecord(db, name), s);
        if (couple.spouse.isEmpty()) {
            app.prompter.message(QString::fromLatin1(kNoSpouseNumberMessage) + QString::number(s)
                                 + QLatin1Char('.'));
            return {};
        }
        family.coupleNames = {name, couple.spouse};
        // The last C slots are meant for children and the ones before them for ancestors. With N =
        // 10 and C = 3, slots 1 to 7 take list entries 2 to 8 and the first child goes to slot 8.
        const int C = std::clamp(t.numChildrenAutoTree, 0, N);
        const QStringList list = BuildCoupleAncestorList(db, name, couple.spouse);
        for (int slot = 1; slot <= N - C; ++slot)
            slots.add(list.value(slot + 1), true);
        for (int i = 0; i < couple.children.size(); ++i) {
            if (N - C + 1 + i > kMaxTreeTemplateSlots) {
                childrenLeftOut = true;
                break;
            }
            slots.add(couple.children[i], false);
        }
    } else {
        const QStringList list = BuildAncestorList(db, name);
        // value() gives an empty string past the end of the list, so an unknown ancestor still
        // takes up a slot and the later ones keep their numbers.
        for (int slot = 1; slot <= N; ++slot)
            slots.add(list.value(slot), true);
    }
    // Entry 0 is no person, so the highest slot number is one less than the size.
    const int last = int(slots.persons.size()) - 1;

    // Everything that can refuse the fill is checked while the previous tree still stands.
    int extras = couples ? 0 : 1;  // the title
    if (options.tree.addMenu)
        extras += 1;
    else if (options.tree.addBackHome)
        extras += 2;
    extras += int(options.tree.addPopupTexts) + int(options.tree.addPhotoHolder);
    const int kept = page.graphicCount - CountTreeObjects(app.doc);
    // Tree objects are left out of `kept` because they are removed before the new ones arrive. A
    // standard template with Back and Home, popup texts and a photo holder has 1 + 2 + 1 + 1 = 5
    // extras; with 4 kept objects and 15 slots the page must have room for 24.
    if (kept + last + extras > std::min(page.maxGraphics, kMaxObjectSlots)) {
        ShowAlert(app, QString::fromLatin1(kObjectLimitMessage), AlertKind::Information);
        return {};
    }

    PanelGuard panel(options.tree.showPanel);
    app.prompter.pumpEvents();

    // The template's boxes become the tree's slots; no slot of an earlier tree stays.
    ClearTreeState(family);
    family.treeKind = TreeKind::Template;
    for (int slot = 1; slot <= N; ++slot) {
        family.treeBoxRects.X1[size_t(slot)] = t.autoTreeRects.X1[size_t(slot)];
        family.treeBoxRects.Y1[size_t(slot)] = t.treeTemplateY1[size_t(slot)];
        family.treeBoxRects.X2[size_t(slot)] = t.treeTemplateX2[size_t(slot)];
        family.treeBoxRects.Y2[size_t(slot)] = t.treeTemplateY2[size_t(slot)];
    }
    t.treeName = TreeName(name, QStringLiteral("-Tree"));
    // Derived from treeName, so it has to follow the line that sets it.
    page.pageNameLower = PageNameLower(t.treeName);
    app.lifecycle.pageChanged = true;

    RemoveTreeObjects(app.doc);
    t.addHistoryEventsBtn = options.tree.addHistoryEventsBtn ? 1 : 0;
    // The buttons and holders cover none of the template's boxes, nor the title of a
    // standard template.
    if (!couples) {
        // Slot 0 is the title's box, in fractions of the page at the lower left; AddTreeTextBox
        // uses it at the end.
        family.treeBoxRects.X1[0] = 0.03f;
        family.treeBoxRects.Y1[0] = 0.83f;
        family.treeBoxRects.X2[0] = 0.47f;
        family.treeBoxRects.Y2[0] = 0.97f;
    }
    // Passed on to each later placement, so buttons and holders are set with regard to the same
    // occupied places.
    std::vector<QRectF> taken = TreeSlotPlaces(app.doc, app.family, N);
    if (options.tree.addMenu)
        AddTreeMenu(app.doc, app.prompter, app.paths, TreeKind::Template, &taken);
    else if (options.tree.addBackHome)
        AddTreeBackHomeButtons(app.doc, app.prompter, app.paths, TreeKind::Template, &taken);

    family.pendingTreePerson.clear();
    t.hasAutoTreePoints = true;
    // A caller can supply the year, which makes the labels independent of the system clock.
    const int year = options.tree.currentYear ? options.tree.currentYear() : SystemYearClock()();
    // Taken after the buttons and before the first person's box, so it marks where the persons'
    // boxes begin.
    family.treeBaseCount = page.graphicCount;
    std::vector<std::pair<int, QString>> objects;
    for (int slot = 1; slot <= last; ++slot) {
        const QString& person = slots.persons[slot];
        const QString label = slots.withYears[size_t(slot)] ? PersonLabel(db, person, year) : DoNameFlip(person);
        // Only boxes that were really added are paired with a person for the popup texts.
        if (const int index = AddTreeTextBox(app, slot, label); index > 0)
            objects.emplace_back(index, person.trimmed());
    }
    // Stays true when no popup texts are wanted; the holder conditions below therefore test the
    // option as well.
    bool written = true;
    if (options.tree.addPopupTexts)
        written = AddTreePopupTexts(app.doc, app.prompter, app.family, objects, TreeKind::Template, options.tree);
    if (couples) {
        addCoupleHolders(app, options.tree.addPopupTexts && written, options.tree.addPhotoHolder, &taken);
    } else {
        if (options.tree.addPopupTexts && written)
            AddTreeTextHolder(app, page.pageHeight >= page.pageWidth, &taken);
        if (options.tree.addPhotoHolder)
            AddTreePhotoHolder(app, &taken);
        // The title is added after the popup texts and is not in `objects`, so it gets none.
        AddTreeTextBox(app, 0, QString::fromLatin1(kTemplateTitleLead) + QStringLiteral("\r\n") + DoNameFlip(name));
    }
    if (childrenLeftOut)
        app.prompter.message(QString::fromLatin1(kChildrenLeftOutMessage));

    // Listeners, thumbnails and the composed page are brought up to date once, after the last
    // object is in place.
    app.doc.objectsChanged.notify(app.doc);
    LoadThumbnailImages(app.doc);
    ComposePage(app.doc);

    TreeBuildResult result;
    result.outcome = TreeOutcome::Built;
    result.persons = slots.persons;
    return result;
}

}  // namespace kv::family
