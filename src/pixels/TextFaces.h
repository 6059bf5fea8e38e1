#pragma once

#include <QFont>
#include <QString>

namespace kv::pixels {

// Pages name their text faces by the names their makers' systems use ("Times Roman",
// "Arial", "Tahoma"). A Linux desktop seldom has those faces, and its own fallback for an
// unknown name is a sans-serif face with other letter widths, so a text box sized for
// its face would wrap and clip differently. These map such a name to an installed face
// with the same letter widths (metric-compatible) where one exists, else to the closest
// installed face; a name that is installed is used as it is.

// The installed family that draws `family`; `family` itself when it is installed or
// nothing better is known.
QString InstalledFaceFor(const QString& family);

// A font of the installed face for `family` (no size or style set).
QFont TextFace(const QString& family);

}  // namespace kv::pixels
