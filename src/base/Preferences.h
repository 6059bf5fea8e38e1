#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>

namespace kv::base {

struct AppContext;

// The preference and state files in `programDataDir`: plain text, one entry per line,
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

// Fills `preferredFonts` from "PreferredFonts.txt"; a missing file is created with the
// three default families. An existing but empty file gives an empty list.
void LoadPreferredFonts(AppContext& app);
// Fills the remembered folders from "PreferredFolders.txt" when it exists.
void LoadPreferredFolders(AppContext& app);
// Fills the saved-colour swatches from "SavedColors.txt"; swatches the file does not
// give keep their initial fills.
void LoadSavedColors(AppContext& app);
// Fills the default frame and shadow style from "FrameStyles.txt"; a missing file is
// created with the default style.
void LoadFrameStyles(AppContext& app);

// --- Written when the main window closes --------------------------------------------
// Each returns false when the file could not be written (the old file is then left as
// it was).
bool WritePreferredFoldersFile(AppContext& app);
bool WritePreferredFontsFile(AppContext& app);
bool WriteSavedColorsFile(AppContext& app);

// --- Default frame and shadow style -------------------------------------------------

// Writes "FrameStyles.txt" from the default style, with `shadowDirection` (the page's
// shadow direction in use) as its shadow angle.
bool WriteFrameStyleFile(AppContext& app, int shadowDirection);

// --- Recent pages -------------------------------------------------------------------

// Fills `recentPages` from "RecentPages.txt", newest first.
void GetRecentPages(AppContext& app);
// Puts a page path at the top of "RecentPages.txt", drops an equal entry (exact,
// case-sensitive text) and keeps the newest kMaxRecentPages.
bool AddRecentPage(AppContext& app, const QString& path);
// Rewrites "RecentPages.txt" from `recentPages`.
bool WriteRecentPagesFile(AppContext& app);
// Drops the listed pages whose file no longer exists from "RecentPages.txt" and fills
// `recentPages` with the rest. False when the file does not exist (nothing to list).
bool PruneRecentPages(AppContext& app);
// Empties `recentPages` and deletes "RecentPages.txt".
void ClearRecentPages(AppContext& app);

// --- Favourite folders --------------------------------------------------------------

// Fills `favoriteFolders` from "FavoriteFolders.txt", in the order they were added.
void GetFavoriteFolders(AppContext& app);
// Rewrites "FavoriteFolders.txt" from `favoriteFolders`.
bool WriteFavoriteFoldersFile(AppContext& app);

// --- Holder ratios (width over height of the last holder of each kind) -------------
// A writer rewrites its file with one number; a reader gives 0 when the file is missing,
// its first line is empty, or the line holds no usable ratio.

bool SaveBookHolderRatio(AppContext& app, float ratio);
bool SaveSSHolderRatio(AppContext& app, float ratio);
bool SavePhotoHolderRatio(AppContext& app, float ratio);
bool SaveGraphicMessageHolderRatio(AppContext& app, float ratio);
bool SaveObjectRatio(AppContext& app, float ratio);
float GetBookHolderRatio(AppContext& app);
float GetSSHolderRatio(AppContext& app);
float GetPhotoHolderRatio(AppContext& app);
float GetGraphicMessageHolderRatio(AppContext& app);
float GetObjectRatio(AppContext& app);

// --- Sorted name lists --------------------------------------------------------------

// Adds a name to a list kept sorted without regard to letter case; a name the list
// already holds (in any letter case) is not added again. Returns whether it was added.
bool AddSortedUnique(QStringList& list, const QString& name);

}  // namespace kv::base
