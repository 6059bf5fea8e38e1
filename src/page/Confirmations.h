#pragma once

#include <QString>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {

struct PageDocument;

// The guard in front of commands that cannot be undone: true without asking on a page
// with no objects, else the platform's warning dialog; true only for Yes.
bool DoNonReversibleOperation(PageDocument& doc, platform::Prompter& prompter, const QString& message);

inline constexpr const char* kNotReversibleQuestion =
    "This operation is not reversible.  Proceed?";

}  // namespace kv::page
