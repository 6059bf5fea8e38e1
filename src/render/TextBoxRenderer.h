#pragma once

#include "render/ComposeRequest.h"
#include "render/ObjectRenderer.h"
#include "render/TextBoxDrawing.h"

#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct Page;
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
struct ProductPaths;
}  // namespace kv::platform

namespace kv::render {

// The compositor's renderer of text boxes: the text laid out at page resolution
// with the font scaled from the view width the box was made at, its extrusion, gradient,
// texture and outline (TextBoxDrawing), reduced to the composite's scale, turned, given
// its drop shadow and pasted centred on the box with its opacity. A screen rendering is
// kept as the box's render cache like a picture object's.

// The texture picture a text box names: a factory texture (a bare name holding "KVTX",
// in the textures folder) when it exists, else the named file itself when it exists (a
// user's picture); empty when neither does, and the box is then drawn untextured.
QString TextBoxTexturePath(const QString& textureStr, const QString& texturesDir);

// The page width text sizes are scaled to (textBaseWidth, else the page width).
int TextBaseWidth(const page::Page& page, const RenderState& render);

// The rules the compositor draws text box i with, for a text picture of `size` pixels at
// the resolution of the composition (the outline's full set only at full resolution).
// Fills in the geometry's initialScreenW, initialScreenH (the view's size) and
// initialZoomFactor (1) of a record that lacks them.
TextPictureRules DisplayTextRules(page::PageDocument& doc, const RenderState& render,
                                  const platform::ProductPaths& paths, int i, QSize size, Resolution resolution);

// Draws text box i into app.render.pageComposite as the request asks; a hidden box draws nothing.
void DisplayText(base::AppContext& app, int i, const ComposeRequest& request);
// What DisplayText pastes, without pasting it (as SubImagePaste).
std::optional<ObjectPaste> TextPaste(base::AppContext& app, int i, const ComposeRequest& request);

// The live selection's picture of text box i at `size` page pixels (the size of its
// selection frame): the same rules, the letters centred vertically for family-tree boxes
// (stackOrder 1000), the texture only when asked, here or by the live controls'
// renderTextTexture (the conversion into a picture), the
// outline's full set only while a full-resolution request waits for the selection to end
// (RenderState::fullResolutionPending). Fills in the geometry's initialScreenW,
// initialScreenH (the view's size) and initialZoomFactor (the zoom) of a record that lacks
// them. An error is reported and gives the empty bitmap.
pixels::Bitmap RenderTextBox(base::AppContext& app, int i, QSize size, bool withTexture = false);

}  // namespace kv::render
