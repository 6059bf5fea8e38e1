#pragma once

#include "family/trees/TreeBuilder.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace kv::page {
struct PageCorners;
}  // namespace kv::page

namespace kv::family {

// The [KFT] menu's link buttons: small pictures placed beside a person's name on a tree
// page that lead to that person's own tree page, descendants page or any page, or open a
// popup photo. They carry the stack order 1000 of tree objects, so the next tree build on
// the page removes them.

inline const char* const kNoNameForLinkMessage = "No name has been selected for linking.";
inline const char* const kNotANameForLinkMessage = "You must select a name to add an Auto Link Button.";
inline const char* const kNoPhotoHolderForLinkMessage =
    "You must add a Popup Photo Holder before adding Popup Photos";
inline const char* const kAutoTreeUnsavedQuestion =
    "There are changes to the current page that have not been saved.  Start a new page anyway?";

enum class TreeLinkKind : int {
    ExtendedTree = 0,
    PaternalTree = 1,
    MaternalTree = 2,
    Descendants = 3,
    GraphicPage = 4,
    EmbeddedPhoto = 5,
};

// The button's picture in the program data folder: "TreeLink-KFT.png",
// "DescendantsLink-KFT.png", "GraphicPageLink-KFT.png" or "Camera-KFT.png".
QString TreeLinkPicture(TreeLinkKind kind);

// The page a tree or descendants button leads to, from the person's text object: its first
// line with blanks turned into "-" and the suffix of the kind ("-Tree", "-Tree-p",
// "-Tree-m", "-Descendants"), made a page name as the tree builders name their pages
// ("John Smith" / "1900-1980" gives "john-smith-tree"). "dummy" for a graphic page button
// (chosen in the page-link dialog afterwards), empty for the camera.
QString TreeLinkTarget(const QString& personText, TreeLinkKind kind);

// The button's frame in page-view pixels (a view of `view` size) beside the person object
// of corners `person`: 0.02 of the view's width wide (0.06 on a "  Vertical Phone Page"),
// as high as the picture's shape asks, at the corner the kind takes.
QRectF TreeLinkButtonFrame(TreeLinkKind kind, bool phonePage, const page::PageCorners& person,
                           QSizeF view, QSize picture);

// "  Extended Tree", "  Paternal Tree", "  Maternal Tree", "  Descendants", "  Graphic
// Page": adds the kind's button beside the selected text object and selects it; the
// graphic page button then opens the page-link dialog. Returns the button's index, 0 when
// refused (no selection, not a text object, a full page, a missing picture; each says why).
int AddTreeLinkButton(base::AppContext& app, TreeLinkKind kind);

// "  Embedded Photo": the same checks and, before any button is added, a Popup Photo
// Holder on the page; then the camera button, and the holder picture editor (modal) for
// its popup photo, preset as a tree's photos are shown; afterwards the button links its
// popup photo. Returns the button's index, 0 when refused.
int AddEmbeddedPhotoButton(base::AppContext& app);

// "Create Auto-Extended Tree" and "Create Auto-Descendants" (no menu lists them): after
// asking when the page has unsaved changes, saves the recovery copy, then fills the template
// page (or builds the descendants tree) for the person whose name the selected text object
// shows, with Back and Home buttons and no photo holder.
TreeBuildResult CreateAutoTree(base::AppContext& app, bool descendants, TreeOptions options);

}  // namespace kv::family
