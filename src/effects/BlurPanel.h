#pragma once

namespace kv::platform {
class Prompter;
}  // namespace kv::platform
namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::base {
class PageOperations;
}  // namespace kv::base

namespace kv::effects {

// The blur strip of the tool panel: the slider (0..20, tenths of the blur amount) blurs the
// selection's working copy at once; Apply blurs the stored picture by the same visual
// amount, scaled by the stored width over the working copy's.

inline constexpr const char* kOnlyImagesBlurMessage =
    "Only images can be blurred.  If you want to blur an object other than an image, first "
    "convert that object to an image";

// The slider moved to `value`: the selection shows its picture blurred. Another kind of
// object is told so and committed; returns the value the slider keeps (0 then).
double BlurValueChanged(page::PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                        double value);
// Apply at `value`: below 0.5 the live blur is dropped (the object is drawn from its
// unchanged picture); otherwise the blurred picture is stored as the object's new version.
// true when a picture was stored.
bool ApplyBlurPanel(page::PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations,
                    double value);
// The check Apply makes first: whether the selection is a picture (an alert for another
// kind of object). The panels are closed between it and the blur.
bool CheckApplyBlur(page::PageDocument& doc, platform::Prompter& prompter);

}  // namespace kv::effects
