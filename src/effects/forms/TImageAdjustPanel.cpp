/*
 * Builds a fixed-size dialog whose buttons change the levels of one adjustment session and redraw
 * a reduced preview from it. Level steps, tones, Try and Reset all alter mSession.levels and then
 * go through refreshPreview, the one place that updates the picture and the level text. Picking an
 * enhancement preset only records the choice until Try is pressed. Apply hands the whole session
 * to ApplyImageAdjust, while Cancel just rejects the dialog.
 */
#include "effects/forms/TImageAdjustPanel.h"

#include "base/AppContext.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace kv::base;
using namespace kv::effects;

namespace {

// Rows of controls below the preview.
constexpr int kControlRowsHeight = 150;

// The object name is what a findChild look-up uses to reach these buttons, since the panel keeps
// no pointers to them. The parent owns the button.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

TImageAdjustPanel::TImageAdjustPanel(AppContext& app, int i, int side, QWidget* parent)
    : QDialog(parent), mApp(app)
{
    setObjectName(QStringLiteral("ImageAdjustPanel"));
    setWindowTitle(QStringLiteral("Adjust Image"));
    // The lower bound is 150 + 50 = 200, which leaves a preview box of 200 - 150 - 16 = 34 pixels,
    // so the box stays positive however small a side is asked for.
    side = std::clamp(side, kControlRowsHeight + 50, kMaxAdjustPreviewSide);
    setFixedSize(side, side);
    const int previewBox = side - kControlRowsHeight - 16;
    // The session must exist before the refreshPreview at the end of the constructor, which draws
    // from it.
    mSession = StartImageAdjust(app.doc, i, previewBox);

    auto* outer = new QVBoxLayout(this);
    AdjustmentImage = new QLabel(this);
    AdjustmentImage->setObjectName(QStringLiteral("AdjustmentImage"));
    AdjustmentImage->setAlignment(Qt::AlignCenter);
    AdjustmentImage->setMinimumHeight(previewBox);
    outer->addWidget(AdjustmentImage, 1);

    auto* steps = new QGridLayout;
    using L = ImageAdjustLevels;
    // The member pointer names the level a row changes, so one loop can build all four rows and
    // step() can serve them all.
    struct StepRow { const char* label; int L::*level; int lo; int hi; const char* minus; const char* plus; };
    const StepRow rows[] = {
        {"Brightness", &L::brightness, -10, 10, "btnBrightnessMinus", "btnBrightnessPlus"},
        {"Contrast", &L::contrast, -10, 10, "btnContrastMinus", "btnContrastPlus"},
        {"Blur", &L::blur, 0, 10, "btnBlurMinus", "btnBlurPlus"},
        {"Sharpen", &L::sharpen, 0, 10, "btnSharpenLess", "btnSharpenMore"},
    };
    int column = 0;
    for (const StepRow& r : rows) {
        // The caption spans the two columns of its minus and plus buttons: Brightness takes
        // columns 0 and 1, Contrast 2 and 3, and so on.
        steps->addWidget(new QLabel(QLatin1String(r.label), this), 0, column, 1, 2, Qt::AlignCenter);
        QPushButton* minus = button(this, r.minus, QStringLiteral("-"));
        QPushButton* plus = button(this, r.plus, QStringLiteral("+"));
        // The row is captured by value because the rows array is gone by the time a button is
        // clicked; the member pointer and limits travel with the copy.
        connect(minus, &QPushButton::clicked, this, [this, r] { step(r.level, -1, r.lo, r.hi); });
        connect(plus, &QPushButton::clicked, this, [this, r] { step(r.level, +1, r.lo, r.hi); });
        steps->addWidget(minus, 1, column);
        steps->addWidget(plus, 1, column + 1);
        column += 2;
    }
    outer->addLayout(steps);

    auto* tones = new QHBoxLayout;
    // A doubled ampersand shows as one; a single one would be taken as a shortcut mark.
    QPushButton* bw = button(this, "btnBlackAndWhite", QStringLiteral("Black && White"));
    QPushButton* sepia = button(this, "btnSepia", QStringLiteral("Sepia"));
    QPushButton* invert = button(this, "btnInvert", QStringLiteral("Invert"));
    connect(bw, &QPushButton::clicked, this, [this] { tone(Tone::BlackAndWhite); });
    connect(sepia, &QPushButton::clicked, this, [this] { tone(Tone::Sepia); });
    connect(invert, &QPushButton::clicked, this, [this] { tone(Tone::Invert); });
    tones->addWidget(bw);
    tones->addWidget(sepia);
    tones->addWidget(invert);
    tones->addWidget(new QLabel(QStringLiteral("Auto Enhance:"), this));
    auto* presets = new QButtonGroup(this);
    for (int k = 1; k <= 4; ++k) {
        auto* rb = new QRadioButton(QString::number(k), this);
        rb->setObjectName(QStringLiteral("rbHDR%1").arg(k));
        rb->setChecked(k == 1);
        // The ids 1 to 4 are what idClicked passes on as the preset number.
        presets->addButton(rb, k);
        tones->addWidget(rb);
    }
    // The signal answers clicks only, so checking the first button in the loop above does not
    // reach ChooseAutoEnhance.
    connect(presets, &QButtonGroup::idClicked, this,
            [this](int k) { ChooseAutoEnhance(mSession.levels, k); });
    QPushButton* tryIt = button(this, "btnApplyHDR", QStringLiteral("Try"));
    connect(tryIt, &QPushButton::clicked, this, [this] {
        TryAutoEnhance(mSession.levels);
        refreshPreview();
    });
    tones->addWidget(tryIt);
    outer->addLayout(tones);

    auto* actions = new QHBoxLayout;
    LevelsLabel = new QLabel(this);
    actions->addWidget(LevelsLabel, 1);
    QPushButton* apply = button(this, "btnAdjustmentApply", QStringLiteral("Apply"));
    QPushButton* cancel = button(this, "btnAdjustmentCancel", QStringLiteral("Cancel"));
    QPushButton* reset = button(this, "btnAdjustmentReset", QStringLiteral("Reset"));
    connect(apply, &QPushButton::clicked, this, [this] { btnAdjustmentApplyClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, [this] { btnAdjustmentResetClick(); });
    actions->addWidget(apply);
    actions->addWidget(cancel);
    actions->addWidget(reset);
    outer->addLayout(actions);

    refreshPreview();
}

QImage TImageAdjustPanel::previewImage() const
{
    // Reads back the pixmap the last refreshPreview put on the label, without computing the
    // preview again.
    return AdjustmentImage->pixmap().toImage();
}

void TImageAdjustPanel::step(int ImageAdjustLevels::*level, int delta, int lo, int hi)
{
    // A step past the limit changes nothing and redraws nothing.
    if (StepAdjustLevel(mSession.levels.*level, delta, lo, hi))
        refreshPreview();
}

void TImageAdjustPanel::tone(Tone tone)
{
    // Tones add up in the order they were clicked, and a repeated click adds a second entry; Reset
    // is what empties the list.
    mSession.levels.tones.push_back(tone);
    refreshPreview();
}

void TImageAdjustPanel::btnAdjustmentResetClick()
{
    // A default-made object supplies the starting values. The fields are copied one by one, so
    // anything else that levels holds keeps its value.
    const ImageAdjustLevels fresh;
    mSession.levels.brightness = fresh.brightness;
    mSession.levels.contrast = fresh.contrast;
    mSession.levels.blur = fresh.blur;
    mSession.levels.sharpen = fresh.sharpen;
    mSession.levels.tones.clear();
    refreshPreview();
}

void TImageAdjustPanel::btnAdjustmentApplyClick()
{
    // The session is passed rather than the preview picture, which is only a reduced rendering.
    ApplyImageAdjust(mApp.doc, mApp.prompter, mApp.operations, mSession);
    accept();
}

void TImageAdjustPanel::refreshPreview()
{
    AdjustmentImage->setPixmap(QPixmap::fromImage(AdjustedPreview(mSession).toImage()));
    const ImageAdjustLevels& l = mSession.levels;
    // Each arg() fills the lowest numbered place left, so the calls must stay in the order of the
    // labels.
    LevelsLabel->setText(QStringLiteral("Brightness %1  Contrast %2  Blur %3  Sharpen %4")
                             .arg(l.brightness)
                             .arg(l.contrast)
                             .arg(l.blur)
                             .arg(l.sharpen));
}
