#pragma once

#include <QString>

#include <optional>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::projects {

// The caption manager: the captions of the selected picture, or of the page when nothing
// is selected. Every change shows at once: an object's captions on its live selection
// image, the page captions on the composed page.

inline constexpr const char* kCaptionsOnlyForImagesMessage =
    "Captions can only be added to image objects";

// What the window shows when it opens.
struct CaptionManagerFields
{
    QString title;  // "Page Captions" or "Image Captions"
    QString upper;
    QString lower;
    bool outline = false;
    int semi = 0;  // the background radio button: 0 solid, 1 semi-transparent, 2 transparent
};

// "Caption": with nothing selected the window edits the page captions (captionMode 1);
// with a picture selected, that picture's (captionMode 0). Another kind of object gets the
// alert and nothing opens.
std::optional<CaptionManagerFields> OpenCaptionManager(base::AppContext& app);

// "Update Text": the texts (and, when there is a text, the outline) go to the page or to the
// picture selected now, which shows them. In object mode with no picture selected nothing
// happens. false when nothing was changed.
bool ApplyCaptionManager(base::AppContext& app, const QString& upper, const QString& lower,
                         bool outline);

// The cycling buttons ("Color" 0 .. 10, "Text Size" 0 .. 5, "Banner Size" 0 .. 2) and the
// background radio buttons change the page's or the selected picture's setting; the window
// then applies. false when there is nothing to act on.
enum class CaptionCycle { Color, TextSize, BannerSize };
bool CycleCaptionSetting(base::AppContext& app, CaptionCycle which);
bool SetCaptionBackground(base::AppContext& app, int semi);

}  // namespace kv::projects
