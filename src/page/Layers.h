#pragma once

#include <QString>

namespace kv::platform {
class Prompter;
}  // namespace kv::platform

namespace kv::base {
struct AppContext;
class PageOperations;
}  // namespace kv::base

namespace kv::page {

struct PageDocument;

// The page-wide layer operations of the [Layer] menu: selection, flattening, visibility and
// cut-outs; the flatten and merge pictures themselves are the rendering layer's
// (app.operations).
void SelectAllObjects(PageDocument& doc, base::PageOperations& operations);
// Selects the object chosen in the layer strip again.
void ReSelectObject(PageDocument& doc, base::PageOperations& operations);
// [Layer] "Delete Hidden Layers": the hidden objects go, and a message says so.
void DeleteHiddenLayers(PageDocument& doc, platform::Prompter& prompter);
void FlattenAllLayers(base::AppContext& app);
// The selection fills the page and is locked; false when there was none to take (an alert
// says so), true once it was taken (the menus close then), even when its picture was not
// found.
bool FullFillBackground(PageDocument& doc, platform::Prompter& prompter);
void SetAsCutoutLayer(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations);
// "Apply Cutouts" in two steps, between which the panels close: whether any object is a
// cut-out layer (an alert otherwise) and the non-reversible question was answered yes;
// then the page picture made without them.
bool ConfirmApplyCutouts(PageDocument& doc, platform::Prompter& prompter);
void ApplyCutouts(PageDocument& doc, base::PageOperations& operations);
// The non-reversible question; true for yes.
bool ConfirmLayerChange(PageDocument& doc, platform::Prompter& prompter);

inline constexpr const char* kHiddenLayersDeletedMessage = "All hidden layers have been deleted";
inline constexpr const char* kRecoveryPageFile = "RecoveryProject.kvp";
inline constexpr const char* kDoesNotApplyToObjectMessage =
    "This operation does not apply to this type of object";
inline constexpr const char* kNoObjectToFitMessage = "No object was chosen to fit to the background";
inline constexpr const char* kNoMaskSelectedMessage =
    "You must select a mask object for this command to operate";
inline constexpr const char* kNoCutoutsMessage = "No cutout objects have been set for this page";

}  // namespace kv::page
