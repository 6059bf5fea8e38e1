#pragma once

#include <QString>

struct AppContext;

// The guard in front of commands that cannot be undone: true without asking on a page
// with no objects, else the platform's warning dialog; true only for Yes.
bool DoNonReversibleOperation(AppContext& app, const QString& message);

inline constexpr const char* kNotReversibleQuestion =
    "This operation is not reversible.  Proceed?";
