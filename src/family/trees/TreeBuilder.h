#pragma once

#include "family/trees/TreePersons.h"
#include "web/PopupText.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::family {

struct FamilyData;

// The family-tree pages: a builder turns the current page into one person's tree. Every
// builder runs the same steps (validate, remove the previous tree, draw the picture, add
// the buttons or the menu, place the picture, populate, add the title); only the layout
// and the persons of its slots differ. Every object a build adds carries the stack order
// 1000, which is how the next build finds and removes it.

inline const char* const kNoTreeNameMessage =
    "You must first select a database name/entry to build a tree.";
inline const char* const kNoDescendantsNameMessage =
    "You must first select a database name/entry to build a Descendants tree.";
inline const char* const kTooManyGenerationsMessage =
    "This number of generations is to large for this page format";
inline const char* const kGenerationsNotANumberMessage =
    "Enter a number of generations from 1 to 6.";
inline const char* const kTooManyTreeSlotsMessage =
    "This tree has more persons than a page can hold (at most 129).";
inline const char* const kTreeMenuUnreadableMessage = "The tree menu file could not be read.";
inline const char* const kTreePictureName = "TestTree.png";
inline constexpr int kTreeStackOrder = 1000;
// Slots 1..129 hold persons (slot 0 is the title).
inline constexpr int kMaxTreeSlot = 129;

// What the database window's check boxes ask of a build, and the sources a test replaces.
struct TreeOptions
{
    bool addBackHome = true;      // "Add Back/Home Buttons" (left out when the menu is added)
    bool addMenu = false;         // "Add Menu"
    bool populate = true;         // person objects, popup texts and holders
    bool addPopupTexts = true;    // "Add Popup Text Data"
    bool addPhotoHolder = false;  // "Add Popup Photo Holder"
    bool addHistoryEventsBtn = false;
    YearClock currentYear = SystemYearClock();
    web::NumberDraw popupNameDraw;  // empty: drawn from the clock
    // Shows (true) and hides (false) the window's "Computing Tree" panel and lets it paint.
    std::function<void(bool)> showPanel;
};

enum class TreeOutcome { Built, Refused, Busy };

struct TreeBuildResult
{
    TreeOutcome outcome = TreeOutcome::Refused;
    // The stored name of the person in each slot: persons[t] for slot t, [0] (the title)
    // empty. The person objects and popup texts were made from this list.
    QStringList persons;
    // Where a caption is written into the tree picture (page pixels); empty without one.
    QRectF caption;
};

// "Side-to-Side Tree": the ancestors of `name` over `generations` ("1".."6") columns.
TreeBuildResult BuildSideToSideTree(base::AppContext& app, const QString& name,
                                    const QString& generations, const TreeOptions& options);
// "Double Sided Tree": the ancestors of `name` in two mirrored halves, the father's line to
// the left of the middle and the mother's to the right, the person below between them.
TreeBuildResult BuildDoubleSidedTree(base::AppContext& app, const QString& name,
                                     const QString& generations, const TreeOptions& options);
// "Vertical Phone Tree": the ancestors of `name` from the top of the page down to the person
// (at most five generations drawn; six are drawn as four, fewer than three draw no box). No
// tree kind is left set after it.
TreeBuildResult BuildVerticalTree(base::AppContext& app, const QString& name,
                                  const QString& generations, const TreeOptions& options);
// "Descendants Tree": up to three marriages of `name` with their children, and the siblings.
TreeBuildResult BuildDescendantsTree(base::AppContext& app, const QString& name,
                                     const TreeOptions& options);

// Deletes every object of the previous tree (stack order 1000) and every photo and text
// holder of the page, the user's own included. Returns how many went.
int RemoveTreeObjects(page::PageDocument& doc);

// What the page reset clears of the builders' state: the slots and the tree kind.
void ClearTreeState(FamilyData& family);

// The text size of a tree's text object for its slot, H being the page view's height.
// autoTreeType (0 standard, 1 couples) matters only for the template tree.
float TreeTextSize(TreeKind treeKind, int slot, double viewHeight, int autoTreeType = 0);

// The pieces of a build that the template fill uses, which draws no picture: the text
// object of one slot (nothing for an empty slot; the object's index, else 0), the Back and
// Home buttons, the menu button with the tree menu, and the count of the objects the next
// build removes.
// The buttons, the menu and the holders below take `taken`, when given, as the places
// (page-view pixels) they must not cover: each goes to its usual place when that is clear,
// else to the nearest clear one, and adds the place it took.
int AddTreeTextBox(base::AppContext& app, int slot, const QString& text);
void AddTreeBackHomeButtons(page::PageDocument& doc, platform::Prompter& prompter,
                            const platform::ProductPaths& paths,
                            TreeKind treeKind, std::vector<QRectF>* taken = nullptr);
void AddTreeMenu(page::PageDocument& doc, platform::Prompter& prompter, const platform::ProductPaths& paths,
                 TreeKind treeKind, std::vector<QRectF>* taken = nullptr);
int CountTreeObjects(const page::PageDocument& doc);
// The popup text of each (object index, stored name) from the person's record, as a tree of
// `treeKind` makes it; false when one could not be written (it said why).
bool AddTreePopupTexts(page::PageDocument& doc, platform::Prompter& prompter, const FamilyData& family,
                       const std::vector<std::pair<int, QString>>& objects, TreeKind treeKind,
                       const TreeOptions& options);
// The population's holders: the popup text holder (centred at the left on a tall page,
// else at the top) and the popup photo holder over the middle of the page.
void AddTreeTextHolder(base::AppContext& app, bool tall, std::vector<QRectF>* taken = nullptr);
void AddTreePhotoHolder(base::AppContext& app, std::vector<QRectF>* taken = nullptr);
// Places object i at `rect` (page-view pixels) or, when that covers something of `taken`,
// at the nearest place clear of it; the place joins `taken`.
void PlaceTreeObjectClear(page::PageDocument& doc, int i, const QRectF& rect, std::vector<QRectF>* taken);
// The places of slots 1..last of the tree's slots and of slot 0 (the title), in page-view
// pixels, for the objects that must not cover them.
std::vector<QRectF> TreeSlotPlaces(const page::PageDocument& doc, const FamilyData& family, int last);

// "Link Data to Selected Object": gives the selected object the popup text of `name`'s
// record, after adding the page's Text Holder when it has none; the object stays selected.
// False when nothing was linked (no selection, no name).
bool LinkDataToSelectedObject(base::AppContext& app, const QString& name,
                              const web::NumberDraw& draw = {});

}  // namespace kv::family
