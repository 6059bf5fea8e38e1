#pragma once

#include <QString>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::page {

// The guard in front of commands that cannot be undone: true without asking on a page
// with no objects, else the platform's warning dialog; true only for Yes.
bool DoNonReversibleOperation(base::AppContext& app, const QString& message);

inline constexpr const char* kNotReversibleQuestion =
    "This operation is not reversible.  Proceed?";

}  // namespace kv::page
