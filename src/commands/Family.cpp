/*
 * Serves the family rows: one opens the database window, some add the tree link button that a
 * table pairs with their id, and the rest build a whole tree in one of two forms.
 */
#include "commands/Family.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/PageOperations.h"
#include "base/Windows.h"
#include "commands/MenuCommand.h"
#include "family/FamilyDatabase.h"
#include "family/templates/TreeLinkButtons.h"

using namespace kv::base;
using namespace kv::family;

namespace kv::commands {

namespace {

// The tree link buttons, listed and not.
struct LinkRow
{
    CommandId id;
    TreeLinkKind kind;
};

constexpr LinkRow kLinkRows[] = {
    {CommandId::FamilyExtendedTree, TreeLinkKind::ExtendedTree},
    {CommandId::FamilyPaternalTree, TreeLinkKind::PaternalTree},
    {CommandId::FamilyMaternalTree, TreeLinkKind::MaternalTree},
    {CommandId::FamilyDescendants, TreeLinkKind::Descendants},
    {CommandId::FamilyGraphicPage, TreeLinkKind::GraphicPage},
    {CommandId::FamilyEmbeddedPhoto, TreeLinkKind::EmbeddedPhoto},
};

}  // namespace

void OpenFamilyDatabase(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showFamilyDatabase();
}

void AddFamilyLinkButton(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // FamilyGraphicPage, for example, adds a TreeLinkKind::GraphicPage button. An id missing from
    // the table adds nothing and leaves the panels open.
    for (const LinkRow& r : kLinkRows) {
        if (r.id == row.id) {
            host.hideMenuPanels();
            AddTreeLinkButton(app, r.kind);
        }
    }
}

void CreateFamilyAutoTree(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    // Any id other than FamilyCreateAutoDescendants asks for the extended form. The panels are
    // closed here only on a Refused outcome.
    const bool descendants = row.id == CommandId::FamilyCreateAutoDescendants;
    if (CreateAutoTree(app, descendants, TreeOptions{}).outcome == TreeOutcome::Refused)
        host.hideMenuPanels();
}

}  // namespace kv::commands
