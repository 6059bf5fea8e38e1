#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;
namespace kv::base { struct AppContext; }
namespace kv::base { class MenuHost; }

// The blur strip of the tool panel (BlurPanel): the slider blurs the selected picture on
// the page at once, Apply stores the blur. The work is BlurPanel's; the strip shows it.
class TBlurPanel : public QWidget
{
public:
    // The slider runs in tenths of a step, so that it moves continuously over 0..20.
    static constexpr int kSliderTenths = 10;

    TBlurPanel(kv::base::AppContext& app, kv::base::MenuHost* host, QWidget* parent);

    // Follows the selection: enabled for a selected picture while the object tools are on;
    // when they are off the slider goes back to 0.
    void sync();
    // Called after the strip changed what the page shows.
    std::function<void()> afterChange;

    // The slider's value, 0..20.
    double value() const;
    void BlurValueSBChange();
    void btnApplyBlurClick();

    QSlider* BlurValueSB;
    QLabel* lblBlurLevel;
    QPushButton* btnApplyBlur;

private:
    void setSlider(double value);
    kv::base::AppContext& mApp;
    kv::base::MenuHost* mHost;
};
