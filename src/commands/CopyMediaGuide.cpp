/*
 * Looks the chosen row's id up in a fixed table of guide kinds, closes the menu panels, then
 * passes the kind on to the copying code, or an empty value when the table has no such id.
 */
#include "commands/CopyMediaGuide.h"

#include "base/MenuHost.h"
#include "commands/MenuCommand.h"
#include "editing/GuideCopy.h"

#include <optional>
#include <utility>

using namespace kv::base;
using namespace kv::editing;

namespace kv::commands {

void CopyGuide(AppContext& app, MenuHost& host, const MenuCommand& row)
{
    using C = CommandId;
    static constexpr std::pair<C, GuideKind> kKinds[] = {
        {C::CopyGuideSlideshow, GuideKind::Slideshow},
        {C::CopyGuidePopupPhoto, GuideKind::PopupPhoto},
        {C::CopyGuideMenuPhoto, GuideKind::MenuPhoto},
        {C::CopyGuideGraphicMessage, GuideKind::GraphicMessage},
        {C::CopyGuideBookPage, GuideKind::BookPage},
        {C::CopyGuideUserSelected, GuideKind::UserSelected},
    };
    // The caption above the kinds copies nothing and says so.
    std::optional<GuideKind> kind;
    // CopyGuideBookPage, for example, gives GuideKind::BookPage. An id outside the table leaves
    // `kind` empty, and CopyMediaGuide is still called.
    for (const auto& [id, k] : kKinds)
        if (id == row.id)
            kind = k;
    host.hideMenuPanels();
    CopyMediaGuide(app, kind);
}

}  // namespace kv::commands
