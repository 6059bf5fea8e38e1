#pragma once

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {

struct PageDocument;

// The align and match buttons of the tool strip. With a single selection the reference is
// the previous object, as its last commit recorded it in page-image pixels, and only the
// live selection changes (the record learns it at the next commit). With a
// multi-selection the reference is the selected object's record, and every member's
// record is rewritten at once; every member is read and checked before any is written,
// so a member whose corners cannot be read (or, for the match commands, whose width or
// height is zero) leaves the whole selection as it was. The buttons close the menus first.
void AlignLeftEdges(PageDocument& doc, platform::Prompter& prompter);
void AlignTopEdges(PageDocument& doc, platform::Prompter& prompter);
void AlignRightEdges(PageDocument& doc, platform::Prompter& prompter);
void AlignBottomEdges(PageDocument& doc, platform::Prompter& prompter);
void MatchWidth(PageDocument& doc, platform::Prompter& prompter);
void MatchHeight(PageDocument& doc, platform::Prompter& prompter);
void MatchRotation(PageDocument& doc, platform::Prompter& prompter);

inline constexpr const char* kNoPreviousObjectMessage =
    "There is no previous object identified to match to";
inline constexpr const char* kUnreadableSelectionMessage = "A program error has occured";

}  // namespace kv::page
