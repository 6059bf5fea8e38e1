#pragma once

#include "family/DBLines.h"
#include "family/trees/TreeBuilder.h"

#include <QString>
#include <QStringList>

namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::family {

struct DBRecordRange;

// Tree templates: a page drawn by hand whose objects mark where the persons of a tree go.
// Slot 1 is the first marked object, slot 2 the next one up the stack, and so on, in the
// Ahnentafel numbering of the ancestor lists. The slots travel with the page file; once
// such a page is opened again, "Standard" (or "Couple") fills them with a person's
// ancestors, or with a couple, both ancestries and their children.

inline const char* const kNoTemplateBaseMessage =
    "You have to select a base graphic.  It and all above will be template nodes.";
inline const char* const kTemplateMadeMessage =
    "Text locations determeined.  To finish template, \"Merge All Layers\" and save as .kvp file";
inline const char* const kNotATreeTemplateMessage = "This page is not a Tree template.";
inline const char* const kNoSpouseNumberMessage = "This person has no spouse number ";
inline const char* const kChildrenLeftOutMessage =
    "Some children were left out: a template holds at most 64 persons.";
inline const char* const kTemplateTitleLead = "Family Tree of";

// Turns the objects from `first` up to the top one into template slots (at most 64; the
// objects above the 64th are left out): each slot is its object's corners. Slots above
// the last one are emptied. Returns the number of slots.
int CaptureTemplateSlots(page::Page& page, int first);

// The main window's "Auto Tree": the selected object and all above become the template's
// slots, then the Auto-Tree Manager asks for the template's kind. False (after the plain
// message) when nothing is selected.
bool MakeTreeTemplate(base::AppContext& app);

// The Auto-Tree Manager's OK: "Couples Tree" on or off and the number of child places as
// typed. False when that is no whole number from 0 to 64; nothing changes then.
bool SetAutoTreeKind(page::Page& page, bool couples, const QString& childrenText);

// The spouse number `s` (1 for the first "Spouse:" line of the record) and that marriage's
// children: the lines after a "Children:" line right below it that begin with a blank,
// trimmed, in record order. An empty spouse when the record has fewer marriages.
struct SpouseAndChildren
{
    QString spouse;
    QStringList children;
};
SpouseAndChildren GetSpouseAndChildren(const DBLines& db, const DBRecordRange& record, int s);

// What the database window's check boxes and its "Spouse#" field ask of a fill.
struct TemplateFillOptions
{
    TreeOptions tree;
    QString spouseNumber = QStringLiteral("1");  // "Spouse#"; no number or 0 counts as 1
};

// "Standard" (and "Couple"): fills the template page with `name`'s ancestors, or for a
// couples template with the person, the chosen spouse, both ancestries and their
// children, each slot with its text object and popup text, then the holders. The page's
// own drawing stays; a previous tree's objects go. `persons` of the result holds the
// stored name in each slot (entry t for slot t).
TreeBuildResult FillTreeTemplate(base::AppContext& app, const QString& name,
                                 const TemplateFillOptions& options);

}  // namespace kv::family
