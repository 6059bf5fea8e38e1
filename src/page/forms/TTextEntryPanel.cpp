/*
 * Builds the text panel and keeps it in step with the live text controls of the canvas. Typing is
 * written straight into that live state, while buttons, check boxes and the font list go through
 * run(), which performs a core operation, fills the panel again with sync() and then reports
 * through afterChange. sync() also decides whether the panel is shown and where it opens. Its
 * fills must not be taken for user input, which mFilling and the choice of signals prevent.
 */
#include "page/forms/TTextEntryPanel.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/TextPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::page;

TTextEntryPanel::TTextEntryPanel(AppContext& app, QWidget* parent) : QFrame(parent), mApp(app)
{
    setObjectName(QStringLiteral("TextEntryPanel"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    TextEntryPanelSelectionRect = new QLabel(QStringLiteral("Text"), this);
    TextEntryPanelSelectionRect->setObjectName(QStringLiteral("TextEntryPanelSelectionRect"));
    TextEntryPanelSelectionRect->setMinimumHeight(24);
    TextEntryPanelSelectionRect->setCursor(Qt::SizeAllCursor);
    // A label does nothing with a drag itself, so eventFilter() reads its mouse events and moves
    // the panel.
    TextEntryPanelSelectionRect->installEventFilter(this);
    title->addWidget(TextEntryPanelSelectionRect, 1);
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
    // Digits only; an empty field is accepted too.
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

    // A child of the panel's parent, so that it can open above the panel.
    FontPanel = new QFrame(parent ? parent : this);
    FontPanel->setObjectName(QStringLiteral("FontPanel"));
    FontPanel->setFrameShape(QFrame::Panel);
    FontPanel->setAutoFillBackground(true);
    // Given a size here because showFontPanel() works out the position from the width and height
    // before the panel is shown.
    FontPanel->resize(169, 153);
    auto* fontLayout = new QVBoxLayout(FontPanel);
    fontLayout->setContentsMargins(2, 2, 2, 2);
    btnFontPanelClose = new QPushButton(QStringLiteral("X"), FontPanel);
    btnFontPanelClose->setObjectName(QStringLiteral("btnFontPanelClose"));
    fontLayout->addWidget(btnFontPanelClose, 0, Qt::AlignRight);
    FontsListBox = new QListWidget(FontPanel);
    FontsListBox->setObjectName(QStringLiteral("FontsListBox"));
    fontLayout->addWidget(FontsListBox);
    // An explicit hide keeps it closed when the parent is shown, since Qt then shows only children
    // that were not hidden this way.
    FontPanel->hide();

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
    CurrentFontColorRect = new QLabel(this);
    CurrentFontColorRect->setObjectName(QStringLiteral("CurrentFontColorRect"));
    CurrentFontColorRect->setFixedSize(32, 11);
    CurrentFontColorRect->setAutoFillBackground(true);
    row->addWidget(CurrentFontColorRect);
    layout->addLayout(row);

    auto* actions = new QHBoxLayout;
    btnTextEntryOK = button("btnTextEntryOK", "OK");
    btnTextClear = button("btnTextClear", "Clear");
    btnConvertTextToImage = button("btnConvertTextToImage", "Make Image");
    for (QPushButton* b : {btnTextEntryOK, btnTextClear, btnConvertTextToImage})
        actions->addWidget(b);
    layout->addLayout(actions);

    fillFontList();
    efTextSize->installEventFilter(this);

    LiveControls& live = mApp.view.canvas.live;
    // textChanged is also sent when sync() sets the text, so mFilling is tested first; without it,
    // just showing a text box would mark its object as changed.
    connect(TextMemo, &QPlainTextEdit::textChanged, this, [this, &live] {
        if (mFilling)
            return;
        live.textMemo = TextMemo->toPlainText();
        // The current object may be none, so the index is checked before the object is touched.
        if (mApp.page.isObjectIndex(mApp.page.currentGraphic))
            mApp.page.object(mApp.page.currentGraphic).graphicChanged = true;
    });
    // textEdited is sent for typing but not for setText(), so this one needs no mFilling test.
    connect(efTextSize, &QLineEdit::textEdited, this,
            [&live](const QString& text) { live.textSizeText = text; });
    connect(btnTextPlus, &QPushButton::clicked, this, [this] { run([this] { TextSizePlus(mApp.doc, mApp.operations); }); });
    connect(btnTextLess, &QPushButton::clicked, this, [this] { run([this] { TextSizeLess(mApp.doc, mApp.operations); }); });
    connect(btnAutoSize, &QPushButton::clicked, this, [this] { run([this] { AutoSizeTextBox(mApp.doc, mApp.operations); }); });
    connect(btnFont, &QPushButton::clicked, this, [this] { showFontPanel(); });
    connect(btnFontPanelClose, &QPushButton::clicked, FontPanel, &QWidget::hide);
    connect(FontsListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        FontPanel->hide();
        // The name is copied first: run() ends in sync(), which may rebuild the list and delete
        // `item`.
        const QString family = item->text();
        run([this, family] { PickFontFamily(mApp.doc, mApp.operations, mApp.settings, family); });
    });
    // The boxes use clicked, not toggled: setChecked() in sync() does not send clicked, so filling
    // the panel starts no operation.
    connect(TextBoldCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextBold(mApp.doc, mApp.operations, on); }); });
    connect(TextItalicCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextItalic(mApp.doc, mApp.operations, on); }); });
    connect(TextUnderlineCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextUnderline(mApp.doc, mApp.operations, on); }); });
    connect(TextOutlineCB, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { SetTextOutline(mApp.doc, mApp.operations, on); }); });
    // 1 stands for left and 0 for centre. A click toggles the checkable button by itself; the
    // sync() in run() then sets both buttons from the object, so exactly one stays down.
    connect(btnLeftJustify, &QPushButton::clicked, this, [this] { run([this] { SetTextJustify(mApp.doc, mApp.operations, 1); }); });
    connect(btnCenterJustify, &QPushButton::clicked, this, [this] { run([this] { SetTextJustify(mApp.doc, mApp.operations, 0); }); });
    connect(TextOutlineColorCtrl, &QPushButton::clicked, this,
            [this] { run([this] { ChooseTextOutlineColor(mApp); }); });
    connect(FontColorCtrl, &QPushButton::clicked, this,
            [this] { run([this] { ChooseTextColor(mApp); }); });
    connect(btnTextEntryOK, &QPushButton::clicked, this, [this] { run([this] { TextEntryOK(mApp.doc, mApp.operations); }); });
    connect(btnTextEntryClose, &QPushButton::clicked, this, [this] { run([this] { TextEntryClose(mApp.doc); }); });
    connect(btnConvertTextToImage, &QPushButton::clicked, this,
            [this] { run([this] { MakeImageFromTextBox(mApp.doc, mApp.prompter, mApp.operations); }); });
    connect(btnTextClear, &QPushButton::clicked, this, [this] { run([this] { ClearTextMemo(mApp.doc); }); });
    // Starts hidden; sync() opens it when a text box is being edited.
    hide();
}

// The order matters: sync() takes over what the operation left in the live state, and only then
// does afterChange let others refresh.
void TTextEntryPanel::run(const std::function<void()>& operation)
{
    operation();
    sync();
    if (afterChange)
        afterChange();
}

// Rebuilds the list only when the names differ, so that repeated calls from sync() do not lose its
// scroll position and current row.
void TTextEntryPanel::fillFontList()
{
    const QStringList names = TextPanelFontNames(mApp.settings);
    if (names == mFontNames && FontsListBox->count() == names.size())
        return;
    mFontNames = names;
    FontsListBox->clear();
    FontsListBox->addItems(names);
}

void TTextEntryPanel::showFontPanel()
{
    fillFontList();
    // Above the panel, centred on the "Font" button.
    const QPoint button = btnFont->mapTo(this, QPoint(btnFont->width() / 2, 0));
    // The button's centre is in panel coordinates, so pos() brings it into the parent's. With the
    // centre at x 180 and a list 169 wide, the left edge lies 180 - 84 = 96 from the panel's left,
    // and the list ends at the panel's top.
    const QPoint at = pos() + QPoint(button.x() - FontPanel->width() / 2, -FontPanel->height());
    // Kept inside the parent's left and top edges: a panel at y 100 would put the 153 high list at
    // -53, so it opens at 0 and overlaps the panel.
    FontPanel->move(std::max(0, at.x()), std::max(0, at.y()));
    FontPanel->show();
    FontPanel->raise();
}

bool TTextEntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TextEntryPanelSelectionRect) {
        // The handle also receives paint, enter and hover events: only a mouse
        // press or move may be read as a QMouseEvent.
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                mDragging = true;
                // The distance between the pointer on the screen and the panel in its parent stays
                // fixed during a drag. A press at (500, 300) with the panel at (120, 80) stores
                // (380, 220); a move to (510, 290) then puts the panel at (130, 70).
                mDragOffset = mouse->globalPosition().toPoint() - pos();
            }
            break;
        }
        case QEvent::MouseMove:
            if (mDragging) {
                move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - mDragOffset);
                // The font list is a separate child of the parent and would stay behind when the
                // panel moves.
                FontPanel->hide();
            }
            break;
        case QEvent::MouseButtonRelease:
            mDragging = false;
            break;
        default:
            break;
        }
    } else if (watched == efTextSize && event->type() == QEvent::MouseButtonPress && parentWidget()) {
        // A press in the size field may shift the panel up or down, never sideways; the parent's
        // height is needed for this, hence the test for a parent.
        move(x(), TextPanelTopForSizeField(y(), height(), parentWidget()->height()));
    }
    // Nothing is swallowed, so a press in the size field still places the cursor there.
    return QFrame::eventFilter(watched, event);
}

void TTextEntryPanel::sync()
{
    const Page& page = mApp.page;
    const LiveControls& live = mApp.view.canvas.live;
    // The index test comes before graphic() reads the object. The panel is wanted only for a
    // current object that is a text box, and only while the live state asks for it.
    const bool wanted = live.textPanelVisible && page.isObjectIndex(page.currentGraphic) &&
                      page.graphic(page.currentGraphic).typeID == ObjectKind::TextBox;
    if (!wanted) {
        hide();
        // Hiding the panel does not hide the font list, which normally belongs to the parent.
        FontPanel->hide();
        return;
    }
    fillFontList();
    // Set for the whole fill and cleared after it, so that the memo's handler ignores the changes
    // made here.
    mFilling = true;
    // Replaced only when different: setPlainText() resets the cursor and the undo history, which
    // would disturb the user at every key typed. The size field is compared for the same reason.
    if (TextMemo->toPlainText() != live.textMemo)
        TextMemo->setPlainText(live.textMemo);
    if (efTextSize->text() != live.textSizeText)
        efTextSize->setText(live.textSizeText);
    TextBoldCB->setChecked(live.textBold);
    TextItalicCB->setChecked(live.textItalic);
    TextUnderlineCB->setChecked(live.textUnderline);
    TextOutlineCB->setChecked(live.textOutline);
    // Justification is read from the object itself, unlike the styles above, and any value but 0
    // shows as left.
    const int justify = page.graphic(page.currentGraphic).textStyle.justify;
    btnLeftJustify->setChecked(justify != 0);
    btnCenterJustify->setChecked(justify == 0);
    QPalette swatch = CurrentFontColorRect->palette();
    // The label fills its background with the Window colour of its palette, so changing that
    // colour repaints the swatch.
    swatch.setColor(QPalette::Window, QColor::fromRgba(live.fontColor));
    CurrentFontColorRect->setPalette(swatch);
    mFilling = false;
    // Placed only when it opens, so a panel the user has dragged stays where it is during later
    // calls. adjustSize() comes first so that it opens at its full size.
    if (!isVisible()) {
        adjustSize();
        // Below the selection frame, as the box was placed.
        const QRectF frame = live.selectionRect.rect;
        // Starts 20 below the unturned frame: a frame ending at y 200 gives 220. The point is in
        // page view coordinates until fromPageView maps it to the parent.
        const QPointF below(frame.left(), frame.bottom() + 20);
        const QPoint at = fromPageView ? fromPageView(below) : below.toPoint();
        // Negative coordinates become 0, so a frame partly off the left or top edge does not take
        // the panel's title strip out of reach.
        move(std::max(0, at.x()), std::max(0, at.y()));
        show();
        raise();
    }
}
