/*
 * Builds the popup text window and carries its settings between the controls and the selected
 * object. prefill() should run before each showing: it loads a PopupTextFields value for the
 * current graphic, while the constructor sets just a few defaults. "OK" gathers the controls into
 * a new value and hands it to ApplyPopupText(); until then the edits live in the controls alone.
 * The caption flag given to prefill() is remembered for "OK", so the text is stored as the same
 * kind it was read as. The current graphic is not remembered but looked up again.
 */
#include "web/forms/TPopupTextForm.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "platform/Prompter.h"
#include "platform/forms/OpenFormFlag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <array>

using namespace kv::platform;
using namespace kv::base;
using namespace kv::page;
using namespace kv::web;

namespace {

// The object name repeats the member's name, so the control can also be found by name through its
// parent.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

// Wrapping lets the long hints break into several lines instead of forcing the window to their
// full width.
QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The dialog is not set modal here, so that rests on how the caller shows it, as exec() does. The
// draw function starts out seeded from the clock and, being a public member, can be replaced
// before "OK" uses it.
TPopupTextForm::TPopupTextForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      draw(ClockSeededDraw()),
      mApp(app)
{
    setObjectName(QStringLiteral("PopupTextForm"));
    // Must follow setObjectName(): the name is read here, and before that call it would still be
    // empty.
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("Popup Text Manager"));
    resize(632, 617);

    InternetTextMemo = new QPlainTextEdit(this);
    InternetTextMemo->setObjectName(QStringLiteral("InternetTextMemo"));
    // Wraps on the screen only. toPlainText() returns just the line breaks that were typed or
    // loaded, so resizing the window does not change the stored lines.
    InternetTextMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    btnSelectPopupTextFile = new QPushButton(QStringLiteral("Select Popup Text File"), this);
    btnSelectPopupTextFile->setObjectName(QStringLiteral("btnSelectPopupTextFile"));
    InternetTextDisplayOnOpenCB =
        checkBox(this, "InternetTextDisplayOnOpenCB", QStringLiteral("Make This Initial Text"));
    InternetTextVisibleOnOpenCB =
        checkBox(this, "InternetTextVisibleOnOpenCB", QStringLiteral("Visible on Opening"));
    InternetTextClosingXCB = checkBox(this, "InternetTextClosingXCB", QStringLiteral("Add Closing X"));
    PopupTextFixedPositionCB =
        checkBox(this, "PopupTextFixedPositionCB", QStringLiteral("Fixed Position"));
    InternetTextTransparentCB =
        checkBox(this, "InternetTextTransparentCB", QStringLiteral("Transparent Background"));
    InternetTextAddBorderCB = checkBox(this, "InternetTextAddBorderCB", QStringLiteral("Add Border"));
    InternetTextBoldCB = checkBox(this, "InternetTextBoldCB", QStringLiteral("Bold"));
    InternetTextScriptCB = checkBox(this, "InternetTextScriptCB", QStringLiteral("Script #1"));
    InternetTextScriptCB->setFont(QFont(QStringLiteral("Comic Sans MS")));
    InternetTextScript2CB = checkBox(this, "InternetTextScript2CB", QStringLiteral("Script # 2"));
    InternetTextScript2CB->setFont(QFont(QStringLiteral("Brush Script MT")));
    SizeXEF = new QLineEdit(QStringLiteral("1"), this);
    SizeXEF->setObjectName(QStringLiteral("SizeXEF"));
    SizeXEF->setMaximumWidth(60);
    // Admits digits, points and commas in any number and order, so "1.5" and "1,5" can both be
    // typed, as can an empty text. The field is passed on as text, and no number is made of it in
    // this class.
    SizeXEF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), SizeXEF));
    PopupTextBlackRB = radio(this, "PopupTextBlackRB", QStringLiteral("Black"));
    PopupTextWhiteRB = radio(this, "PopupTextWhiteRB", QStringLiteral("White"));
    PopupTextRedRB = radio(this, "PopupTextRedRB", QStringLiteral("Red"));
    PopupTextBlueRB = radio(this, "PopupTextBlueRB", QStringLiteral("Blue"));
    PopupTextGreenRB = radio(this, "PopupTextGreenRB", QStringLiteral("Green"));
    PopupTextBlackRB->setChecked(true);
    // The group only keeps a single colour pressed; its ids are not used. The colour numbers come
    // from the order of the array in prefill() and from the matching choice in
    // btnPopupTextOKClick().
    auto* colours = new QButtonGroup(this);
    for (QRadioButton* r :
         {PopupTextBlackRB, PopupTextWhiteRB, PopupTextRedRB, PopupTextBlueRB, PopupTextGreenRB})
        colours->addButton(r);
    btnPopupTextOK = new QPushButton(QStringLiteral("OK"), this);
    btnPopupTextOK->setObjectName(QStringLiteral("btnPopupTextOK"));
    btnPopupTextCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnPopupTextCancel->setObjectName(QStringLiteral("btnPopupTextCancel"));

    auto* heading = new QLabel(QStringLiteral("Popup Text Link"), this);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* note = new QPlainTextEdit(this);
    note->setObjectName(QStringLiteral("PopupTextNoteMemo"));
    note->setReadOnly(true);
    // This class does not act on the @ marks: in the memo they are ordinary characters, and typing
    // "@24" does not change the size shown there.
    note->setPlainText(QStringLiteral(
        "To Change TextSize:  insert @nn  eg. @24   default = 18\n"
        "To Change Text Color:  insert @color  eg. @blue\n"
        "  options: black, white, blue, green, red; default = black\n"
        "To Make Text Script: click the Script Checkbox;     To Make Text Bold:  click Bold Checkbox"));
    note->setMaximumHeight(84);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(label(this, QStringLiteral("You  may either enter text below OR select a text "
                                                 "file for your popup text link")));
    layout->addWidget(InternetTextMemo, 1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(btnSelectPopupTextFile);
    fileRow->addWidget(label(this, QStringLiteral("Be sure your selected text file has been saved "
                                                  "as as \"Plain Text\" or \"ANSI\"")),
                       1);
    layout->addLayout(fileRow);

    auto* options = new QGridLayout;
    options->addWidget(InternetTextDisplayOnOpenCB, 0, 0);
    options->addWidget(InternetTextVisibleOnOpenCB, 0, 1);
    options->addWidget(InternetTextClosingXCB, 0, 2);
    options->addWidget(PopupTextFixedPositionCB, 1, 0);
    options->addWidget(InternetTextTransparentCB, 1, 1);
    options->addWidget(InternetTextAddBorderCB, 1, 2);
    options->addWidget(InternetTextBoldCB, 2, 0);
    options->addWidget(InternetTextScriptCB, 2, 1);
    options->addWidget(InternetTextScript2CB, 2, 2);
    layout->addLayout(options);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Default Text Color"), this));
    for (QRadioButton* r :
         {PopupTextBlackRB, PopupTextWhiteRB, PopupTextRedRB, PopupTextBlueRB, PopupTextGreenRB})
        colourRow->addWidget(r);
    colourRow->addSpacing(16);
    colourRow->addWidget(new QLabel(QStringLiteral("Size X ="), this));
    colourRow->addWidget(SizeXEF);
    colourRow->addStretch();
    layout->addLayout(colourRow);
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPopupTextCancel);
    buttons->addWidget(btnPopupTextOK);
    layout->addLayout(buttons);

    connect(btnSelectPopupTextFile, &QPushButton::clicked, this,
            [this] { btnSelectPopupTextFileClick(); });
    connect(btnPopupTextOK, &QPushButton::clicked, this, [this] { btnPopupTextOKClick(); });
    connect(btnPopupTextCancel, &QPushButton::clicked, this, [this] { btnPopupTextCancelClick(); });
}

// Sets every option both ways, on or off, so that nothing is left over from an object shown
// earlier in the same window.
void TPopupTextForm::prefill(bool captionForPopupPhoto)
{
    mCaption = captionForPopupPhoto;
    const PopupTextFields f = PopupTextFieldsOf(mApp.doc, mApp.page.currentGraphic, captionForPopupPhoto);
    // One list entry becomes one line: "One" and "Two" show as two lines, and an empty list clears
    // the memo.
    InternetTextMemo->setPlainText(f.lines.join(QLatin1Char('\n')));
    InternetTextDisplayOnOpenCB->setChecked(f.makeInitialText);
    InternetTextVisibleOnOpenCB->setChecked(f.visibleOnOpening);
    InternetTextClosingXCB->setChecked(f.closingX);
    PopupTextFixedPositionCB->setChecked(f.fixedPosition);
    InternetTextTransparentCB->setChecked(f.transparent);
    InternetTextAddBorderCB->setChecked(f.border);
    InternetTextBoldCB->setChecked(f.bold);
    InternetTextScriptCB->setChecked(f.script1);
    InternetTextScript2CB->setChecked(f.script2);
    SizeXEF->setText(f.sizeX);
    const std::array<QRadioButton*, 5> colours = {PopupTextBlackRB, PopupTextWhiteRB, PopupTextRedRB,
                                                  PopupTextBlueRB, PopupTextGreenRB};
    // The colour number is an index into the array above, so 3 presses "Blue". It has to lie
    // between 0 and 4, because operator[] does not check its range. A new colour needs its place
    // both here and in btnPopupTextOKClick().
    colours[size_t(f.colorID)]->setChecked(true);
}

// Loads a file into the memo in place of the text there, not after it. The object is untouched
// until "OK".
void TPopupTextForm::btnSelectPopupTextFileClick()
{
    const QString file = mApp.prompter.chooseOpenFile(
        QStringLiteral("Select Popup Text File"), ChooserStart(QString()),
        QStringLiteral("Plain Text File (*.txt)"));
    // An empty name means that no file was chosen, so the memo keeps its text.
    if (file.isEmpty())
        return;
    const std::optional<QStringList> lines = ReadPopupTextFile(file);
    // No value means that the file could not be read, and the memo is left alone. A list without
    // lines still counts as read and would empty the memo.
    if (!lines) {
        ShowAlert(mApp, MessageNaming(QStringLiteral("The text file could not be read."), file),
                  AlertKind::Error);
        return;
    }
    // setPlainText() also resets the undo history, so the replaced text cannot be brought back
    // with undo.
    InternetTextMemo->setPlainText(lines->join(QLatin1Char('\n')));
}

void TPopupTextForm::btnPopupTextOKClick()
{
    Page& page = mApp.page;
    // Without a selected object there is nothing to store the text on, so the window closes with
    // the same result as "Cancel".
    if (!page.isObjectIndex(page.currentGraphic)) {
        reject();
        return;
    }
    PopupTextFields f;
    f.lines = PopupTextLinesOf(InternetTextMemo->toPlainText());
    f.makeInitialText = InternetTextDisplayOnOpenCB->isChecked();
    f.visibleOnOpening = InternetTextVisibleOnOpenCB->isChecked();
    f.closingX = InternetTextClosingXCB->isChecked();
    f.fixedPosition = PopupTextFixedPositionCB->isChecked();
    f.transparent = InternetTextTransparentCB->isChecked();
    f.border = InternetTextAddBorderCB->isChecked();
    f.bold = InternetTextBoldCB->isChecked();
    f.script1 = InternetTextScriptCB->isChecked();
    f.script2 = InternetTextScript2CB->isChecked();
    f.sizeX = SizeXEF->text();
    // The reverse of the array in prefill(), with the same numbers: with "Blue" pressed the first
    // two tests fail and the third gives 3. Black has no test of its own and is what remains, 0.
    f.colorID = PopupTextWhiteRB->isChecked()   ? 1
                : PopupTextRedRB->isChecked()   ? 2
                : PopupTextBlueRB->isChecked()  ? 3
                : PopupTextGreenRB->isChecked() ? 4
                                                : 0;
    // A text that could not be written keeps the window open with the text in it.
    if (!ApplyPopupText(mApp.doc, mApp.prompter, page.currentGraphic, mCaption, f, draw))
        return;
    // Reached only after the text was stored, so a failed write does not mark the page as changed.
    // The fields are not compared with the earlier ones, so "OK" without an edit marks it too.
    mApp.lifecycle.pageChanged = true;
    accept();
}

// There is nothing to undo, as the edits were made in the controls only.
void TPopupTextForm::btnPopupTextCancelClick()
{
    reject();
}
