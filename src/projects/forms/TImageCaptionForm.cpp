#include "projects/forms/TImageCaptionForm.h"

#include "base/AppContext.h"
#include "projects/ProjectSettings.h"
#include "projects/captions/CaptionControls.h"
#include "projects/captions/CaptionManager.h"
#include "platform/forms/OpenFormFlag.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kv::base;
using namespace kv::projects;

namespace {

template <typename W>
W* control(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* w = new W(text, parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(place);
    return w;
}

}  // namespace

TImageCaptionForm::TImageCaptionForm(AppContext& app, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), mApp(app), mMain(mainWindow)
{
    setObjectName(QStringLiteral("ImageCaptionForm"));
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("Caption Manager"));
    setFixedSize(410, 271);

    lblCaptionPanelTitle =
        control<QLabel>(this, "lblCaptionPanelTitle", QStringLiteral("Caption"), {16, 8, 378, 22});
    QFont title = lblCaptionPanelTitle->font();
    title.setBold(true);
    lblCaptionPanelTitle->setFont(title);
    lblCaptionPanelTitle->setAlignment(Qt::AlignCenter);

    control<QLabel>(this, "lblUpperCaption", QStringLiteral("Upper Caption:"), {16, 40, 100, 24});
    CaptionUpperEF = new QLineEdit(this);
    CaptionUpperEF->setObjectName(QStringLiteral("CaptionUpperEF"));
    CaptionUpperEF->setGeometry(120, 40, 274, 24);
    control<QLabel>(this, "lblLowerCaption", QStringLiteral("Lower Caption:"), {16, 72, 100, 24});
    CaptionLowerEF = new QLineEdit(this);
    CaptionLowerEF->setObjectName(QStringLiteral("CaptionLowerEF"));
    CaptionLowerEF->setGeometry(120, 72, 274, 24);
    CaptionUpperEF->installEventFilter(this);
    CaptionLowerEF->installEventFilter(this);

    btnUpdateCaption = control<QPushButton>(this, "btnUpdateCaption", QStringLiteral("Update Text"),
                                            {16, 108, 120, 26});
    ClearTextBtn = control<QPushButton>(this, "ClearTextBtn", QStringLiteral("Clear Text"),
                                        {144, 108, 120, 26});
    CaptionOutlineCB = control<QCheckBox>(this, "CaptionOutlineCB", QStringLiteral("Outline Text"),
                                          {276, 108, 118, 26});

    btnBannerHeight = control<QPushButton>(this, "btnBannerHeight", QStringLiteral("Banner Size"),
                                           {16, 144, 120, 26});
    TextSizeBtn = control<QPushButton>(this, "TextSizeBtn", QStringLiteral("Text Size"),
                                       {144, 144, 120, 26});
    btnCaptionColor = control<QPushButton>(this, "btnCaptionColor", QStringLiteral("Color"),
                                           {272, 144, 122, 26});

    control<QLabel>(this, "lblBackground", QStringLiteral("Background:"), {16, 182, 84, 24});
    CaptionBGSolidRB =
        control<QRadioButton>(this, "CaptionBGSolidRB", QStringLiteral("Solid"), {100, 182, 64, 24});
    CaptionBGSemiTransparentRB = control<QRadioButton>(
        this, "CaptionBGSemiTransparentRB", QStringLiteral("Semi-Transparent"), {166, 182, 136, 24});
    CaptionBGTransparentRB = control<QRadioButton>(
        this, "CaptionBGTransparentRB", QStringLiteral("Transparent"), {304, 182, 102, 24});
    CaptionBGSolidRB->setChecked(true);

    Button1 = control<QPushButton>(this, "Button1", QStringLiteral("Close"), {290, 230, 104, 28});

    connect(btnBannerHeight, &QPushButton::clicked, this, [this] { btnBannerHeightClick(); });
    connect(TextSizeBtn, &QPushButton::clicked, this, [this] { TextSizeBtnClick(); });
    connect(btnCaptionColor, &QPushButton::clicked, this, [this] { btnCaptionColorClick(); });
    connect(btnUpdateCaption, &QPushButton::clicked, this, [this] { btnUpdateCaptionClick(); });
    connect(ClearTextBtn, &QPushButton::clicked, this, [this] { ClearTextBtnClick(); });
    connect(CaptionBGSolidRB, &QRadioButton::clicked, this, [this] { CaptionBGClick(0); });
    connect(CaptionBGSemiTransparentRB, &QRadioButton::clicked, this, [this] { CaptionBGClick(1); });
    connect(CaptionBGTransparentRB, &QRadioButton::clicked, this, [this] { CaptionBGClick(2); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TImageCaptionForm::openFromMainWindow(QWidget* anchor)
{
    const std::optional<CaptionManagerFields> fields = OpenCaptionManager(mApp);
    if (!fields)
        return;
    lblCaptionPanelTitle->setText(fields->title);
    CaptionUpperEF->setText(fields->upper);
    CaptionLowerEF->setText(fields->lower);
    CaptionOutlineCB->setChecked(fields->outline);
    QRadioButton* const background[] = {CaptionBGSolidRB, CaptionBGSemiTransparentRB,
                                        CaptionBGTransparentRB};
    background[fields->semi]->setChecked(true);
    if (anchor && mMain) {
        // Right edge under the caption button's right edge, just below the tool panel.
        const QPoint corner = anchor->mapTo(mMain, QPoint(anchor->width(), 0));
        const QWidget* panel = anchor->parentWidget();
        const int below = panel ? panel->mapTo(mMain, QPoint(0, panel->height())).y() : corner.y();
        move(mMain->geometry().left() + corner.x() - width(), mMain->geometry().top() + 24 + below);
    }
    show();
    raise();
}

void TImageCaptionForm::btnBannerHeightClick()
{
    if (CycleCaptionSetting(mApp, CaptionCycle::BannerSize))
        btnUpdateCaptionClick();
}

void TImageCaptionForm::TextSizeBtnClick()
{
    if (CycleCaptionSetting(mApp, CaptionCycle::TextSize))
        btnUpdateCaptionClick();
}

void TImageCaptionForm::btnCaptionColorClick()
{
    if (CycleCaptionSetting(mApp, CaptionCycle::Color))
        btnUpdateCaptionClick();
}

void TImageCaptionForm::btnUpdateCaptionClick()
{
    if (ApplyCaptionManager(mApp, CaptionUpperEF->text(), CaptionLowerEF->text(),
                            CaptionOutlineCB->isChecked()) &&
        afterChange)
        afterChange();
}

void TImageCaptionForm::ClearTextBtnClick()
{
    QString upper = CaptionUpperEF->text();
    QString lower = CaptionLowerEF->text();
    ClearLastCaptionField(mApp.projects.lastCaptionField, upper, lower);
    CaptionUpperEF->setText(upper);
    CaptionLowerEF->setText(lower);
    btnUpdateCaptionClick();
}

void TImageCaptionForm::CaptionBGClick(int semi)
{
    if (SetCaptionBackground(mApp, semi))
        btnUpdateCaptionClick();
}

void TImageCaptionForm::Button1Click()
{
    close();
}

bool TImageCaptionForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == CaptionUpperEF)
            mApp.projects.lastCaptionField = 0;
        else if (watched == CaptionLowerEF)
            mApp.projects.lastCaptionField = 1;
    }
    return QWidget::eventFilter(watched, event);
}

void ShowCaptionManager(AppContext& app, QPointer<TImageCaptionForm>& form, QWidget* mainWindow,
                        QWidget* anchor, std::function<void()> afterChange)
{
    if (!form)
        form = new TImageCaptionForm(app, mainWindow);
    form->afterChange = std::move(afterChange);
    form->openFromMainWindow(anchor);
}
