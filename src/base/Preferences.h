#pragma once

#include "base/KVGlobals.h"
#include "platform/ProductPaths.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

namespace kv::base {

// The preference and state files in the folder table's `programDataDir`: plain text, one entry per line,
// line feeds, the whole file rewritten by every writer. A missing file means the reader's
// defaults; a damaged line or value keeps the default of that entry, so start-up always
// completes. Keys are compared case-sensitively and only the text before a line's first
// "=" is a key.

// The fills of the twelve saved-colour swatches before any were saved: brown, then light
// grey.
inline constexpr std::array<QRgb, 12> kInitialSavedColors = {
    0xFFA52A2A, 0xFFE0E0E0, 0xFFE0E0E0, 0xFFE0E0E0, 0xFFE0E0E0, 0xFFE0E0E0,
    0xFFE0E0E0, 0xFFE0E0E0, 0xFFE0E0E0, 0xFFE0E0E0, 0xFFE0E0E0, 0xFFE0E0E0};

// The most recent pages that "RecentPages.txt" keeps.
inline constexpr int kMaxRecentPages = 15;

// --- Start-up readers ---------------------------------------------------------------

// Fills the preferred font families from "PreferredFonts.txt"; a missing file is created with the
// three default families. An existing but empty file gives an empty list.
void LoadPreferredFonts(const platform::ProductPaths& paths, QStringList& fonts);
// Fills the remembered folders from "PreferredFolders.txt" when it exists.
void LoadPreferredFolders(const platform::ProductPaths& paths, KVGlobals& settings);
// Fills the saved-colour swatches from "SavedColors.txt"; swatches the file does not
// give keep their initial fills.
void LoadSavedColors(const platform::ProductPaths& paths, std::array<QRgb, 12>& colors);
// Fills the default frame and shadow style from "FrameStyles.txt"; a missing file is
// created with the default style.
void LoadFrameStyles(const platform::ProductPaths& paths, FrameStyle& style);

// --- Written when the main window closes --------------------------------------------
// Each returns false when the file could not be written (the old file is then left as
// it was).
bool WritePreferredFoldersFile(const platform::ProductPaths& paths, const KVGlobals& settings);
bool WritePreferredFontsFile(const platform::ProductPaths& paths, const QStringList& fonts);
bool WriteSavedColorsFile(const platform::ProductPaths& paths, const std::array<QRgb, 12>& colors);

// --- Default frame and shadow style -------------------------------------------------

// Writes "FrameStyles.txt" from the default style, after making `shadowDirection` (the
// page's shadow direction in use) its shadow angle.
bool WriteFrameStyleFile(const platform::ProductPaths& paths, FrameStyle& style, int shadowDirection);

// --- Recent pages -------------------------------------------------------------------

// Fills `recentPages` from "RecentPages.txt", newest first.
void GetRecentPages(const platform::ProductPaths& paths, QStringList& recentPages);
// Puts a page path at the top of "RecentPages.txt", drops an equal entry (exact,
// case-sensitive text) and keeps the newest kMaxRecentPages.
bool AddRecentPage(const platform::ProductPaths& paths, QStringList& recentPages, const QString& path);
// Rewrites "RecentPages.txt" from `recentPages`.
bool WriteRecentPagesFile(const platform::ProductPaths& paths, const QStringList& recentPages);
// Drops the listed pages whose file no longer exists from "RecentPages.txt" and fills
// `recentPages` with the rest. False when the file does not exist (nothing to list).
bool PruneRecentPages(const platform::ProductPaths& paths, QStringList& recentPages);
// Empties `recentPages` and deletes "RecentPages.txt".
void ClearRecentPages(const platform::ProductPaths& paths, QStringList& recentPages);

// --- Favourite folders --------------------------------------------------------------

// Fills `favoriteFolders` from "FavoriteFolders.txt", in the order they were added.
void GetFavoriteFolders(const platform::ProductPaths& paths, QStringList& favoriteFolders);
// Rewrites "FavoriteFolders.txt" from `favoriteFolders`.
bool WriteFavoriteFoldersFile(const platform::ProductPaths& paths, const QStringList& favoriteFolders);

// --- Holder ratios (width over height of the last holder of each kind) -------------
// A writer rewrites its file with one number; a reader gives 0 when the file is missing,
// its first line is empty, or the line holds no usable ratio.

bool SaveBookHolderRatio(const platform::ProductPaths& paths, float ratio);
bool SaveSSHolderRatio(const platform::ProductPaths& paths, float ratio);
bool SavePhotoHolderRatio(const platform::ProductPaths& paths, float ratio);
bool SaveGraphicMessageHolderRatio(const platform::ProductPaths& paths, float ratio);
bool SaveObjectRatio(const platform::ProductPaths& paths, float ratio);
float GetBookHolderRatio(const platform::ProductPaths& paths);
float GetSSHolderRatio(const platform::ProductPaths& paths);
float GetPhotoHolderRatio(const platform::ProductPaths& paths);
float GetGraphicMessageHolderRatio(const platform::ProductPaths& paths);
float GetObjectRatio(const platform::ProductPaths& paths);

// --- Sorted name lists --------------------------------------------------------------

// Adds a name to a list kept sorted without regard to letter case; a name the list
// already holds (in any letter case) is not added again. Returns whether it was added.
bool AddSortedUnique(QStringList& list, const QString& name);

}  // namespace kv::base
