#pragma once

#include <QString>
#include <QStringList>

namespace kv::base {

// Preference and state files are plain text, one entry per line, each line ended by a
// line feed. A writer always rewrites the whole file; it goes to a temporary file that
// replaces the old one only when complete, so a failed write never leaves half a file.
bool WriteTextLines(const QString& path, const QStringList& lines);

// The lines of a text file (without their line ends); an empty list when it is missing.
// `ok` tells whether the file existed and could be read.
QStringList ReadTextLines(const QString& path, bool* ok = nullptr);

}  // namespace kv::base
