#pragma once

#include <QString>

struct AppContext;

// Writes the open page to a page file at `path`. Reports its own failure with the
// platform message "Error occurred in writing the project file @ <step>; n=<objects>"
// and returns false; the caller goes on.
bool SavePageFile(AppContext& app, const QString& path);
