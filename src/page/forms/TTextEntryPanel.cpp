#include "page/forms/TTextEntryPanel.h"

#include "base/AppContext.h"
#include "page/PageDocument.h"
#include "page/TextPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TTextEntryPanel::TTextEntryPanel(AppContext& app, QWidget* parent) : QFrame(parent), mApp(app)
{
    setObjectName(QStringLiteral("TextEntryPanel"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Text"), this), 1);
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto check = [this](const char* name, const char* text) {
        auto* c = new QCheckBox(QLatin1String(text), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    btnTextEntryClose = button("btnTextEntryClose", "X");
    title->addWidget(btnTextEntryClose);
    layout->addLayout(title);

    auto* body = new QHBoxLayout;
    TextMemo = new QPlainTextEdit(this);
    TextMemo->setObjectName(QStringLiteral("TextMemo"));
    TextMemo->setMinimumSize(222, 88);
    body->addWidget(TextMemo);
    auto* side = new QGridLayout;
    efTextSize = new QLineEdit(this);
    efTextSize->setObjectName(QStringLiteral("efTextSize"));
    efTextSize->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), efTextSize));
    btnTextLess = button("btnTextLess", "-");
    btnTextPlus = button("btnTextPlus", "+");
    btnAutoSize = button("btnAutoSize", "Auto Size");
    btnFont = button("btnFont", "Font");
    side->addWidget(new QLabel(QStringLiteral("Size:"), this), 0, 0);
    side->addWidget(efTextSize, 0, 1);
    side->addWidget(btnTextLess, 1, 0);
    side->addWidget(btnTextPlus, 1, 1);
    side->addWidget(btnAutoSize, 2, 0, 1, 2);
    side->addWidget(btnFont, 3, 0, 1, 2);
    body->addLayout(side);
    layout->addLayout(body);

    FontsListBox = new QListWidget(this);
    FontsListBox->setObjectName(QStringLiteral("FontsListBox"));
    FontsListBox->hide();
    layout->addWidget(FontsListBox);

    auto* styles = new QHBoxLayout;
    TextBoldCB = check("TextBoldCB", "Bold");
    TextItalicCB = check("TextItalicCB", "Italic");
    TextUnderlineCB = check("TextUnderlineCB", "Underline");
    TextOutlineCB = check("TextOutlineCB", "Outline");
    for (QCheckBox* c : {TextBoldCB, TextItalicCB, TextUnderlineCB, TextOutlineCB})
        styles->addWidget(c);
    layout->addLayout(styles);

    auto* row = new QHBoxLayout;
    btnLeftJustify = button("btnLeftJustify", "Left");
    btnCenterJustify = button("btnCenterJustify", "Center");
    btnLeftJustify->setCheckable(true);
    btnCenterJustify->setCheckable(true);
    TextOutlineColorCtrl = button("TextOutlineColorCtrl", "Outline Color");
    FontColorCtrl = button("FontColorCtrl", "Color");
    for (QPushButton* b : {btnLeftJustify, btnCenterJustify, TextOutlineColorCtrl, FontColorCtrl})
        row->addWidget(b);
    layout->addLayout(row);

    auto* actions = new QHBoxLayout;
    btnTextEntryOK = button("btnTextEntryOK", "OK");
    btnTextClear = button("btnTextClear", "Clear");
    btnConvertTextToImage = button("btnConvertTextToImage", "Make Image");
    for (QPushButton* b : {btnTextEntryOK, btnTextClear, btnConvertTextToImage})
        actions->addWidget(b);
    layout->addLayout(actions);

    FontsListBox->addItems(LoadSystemFontFamilies());

    LiveControls& live = mApp.page.canvas.live;
    connect(TextMemo, &QPlainTextEdit::textChanged, this, [this, &live] {
        if (mFilling)
            return;
        live.textMemo = TextMemo->toPlainText();
        if (mApp.page.isObjectIndex(mApp.page.currentGraphic))
            mApp.page.object(mApp.page.currentGraphic).graphicChanged = true;
    });
    connect(efTextSize, &QLineEdit::textEdited, this,
            [&live](const QString& text) { live.textSizeText = text; });
    connect(btnTextPlus, &QPushButton::clicked, this, [this] { run([this] { TextSizePlus(mApp); }); });
    connect(btnTextLess, &QPushButton::clicked, this, [this] { run([this] { TextSizeLess(mApp); }); });
    connect(btnAutoSize, &QPushButton::clicked, this, [this] { run([this] { AutoSizeTextBox(mApp); }); });
    connect(btnFont, &QPushButton::clicked, this,
            [this] { FontsListBox->setVisible(!FontsListBox->isVisible()); });
    connect(FontsListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        FontsListBox->hide();
        const QString family = item->text();
        run([this, family] { PickFontFamily(mApp, family); });
    });
    connect(TextBoldCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextBold(mApp, on); }); });
    connect(TextItalicCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextItalic(mApp, on); }); });
    connect(TextUnderlineCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextUnderline(mApp, on); }); });
    connect(TextOutlineCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextOutline(mApp, on); }); });
    connect(btnLeftJustify, &QPushButton::clicked, this, [this] { run([this] { SetTextJustify(mApp, 1); }); });
    connect(btnCenterJustify, &QPushButton::clicked, this, [this] { run([this] { SetTextJustify(mApp, 0); }); });
    connect(TextOutlineColorCtrl, &QPushButton::clicked, this,
            [this] { run([this] { ChooseTextOutlineColor(mApp); }); });
    connect(btnTextEntryOK, &QPushButton::clicked, this, [this] { run([this] { TextEntryOK(mApp); }); });
    connect(btnTextEntryClose, &QPushButton::clicked, this, [this] { run([this] { TextEntryClose(mApp); }); });
    connect(btnConvertTextToImage, &QPushButton::clicked, this,
            [this] { run([this] { MakeImageFromTextBox(mApp); }); });
    connect(btnTextClear, &QPushButton::clicked, this, [this] { run([this] { ClearTextMemo(mApp); }); });
    hide();
}

void TTextEntryPanel::run(const std::function<void()>& operation)
{
    operation();
    sync();
    if (afterChange)
        afterChange();
}

void TTextEntryPanel::sync()
{
    const PageDocument& page = mApp.page;
    const LiveControls& live = page.canvas.live;
    const bool wanted = live.textPanelVisible && page.isObjectIndex(page.currentGraphic) &&
                      page.graphic(page.currentGraphic).typeID == kTextBoxObject;
    if (!wanted) {
        hide();
        return;
    }
    mFilling = true;
    if (TextMemo->toPlainText() != live.textMemo)
        TextMemo->setPlainText(live.textMemo);
    if (efTextSize->text() != live.textSizeText)
        efTextSize->setText(live.textSizeText);
    TextBoldCB->setChecked(live.textBold);
    TextItalicCB->setChecked(live.textItalic);
    TextUnderlineCB->setChecked(live.textUnderline);
    TextOutlineCB->setChecked(live.textOutline);
    const int justify = page.graphic(page.currentGraphic).fontJustify;
    btnLeftJustify->setChecked(justify != 0);
    btnCenterJustify->setChecked(justify == 0);
    mFilling = false;
    if (!isVisible()) {
        adjustSize();
        // Below the selection frame, as the box was placed.
        const QRectF frame = live.selectionRect.rect;
        const QPointF below(frame.left(), frame.bottom() + 20);
        const QPoint at = fromPageView ? fromPageView(below) : below.toPoint();
        move(std::max(0, at.x()), std::max(0, at.y()));
        show();
        raise();
    }
}
