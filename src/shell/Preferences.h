#pragma once

struct AppContext;

// The preference files written when the main window closes. Each returns false when the
// file could not be written (the old file is then left as it was).
bool WritePreferredFoldersFile(AppContext& app);
bool WritePreferredFontsFile(AppContext& app);
bool WriteSavedColorsFile(AppContext& app);
