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

// The link button items; the paternal and maternal ones are in no menu list.
struct LinkRow
{
    const char* text;
    TreeLinkKind kind;
    bool listed;
    CommandId id;
};

constexpr LinkRow kLinkRows[] = {
    {"  Extended Tree", TreeLinkKind::ExtendedTree, true, CommandId::FamilyExtendedTree},
    {"  Paternal Tree", TreeLinkKind::PaternalTree, false, CommandId::Caption},
    {"  Maternal Tree", TreeLinkKind::MaternalTree, false, CommandId::Caption},
    {"  Descendants", TreeLinkKind::Descendants, true, CommandId::FamilyDescendants},
    {"  Graphic Page", TreeLinkKind::GraphicPage, true, CommandId::FamilyGraphicPage},
    {"  Embedded Photo", TreeLinkKind::EmbeddedPhoto, true, CommandId::FamilyEmbeddedPhoto},
};

void addLinkButton(AppContext& app, MenuHost& host, TreeLinkKind kind)
{
    host.hideMenuPanels();
    AddTreeLinkButton(app, kind);
}

}  // namespace

void OpenFamilyDatabase(AppContext& app, MenuHost& host, const MenuCommand&)
{
    host.hideMenuPanels();
    app.windows.showFamilyDatabase(app);
}

void AddFamilyLinkButton(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    for (const LinkRow& r : kLinkRows)
        if (r.listed && r.id == row.id)
            addLinkButton(app, host, r.kind);
}

bool DoFamilyTreeMenuItem(AppContext& app, MenuHost& host, const QString& item)
{
    if (item == QLatin1String("Open Family Database")) {
        host.hideMenuPanels();
        app.windows.showFamilyDatabase(app);
        return true;
    }
    for (const LinkRow& r : kLinkRows) {
        if (item == QLatin1String(r.text)) {
            addLinkButton(app, host, r.kind);
            return true;
        }
    }
    const bool extended = item == QLatin1String("Create Auto-Extended Tree");
    if (extended || item == QLatin1String("Create Auto-Descendants")) {
        if (CreateAutoTree(app, !extended, TreeOptions{}).outcome == TreeOutcome::Refused)
            host.hideMenuPanels();
        return true;
    }
    return false;
}

}  // namespace kv::commands
