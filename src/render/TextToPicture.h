#pragma once

#include "render/TextBoxDrawing.h"

#include <QSize>

namespace kv::base {
struct AppContext;
}  // namespace kv::base
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
struct ProductPaths;
}  // namespace kv::platform

namespace kv::render {

// "Convert-to-Image" of a text box: the box drawn at twice its frame's size on screen, by
// the text box rules with the extrusion always along (2, 1), its texture whenever it has
// one and the outline's eight copies at a width scaled to the page, made at least 1080
// pixels wide, becomes the object's stored picture; its JPEG copy lies on white. (The
// text entry panel's "Make Image" is the other way: the box at page scale.)

inline constexpr int kConvertedTextMinWidth = 1080;

// The picture size of a render of `render` pixels: the render itself when at least 1080
// wide, else 1080 wide at the render's aspect.
QSize ConvertedTextPictureSize(QSize render);

// The drawing rules of the conversion of text box i into a picture of `size` pixels.
struct RenderState;
TextPictureRules ConvertTextRules(page::PageDocument& doc, const RenderState& render,
                                  const platform::ProductPaths& paths, int i, QSize size);

// Converts text box i, the selection, drawn from its selection frame. The caller composes
// the page. false (after an alert) when it is no selected text box or its picture could
// not be stored; the object is then as it was.
bool ConvertTextToImage(base::AppContext& app, int i);

// The [iEdit] row's work for a selected text box (the row's refusals and the hiding of the
// panels come first): converts and composes the page.
void ConvertSelectedTextToImage(base::AppContext& app);

}  // namespace kv::render
