#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The page-wide layer operations of the [Layer] menu: selection, flattening, visibility and
// cut-outs; the flatten and merge pictures themselves are the rendering layer's
// (app.operations).
void SelectAllObjects(AppContext& app);
// Selects the object chosen in the layer strip again.
void ReSelectObject(AppContext& app, MenuHost& host);
void DeleteHiddenLayers(AppContext& app, MenuHost& host);
void FlattenAllLayers(AppContext& app, MenuHost& host);
void FullFillBackground(AppContext& app, MenuHost& host);
void SetAsCutoutLayer(AppContext& app, MenuHost& host);
void ApplyCutouts(AppContext& app, MenuHost& host);
// The non-reversible question; true for yes.
bool ConfirmLayerChange(AppContext& app);

inline constexpr const char* kHiddenLayersDeletedMessage = "All hidden layers have been deleted";
inline constexpr const char* kRecoveryPageFile = "RecoveryProject.kvp";
inline constexpr const char* kDoesNotApplyToObjectMessage =
    "This operation does not apply to this type of object";
inline constexpr const char* kNoObjectToFitMessage = "No object was chosen to fit to the background";
inline constexpr const char* kNoMaskSelectedMessage =
    "You must select a mask object for this command to operate";
inline constexpr const char* kNoCutoutsMessage = "No cutout objects have been set for this page";
