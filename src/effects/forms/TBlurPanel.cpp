/*
 * Lays out a strip with a blur slider, a level label and an Apply button, and keeps it in step
 * with the selected picture. A slider move goes to BlurValueChanged, and the value that returns is
 * put back on the slider by setSlider. Apply runs ApplyBlurPanel only when CheckApplyBlur agrees.
 * Both paths end by calling afterChange, if the owner has set it.
 */
#include "effects/forms/TBlurPanel.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "base/Numbers.h"
#include "page/Page.h"
#include "page/PageView.h"
#include "effects/BlurPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace kv::base;
using namespace kv::page;
using namespace kv::effects;

TBlurPanel::TBlurPanel(AppContext& app, MenuHost* host, QWidget* parent)
    : QWidget(parent), mApp(app), mHost(host)
{
    setObjectName(QStringLiteral("BlurPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    auto* caption = new QLabel(QStringLiteral("Blur"), this);
    caption->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(caption);
    BlurValueSB = new QSlider(Qt::Horizontal, this);
    BlurValueSB->setObjectName(QStringLiteral("BlurValueSB"));
    BlurValueSB->setRange(0, 20 * kSliderTenths);
    BlurValueSB->setFocusPolicy(Qt::NoFocus);
    row->addWidget(BlurValueSB, 1);
    lblBlurLevel = new QLabel(QStringLiteral("0"), this);
    lblBlurLevel->setObjectName(QStringLiteral("lblBlurLevel"));
    lblBlurLevel->setMinimumWidth(20);
    lblBlurLevel->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(lblBlurLevel);
    btnApplyBlur = new QPushButton(QStringLiteral("Apply"), this);
    btnApplyBlur->setObjectName(QStringLiteral("btnApplyBlur"));
    btnApplyBlur->setFocusPolicy(Qt::NoFocus);
    row->addWidget(btnApplyBlur);

    connect(BlurValueSB, &QSlider::valueChanged, this, [this] { BlurValueSBChange(); });
    connect(btnApplyBlur, &QPushButton::clicked, this, [this] { btnApplyBlurClick(); });
    sync();
}

double TBlurPanel::value() const
{
    return double(BlurValueSB->value()) / kSliderTenths;
}

void TBlurPanel::setSlider(double value)
{
    // BlurValueSBChange itself calls this method, so an unblocked setValue could start it again.
    // For 7.26 the slider goes to tick 73, while the label shows 7.
    const QSignalBlocker quiet(BlurValueSB);
    BlurValueSB->setValue(NearestInt(value * kSliderTenths));
    lblBlurLevel->setText(QString::number(NearestInt(value)));
}

void TBlurPanel::sync()
{
    const Page& page = mApp.page;
    const LiveControls& live = mApp.view.canvas.live;
    // The index is tested first, so that graphic() is asked only for an object the page has.
    const bool picture = page.isObjectIndex(page.currentGraphic) &&
                         page.graphic(page.currentGraphic).typeID == ObjectKind::Picture;
    setEnabled(live.objectToolsEnabled && picture && !mApp.view.canvas.brushOn);
    if (!live.objectToolsEnabled)
        setSlider(0);
}

void TBlurPanel::BlurValueSBChange()
{
    if (!mApp.page.isObjectIndex(mApp.page.currentGraphic))
        return;
    const double kept = BlurValueChanged(mApp.doc, mApp.prompter, mApp.operations, value());
    setSlider(kept);
    // An empty std::function throws when called, hence the test.
    if (afterChange)
        afterChange();
}

void TBlurPanel::btnApplyBlurClick()
{
    if (CheckApplyBlur(mApp.doc, mApp.prompter)) {
        if (mHost)
            mHost->hideAllPanels();
        ApplyBlurPanel(mApp.doc, mApp.prompter, mApp.operations, value());
    }
    // Runs after a refusal too, so the enabled state follows whatever the selection is by now.
    sync();
    if (afterChange)
        afterChange();
}
