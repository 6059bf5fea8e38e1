#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The handler of the first-level [Layer] menu; the row's exact text is the command.
// Selection, restacking, merging, flattening, visibility, locks and cut-outs; the
// flatten and merge pictures themselves are the rendering layer's (app.operations).
void DoLayerMenuItem(AppContext& app, MenuHost& host, const QString& row);
// [Reorder Layer]: moves the selected object in the stacking order.
void ReorderLayer(AppContext& app, MenuHost& host, const QString& row);

inline constexpr const char* kHiddenLayersDeletedMessage = "All hidden layers have been deleted";
inline constexpr const char* kRecoveryPageFile = "RecoveryProject.kvp";
inline constexpr const char* kDoesNotApplyToObjectMessage =
    "This operation does not apply to this type of object";
inline constexpr const char* kNoObjectToFitMessage = "No object was chosen to fit to the background";
inline constexpr const char* kNoMaskSelectedMessage =
    "You must select a mask object for this command to operate";
inline constexpr const char* kNoCutoutsMessage = "No cutout objects have been set for this page";
