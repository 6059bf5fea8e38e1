/*
 * Shows the 3D settings of the selected object in a floating panel and passes the user's choices
 * to the ThreeDSettings functions. btn3DClick reads the controls into a ThreeDPanelValues, lets
 * Preset3DPanel adjust it for the object and writes it back through showValues. Gradient clicks
 * and depth choices go to the document at once, while btn3DOKClick sends the whole set from
 * values(). The colour has no control that holds it, so mColour carries it between showValues,
 * refreshColour and values.
 */
#include "editing/forms/TThreeDPanel.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

// The dial has 16 positions, 0 to 15, and 16 steps of 22.5 degrees make the full 360.
constexpr double kDialStep = 22.5;

// The title bar: a drag on it moves the panel (the selection frame over the title).
class TitleBar : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // The grab point is in the label's own coordinates, and the label travels with the panel.
    // Grabbed at x = 10 with the pointer now at 14, the panel moves 4 to the right, which puts the
    // pointer back at 10 in the label, so the grab point needs no update during the drag.
    void mousePressEvent(QMouseEvent* e) override { mGrab = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton)
            parentWidget()->move(parentWidget()->pos() + e->position().toPoint() - mGrab);
    }

private:
    QPoint mGrab;
};

QRadioButton* radio(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QRadioButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The mask drops the alpha byte, and the colour is padded with zeros to six hex digits, as the
// style sheet's #rrggbb form needs: 0xFF0000FF becomes #0000ff.
void fillSwatch(QFrame* f, QRgb colour)
{
    f->setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid #404040;")
                         .arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

}  // namespace

TThreeDPanel::TThreeDPanel(AppContext& app, QWidget* parent) : QFrame(parent), mApp(app)
{
    setObjectName(QStringLiteral("ThreeDManagerPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(217, 305);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 4);
    outer->setSpacing(2);

    // The panel must be the label's direct parent, because TitleBar moves its parentWidget().
    ThreeDTitleBar = new TitleBar(QStringLiteral("  Image/Color Panel 3D Settings"), this);
    ThreeDTitleBar->setObjectName(QStringLiteral("ThreeDTitleBar"));
    ThreeDTitleBar->setFixedHeight(24);
    ThreeDTitleBar->setStyleSheet(
        QStringLiteral("background-color: cornflowerblue; color: white; font-weight: bold;"));
    outer->addWidget(ThreeDTitleBar);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(6, 0, 6, 0);
    grid->setVerticalSpacing(0);
    grid->addWidget(new QLabel(QStringLiteral("Image Type:"), this), 0, 0, 1, 3);
    Image3DJPGRB = radio(this, "Image3DJPGRB", "JPG");
    Image3DPNGRB = radio(this, "Image3DPNGRB", "PNG");
    // Radio buttons with the same parent exclude one another by default. All eight here are
    // children of the panel, so each of the three choices needs its own group, or picking a
    // contrast would clear the image type.
    auto* type = new QButtonGroup(this);
    type->addButton(Image3DJPGRB);
    type->addButton(Image3DPNGRB);
    grid->addWidget(Image3DJPGRB, 1, 0);
    grid->addWidget(Image3DPNGRB, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("3D Edge Contrast:"), this), 2, 0, 1, 3);
    Contrast3DLowRB = radio(this, "Contrast3DLowRB", "Low");
    Contrast3DMedRB = radio(this, "Contrast3DMedRB", "Med");
    Contrast3DHighRB = radio(this, "Contrast3DHighRB", "High");
    auto* contrast = new QButtonGroup(this);
    for (QRadioButton* b : {Contrast3DLowRB, Contrast3DMedRB, Contrast3DHighRB})
        contrast->addButton(b);
    grid->addWidget(Contrast3DLowRB, 3, 0);
    grid->addWidget(Contrast3DMedRB, 3, 1);
    grid->addWidget(Contrast3DHighRB, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Gradient:"), this), 4, 0, 1, 3);
    GradientNoneRB = radio(this, "GradientNoneRB", "None");
    GradientRegularRB = radio(this, "GradientRegularRB", "Reg.");
    GradientStrongRB = radio(this, "GradientStrongRB", "Strong");
    GradientNoneRB->setChecked(true);
    auto* gradient = new QButtonGroup(this);
    for (QRadioButton* b : {GradientNoneRB, GradientRegularRB, GradientStrongRB})
        gradient->addButton(b);
    grid->addWidget(GradientNoneRB, 5, 0);
    grid->addWidget(GradientRegularRB, 5, 1);
    grid->addWidget(GradientStrongRB, 5, 2);
    outer->addLayout(grid);

    auto* colourRow = new QHBoxLayout;
    colourRow->setContentsMargins(6, 0, 6, 0);
    Use3DColorCB = new QCheckBox(QStringLiteral("Add 3D Color"), this);
    Use3DColorCB->setObjectName(QStringLiteral("Use3DColorCB"));
    colourRow->addWidget(Use3DColorCB);
    ThreeDColorRect = new QFrame(this);
    ThreeDColorRect->setObjectName(QStringLiteral("ThreeDColorRect"));
    ThreeDColorRect->setFixedSize(22, 22);
    colourRow->addWidget(ThreeDColorRect);
    ImageColorCtrl3D = new QPushButton(QStringLiteral("Color"), this);
    ImageColorCtrl3D->setObjectName(QStringLiteral("ImageColorCtrl3D"));
    colourRow->addWidget(ImageColorCtrl3D);
    outer->addLayout(colourRow);

    auto* dialRow = new QGridLayout;
    dialRow->setContentsMargins(6, 0, 6, 0);
    dialRow->addWidget(new QLabel(QStringLiteral("Angle"), this), 0, 0);
    dialRow->addWidget(new QLabel(QStringLiteral("Depth"), this), 0, 1);
    ArcDial1 = new QDial(this);
    ArcDial1->setObjectName(QStringLiteral("ArcDial1"));
    ArcDial1->setRange(0, 15);
    // Wrapping lets the dial turn past 15 straight to 0, as a direction has no end stop.
    ArcDial1->setWrapping(true);
    ArcDial1->setNotchesVisible(true);
    ArcDial1->setFixedSize(72, 72);
    dialRow->addWidget(ArcDial1, 1, 0);
    Image3DDepthComboBox = new QComboBox(this);
    Image3DDepthComboBox->setObjectName(QStringLiteral("Image3DDepthComboBox"));
    // Must be editable before lineEdit() is used in the connections below, since a combo box that
    // is not editable has no line edit and returns null.
    Image3DDepthComboBox->setEditable(true);
    Image3DDepthComboBox->addItems(Depth3DItems());
    dialRow->addWidget(Image3DDepthComboBox, 1, 1, Qt::AlignTop);
    outer->addLayout(dialRow);

    btn3DOK = new QPushButton(QStringLiteral("OK"), this);
    btn3DOK->setObjectName(QStringLiteral("btn3DOK"));
    outer->addWidget(btn3DOK, 0, Qt::AlignRight);

    // Edge contrast can be chosen only while PNG is off. showValues also sets these buttons'
    // enabled state, after it has set the type.
    connect(Image3DPNGRB, &QRadioButton::toggled, this, [this](bool on) {
        for (QRadioButton* b : {Contrast3DLowRB, Contrast3DMedRB, Contrast3DHighRB})
            b->setEnabled(!on);
    });
    // Connected to clicked, not toggled, so that setChecked in showValues does not write a
    // gradient to the document when the panel is merely being filled.
    connect(GradientNoneRB, &QRadioButton::clicked, this, [this] { SetSelected3DGradient(mApp.doc, 0); });
    connect(GradientRegularRB, &QRadioButton::clicked, this, [this] { SetSelected3DGradient(mApp.doc, 1); });
    connect(GradientStrongRB, &QRadioButton::clicked, this, [this] { SetSelected3DGradient(mApp.doc, 2); });
    // Both signals come from the user only: textActivated when an item is picked, editingFinished
    // on Return or when the field loses the focus. Setting the text from code raises neither.
    connect(Image3DDepthComboBox, &QComboBox::textActivated, this,
            [this](const QString& text) { depthChosen(text); });
    connect(Image3DDepthComboBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { depthChosen(Image3DDepthComboBox->currentText()); });
    connect(ImageColorCtrl3D, &QPushButton::clicked, this, [this] { ImageColorCtrl3DClick(); });
    connect(btn3DOK, &QPushButton::clicked, this, [this] { btn3DOKClick(); });
    hide();
}

void TThreeDPanel::btn3DClick(const QWidget* btn3D)
{
    Page& page = mApp.page;
    if (!page.isObjectIndex(page.currentGraphic)) {
        ShowAlert(mApp, QStringLiteral("No Object has been selected for this operation"),
                  AlertKind::Information);
        return;
    }
    // The button must lie somewhere inside the panel's parent for mapTo to work. The panel's top
    // goes 8 pixels below the button's lower edge; with a null button it stays where it was.
    if (btn3D) {
        const QPoint at = btn3D->mapTo(parentWidget(), QPoint(0, btn3D->height() + 8));
        move(at);
    }
    // Starts from what the controls show now, so a field that Preset3DPanel leaves alone keeps its
    // present setting.
    ThreeDPanelValues v = values();
    const TCollageGraphic& g = page.graphic(page.currentGraphic);
    Preset3DPanel(g, v);
    showValues(v);
    if (g.typeID == ObjectKind::TextBox)
        mApp.view.canvas.live.textPanelVisible = false;
    raise();
    show();
}

void TThreeDPanel::showValues(const ThreeDPanelValues& v)
{
    // In an exclusive group setChecked(false) has no effect on the button that is checked; it is
    // cleared when another of the group is set to true. If all the flags of a group are false, the
    // earlier choice therefore stays.
    Image3DJPGRB->setChecked(v.jpg);
    Image3DPNGRB->setChecked(v.png);
    Contrast3DLowRB->setChecked(v.contrastLow);
    Contrast3DMedRB->setChecked(v.contrastMed);
    Contrast3DHighRB->setChecked(v.contrastHigh);
    GradientNoneRB->setChecked(v.gradientNone);
    GradientRegularRB->setChecked(v.gradientRegular);
    GradientStrongRB->setChecked(v.gradientStrong);
    Use3DColorCB->setChecked(v.use3DColor);
    Image3DDepthComboBox->setCurrentText(v.depthText);
    setDial(v.dial);
    mColour = v.colour;
    fillSwatch(ThreeDColorRect, mColour);
    Image3DJPGRB->setEnabled(v.typeEnabled);
    Image3DPNGRB->setEnabled(v.typeEnabled);
    // Has to come after the type buttons are set: a change of the PNG button fires the toggled
    // handler, which would otherwise overwrite contrastEnabled.
    for (QRadioButton* b : {Contrast3DLowRB, Contrast3DMedRB, Contrast3DHighRB})
        b->setEnabled(v.contrastEnabled);
}

ThreeDPanelValues TThreeDPanel::values() const
{
    ThreeDPanelValues v;
    v.jpg = Image3DJPGRB->isChecked();
    v.png = Image3DPNGRB->isChecked();
    v.contrastLow = Contrast3DLowRB->isChecked();
    v.contrastMed = Contrast3DMedRB->isChecked();
    v.contrastHigh = Contrast3DHighRB->isChecked();
    v.gradientNone = GradientNoneRB->isChecked();
    v.gradientRegular = GradientRegularRB->isChecked();
    v.gradientStrong = GradientStrongRB->isChecked();
    v.use3DColor = Use3DColorCB->isChecked();
    v.depthText = Image3DDepthComboBox->currentText();
    // The stored reading is made from the dial's angle, so position 4 goes to DialReading as 90
    // degrees.
    v.dial = DialReading(ArcDial1->value() * kDialStep);
    v.colour = mColour;
    v.typeEnabled = Image3DJPGRB->isEnabled();
    v.contrastEnabled = Contrast3DLowRB->isEnabled();
    return v;
}

void TThreeDPanel::setDial(double degrees)
{
    // fmod keeps the sign of its input, so a negative angle is lifted by one turn: -22.5 becomes
    // 337.5, position 15.
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    // Rounds to the nearest step. The remainder is needed close to a full turn: 350 / 22.5 is
    // about 15.6, which rounds to 16 and must become 0, as the dial ends at 15.
    ArcDial1->setValue(int(std::lround(a / kDialStep)) % 16);
}

void TThreeDPanel::depthChosen(const QString& text)
{
    Page& page = mApp.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    // Stores first and then reads the depth back from the object, so the box shows what was kept
    // rather than what was typed. Without a selected object the text is left as it is.
    SetSelected3DDepth(mApp.doc, text);
    // Text that is no depth gives way to the depth the object keeps.
    Image3DDepthComboBox->setCurrentText(
        QString::number(page.graphic(page.currentGraphic).threeD.depth));
}

void TThreeDPanel::ImageColorCtrl3DClick()
{
    Open3DColorPanel(mApp);
}

void TThreeDPanel::refreshColour()
{
    const Page& page = mApp.page;
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    // mColour is updated along with the square because values() reports it; otherwise OK would
    // hand Store3DPanel the colour from before the change.
    mColour = page.graphic(page.currentGraphic).threeD.color;
    fillSwatch(ThreeDColorRect, mColour);
}

void TThreeDPanel::btn3DOKClick()
{
    // The depth being typed counts as chosen.
    Store3DPanel(mApp.doc, values());
    hide();
    if (afterChange)
        afterChange();
}
