/*
 * Edits one current colour through several views at once: an embedded colour chooser, hex and
 * decimal fields, saved swatches and quick colours. Input goes into mModel first, and
 * refreshFields() then writes the model's colour back to the views to keep them in step.
 * ShowColorPanel() comes before any use, since it stores the target that the texture buttons and
 * OK pass on. OK and Cancel hide the panel before they call the owner's handler. Saved swatches
 * live in the application settings, the picked and last item colours in the canvas state.
 */
#include "editing/forms/TColorPanel.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/ColorOpeners.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "platform/forms/ColorChooser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

// The mask drops the alpha byte and the number is padded to six hex digits, so 0xFF00800A gives
// #00800a; without the padding, leading zeros would be lost and the style sheet would get a
// different or invalid colour.
void fillFrame(QWidget* w, QRgb colour)
{
    w->setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid #404040;")
                         .arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

// A swatch that tells its press's button.
class Swatch : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // Hides the signal of the same name in QAbstractButton; here it is a plain callback that may
    // be empty.
    std::function<void(bool right)> pressed;

protected:
    // The base class is not called, so a mouse press on a swatch does not lead to clicked; the
    // press itself acts, and any button but the right one counts as a left press.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (pressed)
            pressed(e->button() == Qt::RightButton);
        e->accept();
    }
};

QLineEdit* numberField(QWidget* parent, const char* name, int maxLength, const QString& pattern)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    f->setMaxLength(maxLength);
    // The patterns also match an empty text, so a field can be cleared while typing. They limit
    // the characters, not the value: three digits can still read 999 and go to the model like
    // that.
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), f));
    f->setFixedWidth(48);
    return f;
}

}  // namespace

QIcon EyedropperIcon()
{
    // A pipette drawn once: a dark stem from the lower left to a rounded bulb at the
    // upper right.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 20), QPointF(15, 9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawEllipse(QPointF(17.5, 6.5), 4.5, 4.5);
    painter.setBrush(QColor(0x40, 0x90, 0xE0));
    painter.drawEllipse(QPointF(3.5, 20.5), 2, 2);
    return QIcon(pixmap);
}

TColorPanel::TColorPanel(AppContext& app, QWidget* parent) : QFrame(parent), mApp(app)
{
    setObjectName(QStringLiteral("ColorPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 6);

    auto* header = new QLabel(QStringLiteral("  Color"), this);
    header->setFixedHeight(33);
    header->setStyleSheet(QStringLiteral("background-color: cornflowerblue; color: white; font-weight: bold;"));
    outer->addWidget(header);

    CurrentColorRect = new QFrame(this);
    CurrentColorRect->setObjectName(QStringLiteral("CurrentColorRect"));
    CurrentColorRect->setFixedHeight(14);
    outer->addWidget(CurrentColorRect);

    ColorCombo1 = EmbeddedColorChooser(this, "ColorCombo1");
    outer->addWidget(ColorCombo1);
    // currentColorChanged also fires when refreshFields() sets the chooser from code; mUpdating
    // keeps that from coming back in as a new colour.
    connect(ColorCombo1, &QColorDialog::currentColorChanged, this, [this](const QColor& c) {
        if (!mUpdating)
            setCurrentColor(c.rgba());
    });

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("#"), this));
    ColorHexEF = numberField(this, "ColorHexEF", 6, QStringLiteral("[0-9A-Fa-f]*"));
    ColorHexEF->setFixedWidth(70);
    fields->addWidget(ColorHexEF);
    const char* names[3] = {"RedEF", "GreenEF", "BlueEF"};
    const char* labels[3] = {"R", "G", "B"};
    // Addresses of the members, so that the loop can fill them; the index 0, 1 or 2 is also the
    // channel passed to the model, for red, green and blue.
    QLineEdit** decimal[3] = {&RedEF, &GreenEF, &BlueEF};
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(new QLabel(QLatin1String(labels[i]), this));
        *decimal[i] = numberField(this, names[i], 3, QStringLiteral("[0-9]*"));
        fields->addWidget(*decimal[i]);
        // textEdited fires for typing but not for setText(), so refreshFields() can write to the
        // fields without starting this again.
        connect(*decimal[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            mModel.decimalKeyUp(i, text);
            refreshFields();
        });
    }
    connect(ColorHexEF, &QLineEdit::textEdited, this, [this](const QString& text) {
        mModel.hexKeyUp(text);
        refreshFields();
    });
    auto* setButton = new QPushButton(QStringLiteral("Set"), this);
    setButton->setObjectName(QStringLiteral("CornerButton1"));
    connect(setButton, &QPushButton::clicked, this, [this] { CornerButton1Click(); });
    fields->addWidget(setButton);
    outer->addLayout(fields);

    auto* quick = new QHBoxLayout;
    quick->addWidget(new QLabel(QStringLiteral("Last Item Color -->"), this));
    PreviousColorRect = new QFrame(this);
    PreviousColorRect->setObjectName(QStringLiteral("PreviousColorRect"));
    PreviousColorRect->setFixedSize(24, 24);
    quick->addWidget(PreviousColorRect);
    struct Quick { const char* name; QRgb colour; };
    for (const Quick& q : {Quick{"Rectangle25", kPanelWhite}, Quick{"Rectangle26", kPanelBlack},
                           Quick{"Rectangle3", kPanelGrey}}) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(q.name));
        b->setFixedSize(24, 24);
        fillFrame(b, q.colour);
        // The colour is captured by value because q is gone when the click comes.
        connect(b, &QPushButton::clicked, this, [this, c = q.colour] { setCurrentColor(c); });
        quick->addWidget(b);
    }
    auto* last = new QPushButton(QStringLiteral("Use"), this);
    last->setObjectName(QStringLiteral("btnUseLastItemColor"));
    connect(last, &QPushButton::clicked, this, [this] {
        setCurrentColor(ColorPanelModel::lastItemColour(mApp.view.canvas.previous.color));
    });
    quick->addWidget(last);
    outer->addLayout(quick);

    auto* picked = new QHBoxLayout;
    picked->addWidget(new QLabel(QStringLiteral("Picked Color -->"), this));
    PickedColorRect = new QPushButton(this);
    PickedColorRect->setObjectName(QStringLiteral("PickedColorRect"));
    PickedColorRect->setFixedSize(24, 24);
    connect(PickedColorRect, &QPushButton::clicked, this, [this] { PickedColorRectClick(); });
    picked->addWidget(PickedColorRect);
    ColorPickerCtrl2 = new QPushButton(this);
    ColorPickerCtrl2->setObjectName(QStringLiteral("ColorPickerCtrl2"));
    ColorPickerCtrl2->setIcon(EyedropperIcon());
    ColorPickerCtrl2->setFixedSize(28, 28);
    connect(ColorPickerCtrl2, &QPushButton::clicked, this, [this] { ColorPickerCtrlClick(); });
    picked->addWidget(ColorPickerCtrl2);
    picked->addStretch();
    outer->addLayout(picked);

    auto* swatches = new QGridLayout;
    // Two rows of six: i = 7 becomes SavedColorRect8 in row 1, column 1. The handler keeps the
    // zero-based i, which also indexes the saved colours in the settings.
    for (int i = 0; i < 12; ++i) {
        auto* s = new Swatch(this);
        s->setObjectName(QStringLiteral("SavedColorRect%1").arg(i + 1));
        s->setFixedSize(22, 22);
        s->setToolTip(QStringLiteral("Rt. Click Boxes to Add Color"));
        s->pressed = [this, i](bool right) { SavedColorRectMouseDown(i, right); };
        SavedColorRects[size_t(i)] = s;
        swatches->addWidget(s, i / 6, i % 6);
    }
    outer->addLayout(swatches);

    auto* textures = new QHBoxLayout;
    TexturizeCB = new QCheckBox(QStringLiteral("Texturize"), this);
    TexturizeCB->setObjectName(QStringLiteral("TexturizeCB"));
    TexturizeCB->hide();
    textures->addWidget(TexturizeCB);
    auto textureButton = [this, textures](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        textures->addWidget(b);
        return b;
    };
    btnGetTexture = textureButton("btnGetTexture", "Std Texture");
    getImageTexture = textureButton("getImageTexture", "Image Texture");
    btnRemoveTexture = textureButton("btnRemoveTexture", "Remove Texture");
    connect(btnGetTexture, &QPushButton::clicked, this, [this] { btnGetTextureClick(); });
    connect(getImageTexture, &QPushButton::clicked, this, [this] { getImageTextureClick(); });
    connect(btnRemoveTexture, &QPushButton::clicked, this, [this] { btnRemoveTextureClick(); });
    outer->addLayout(textures);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnColorPanelOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnColorPanelCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { btnColorPanelOKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btnColorPanelCancelClick(); });
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    // Gives the panel its real size now, as ShowColorPanel() uses width() and height() to centre
    // it while it is still hidden.
    adjustSize();
    hide();
}

// Fills the views before the panel is shown. For centring, a parent 1000 wide and a panel 400 wide
// give x = 500 - 200 = 300; without a parent the panel stays where it is.
void TColorPanel::ShowColorPanel(ColorTarget target, QRgb colour)
{
    mTarget = target;
    if (QWidget* p = parentWidget())
        move(p->width() / 2 - width() / 2, p->height() / 2 - height() / 2);
    setCurrentColor(colour);
    fillFrame(PreviousColorRect, ColorPanelModel::lastItemColour(mApp.view.canvas.previous.color));
    fillFrame(PickedColorRect, mApp.view.canvas.pickedColor);
    refreshSwatches();
    // TextureControlsOnOpening() gets the present state and changes it by reference, so what it
    // leaves alone keeps its setting from before.
    TextureControls controls = textureControls();
    TextureControlsOnOpening(mApp.doc, mTarget, controls);
    TexturizeCB->setVisible(controls.texturizeVisible);
    TexturizeCB->setChecked(controls.texturizeChecked);
    btnGetTexture->setVisible(controls.stdTextureVisible);
    getImageTexture->setVisible(controls.imageTextureVisible);
    btnRemoveTexture->setVisible(controls.removeTextureVisible);
    raise();
    show();
}

// Asks isHidden(), the widget's own flag, rather than isVisible(), which is false for every child
// while the panel itself is closed.
TextureControls TColorPanel::textureControls() const
{
    TextureControls c;
    c.texturizeVisible = !TexturizeCB->isHidden();
    c.stdTextureVisible = !btnGetTexture->isHidden();
    c.imageTextureVisible = !getImageTexture->isHidden();
    c.removeTextureVisible = !btnRemoveTexture->isHidden();
    c.texturizeChecked = TexturizeCB->isChecked();
    return c;
}

bool TColorPanel::texturizeChecked() const
{
    return TexturizeCB->isChecked();
}

void TColorPanel::btnGetTextureClick()
{
    // A false result leaves the panel open and its controls unchanged.
    if (!ChooseStdTexture(mApp.doc, mApp.prompter, mApp.paths, mTarget))
        return;
    // Ticked before OK, so that texturizeChecked() already answers true when the onOk handler
    // asks.
    TexturizeCB->setChecked(true);
    btnColorPanelOKClick();
}

void TColorPanel::getImageTextureClick()
{
    if (!ChooseImageTexture(mApp.doc, mApp.prompter, mApp.paths, mTarget))
        return;
    TexturizeCB->setChecked(true);
    btnColorPanelOKClick();
}

void TColorPanel::btnRemoveTextureClick()
{
    RemoveTexture(mApp.doc, mTarget);
}

void TColorPanel::setCurrentColor(QRgb colour)
{
    mModel.setCurrent(colour);
    refreshFields();
}

// Writes the model's colour to each view that differs from it. The comparison matters for the
// field being typed in: setText() moves the cursor to the end, so a field whose text already
// matches is left alone.
void TColorPanel::refreshFields()
{
    // Set around the whole refresh, because setting the chooser emits its change signal at once,
    // inside this call.
    mUpdating = true;
    fillFrame(CurrentColorRect, mModel.current());
    if (ColorCombo1->currentColor().rgba() != mModel.current())
        ColorCombo1->setCurrentColor(QColor::fromRgba(mModel.current()));
    if (ColorHexEF->text() != mModel.hexText())
        ColorHexEF->setText(mModel.hexText());
    if (RedEF->text() != mModel.redText())
        RedEF->setText(mModel.redText());
    if (GreenEF->text() != mModel.greenText())
        GreenEF->setText(mModel.greenText());
    if (BlueEF->text() != mModel.blueText())
        BlueEF->setText(mModel.blueText());
    mUpdating = false;
}

void TColorPanel::refreshSwatches()
{
    for (int i = 0; i < 12; ++i)
        fillFrame(SavedColorRects[size_t(i)], mApp.settings.savedColors[size_t(i)]);
}

void TColorPanel::SavedColorRectMouseDown(int index, bool rightButton)
{
    // A reference into the settings, so the right button's assignment stores the colour there
    // directly; the squares are then redrawn from the settings.
    QRgb& saved = mApp.settings.savedColors[size_t(index)];
    if (rightButton) {
        saved = mModel.current();
        refreshSwatches();
    } else {
        setCurrentColor(saved);
    }
}

QRgb TColorPanel::pickedColor() const
{
    return mApp.view.canvas.pickedColor;
}

void TColorPanel::PickedColorRectClick()
{
    fillFrame(PickedColorRect, mApp.view.canvas.pickedColor);
    setCurrentColor(mApp.view.canvas.pickedColor);
}

void TColorPanel::ColorPickerCtrlClick()
{
    ToggleColorPickMode(mApp.doc, mApp.desktop);
}

void TColorPanel::CornerButton1Click()
{
    // On failure the fields keep what was typed, so the user can correct it; on success the other
    // views are brought up to the new colour.
    if (!mModel.set()) {
        ShowAlert(mApp, QString::fromLatin1(kHexColorLengthMessage), AlertKind::Error);
        return;
    }
    refreshFields();
}

void TColorPanel::btnColorPanelOKClick()
{
    // Hidden first, so a handler that opens the panel again is not undone by this call.
    hide();
    if (onOk)
        onOk(mTarget, mModel.current());
}

void TColorPanel::btnColorPanelCancelClick()
{
    hide();
    if (onCancel)
        onCancel();
}
