/*
 * Lays out fixed-size dialogs at pixel coordinates instead of through Qt layouts, with small
 * helpers that create a widget, name it and place it. Constructors build the widgets first and
 * then connect clicks to short handler methods. The map, phone and message dialogs report their
 * outcome through `accepted`, which is reset when the dialog is shown and set by OK before the
 * dialog closes. The phone and message dialogs share one base class that does the building and the
 * work; the derived classes pass in the texts and publish the base's widgets under their own
 * member names.
 */
#include "web/forms/ExtraLinkDialogs.h"

#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "platform/forms/PlacedWidgets.h"
#include "web/links/DialNumberFiles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kv::base;

namespace {

// The rectangle is x, y, width and height in dialog pixels. The parent owns the new widget, so the
// forms keep plain pointers and do not delete them.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    return named(new QPushButton(text, parent), name, at);
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    return named(new QCheckBox(text, parent), name, at);
}

QLineEdit* field(QWidget* parent, const char* name, const QRect& at)
{
    return named(new QLineEdit(parent), name, at);
}

// `width` must be the width the dialog is fixed to. The label starts at 20 and is 40 narrower than
// the dialog, which keeps the margins equal: for 460 it runs from 20 to 440.
void heading(QWidget* parent, const QString& text, int width)
{
    QLabel* l = label(parent, text, {20, 10, width - 40, 28});
    // font() gives read access only, so a copy is changed and set back; the family stays the
    // label's own.
    QFont big = l->font();
    big.setPointSize(15);
    big.setBold(true);
    l->setFont(big);
    l->setAlignment(Qt::AlignCenter);
}

}  // namespace

TPageInPageForm::TPageInPageForm(AppContext& app, QWidget* parent)
    : QDialog(parent), mApp(app)
{
    setObjectName(QStringLiteral("PageInPageForm"));
    setWindowTitle(QStringLiteral("Page-In-Page Manager"));
    // The size is fixed because the widgets sit at absolute positions and would not follow a
    // resize.
    setFixedSize(460, 300);
    heading(this, QStringLiteral("Page-In-Page Definition"), 460);
    label(this, QStringLiteral("Current P-I-P File:"), {20, 50, 130, 24});
    PageInPageEF = field(this, "PageInPageEF", {150, 50, 290, 24});
    btnSelectPIPFile = button(this, "btnSelectPIPFile", QStringLiteral("Select P-I-P File"), {150, 82, 140, 28});
    btnRemovePIPLink = button(this, "btnRemovePIPLink", QStringLiteral("Remove P-I-P Link"), {300, 82, 140, 28});
    PIPHideLinkCB = check(this, "PIPHideLinkCB", QStringLiteral("Hide Link"), {20, 124, 200, 22});
    PIPClosingXCB = check(this, "PIPClosingXCB", QStringLiteral("Add Closing X"), {20, 150, 200, 22});
    PIPDisplayOnOpenCB = check(this, "PIPDisplayOnOpenCB", QStringLiteral("Display On Open"), {20, 176, 200, 22});
    PIPFixedPositionCB =
        check(this, "PIPFixedPositionCB", QStringLiteral("Fix to Position on Page"), {240, 124, 200, 22});
    PIPFixedCenterCB = check(this, "PIPFixedCenterCB", QStringLiteral("Fix to Center of Page"), {240, 150, 200, 22});
    btnPIPOK = button(this, "btnPIPOK", QStringLiteral("OK"), {230, 250, 100, 30});
    btnPIPCancel = button(this, "btnPIPCancel", QStringLiteral("Cancel"), {340, 250, 100, 30});

    connect(btnSelectPIPFile, &QPushButton::clicked, this, [this] { btnSelectPIPFileClick(); });
    connect(btnRemovePIPLink, &QPushButton::clicked, this, [this] { btnRemovePIPLinkClick(); });
    // clicked is sent for the user's clicks but not for setChecked(), so the two handlers can
    // clear each other's box without calling each other.
    connect(PIPFixedPositionCB, &QCheckBox::clicked, this, [this] { PIPFixedPositionCBClick(); });
    connect(PIPFixedCenterCB, &QCheckBox::clicked, this, [this] { PIPFixedCenterCBClick(); });
    // OK does nothing: nothing reads what this dialog would keep.
    connect(btnPIPCancel, &QPushButton::clicked, this, [this] { btnPIPCancelClick(); });
}

void TPageInPageForm::btnSelectPIPFileClick()
{
    const QString chosen = mApp.prompter.chooseOpenFile(QStringLiteral("Select P-I-P File"),
                                                        kv::platform::ChooserStart(QString()),
                                                        QStringLiteral("HTML (*.html)"));
    if (!chosen.isEmpty())
        PageInPageEF->setText(chosen);
}

void TPageInPageForm::btnRemovePIPLinkClick()
{
    PageInPageEF->clear();
}

// The other box is cleared whichever way this one was clicked. By clicking, at most one of the two
// can be on, and both can be off.
void TPageInPageForm::PIPFixedPositionCBClick()
{
    PIPFixedCenterCB->setChecked(false);
}

void TPageInPageForm::PIPFixedCenterCBClick()
{
    PIPFixedPositionCB->setChecked(false);
}

void TPageInPageForm::btnPIPCancelClick()
{
    reject();
}

TMapLinkManagerForm::TMapLinkManagerForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MapLinkManagerForm"));
    setWindowTitle(QStringLiteral("Map Link Manager"));
    setFixedSize(420, 360);
    heading(this, QStringLiteral("Specify the location of the Map Point"), 420);
    // Radio buttons with the same parent exclude each other by default, so no button group is
    // needed.
    ByAddressRB = named(new QRadioButton(QStringLiteral("By Address"), this), "ByAddressRB", {20, 50, 180, 22});
    ByLatLongRB =
        named(new QRadioButton(QStringLiteral("By GPS Coordinates"), this), "ByLatLongRB", {210, 50, 190, 22});
    ByAddressRB->setChecked(true);
    // The rows hold the addresses of the member pointers, not their values, because the loop below
    // is what creates the fields and assigns the members.
    const std::pair<const char*, QLineEdit**> rows[] = {
        {"Street/Num:", &Map_StreetNumberEF}, {"City:", &Map_CityEF},         {"State:", &Map_StateEF},
        {"Zip:", &Map_ZipEF},                 {"Country:", &Map_CountryEF},   {"Latitude:", &Map_LatitudeEF},
        {"Longitude:", &Map_LongitudeEF}};
    // Matched to `rows` by index. A row added or moved needs the same change here, and the loop's
    // bound of 7 and its gap at index 5 depend on the order too.
    const char* names[] = {"Map_StreetNumberEF", "Map_CityEF",     "Map_StateEF",    "Map_ZipEF",
                           "Map_CountryEF",      "Map_LatitudeEF", "Map_LongitudeEF"};
    int y = 84;
    // The address rows land at y = 84, 114, 144, 174 and 204. The next would be 234, but the gap
    // moves latitude to 244 and longitude to 274, which ends at 298, above the buttons at 316.
    for (int k = 0; k < 7; ++k) {
        if (k == 5)
            y += 10;  // the coordinates apart from the address
        label(this, QString::fromLatin1(rows[k].first), {20, y, 100, 24});
        *rows[k].second = field(this, names[k], {120, y, 280, 24});
        y += 30;
    }
    btnMapLinkOK = button(this, "btnMapLinkOK", QStringLiteral("OK"), {190, 316, 100, 30});
    btnMapLinkCancel = button(this, "btnMapLinkCancel", QStringLiteral("Cancel"), {300, 316, 100, 30});
    // Must follow the loop, since it uses all seven field pointers. It matches the button checked
    // above, which by itself runs no handler.
    enableFields(true);

    connect(ByAddressRB, &QRadioButton::clicked, this, [this] { ByAddressRBClick(); });
    connect(ByLatLongRB, &QRadioButton::clicked, this, [this] { ByLatLongRBClick(); });
    connect(btnMapLinkOK, &QPushButton::clicked, this, [this] { btnMapLinkOKClick(); });
    connect(btnMapLinkCancel, &QPushButton::clicked, this, [this] { btnMapLinkCancelClick(); });
}

// Disabling a field keeps its text, so switching the mode back and forth loses nothing that was
// typed.
void TMapLinkManagerForm::enableFields(bool byAddress)
{
    for (QLineEdit* f : {Map_StreetNumberEF, Map_CityEF, Map_StateEF, Map_ZipEF, Map_CountryEF})
        f->setEnabled(byAddress);
    for (QLineEdit* f : {Map_LatitudeEF, Map_LongitudeEF})
        f->setEnabled(!byAddress);
}

void TMapLinkManagerForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Clears the result of an earlier showing. The mode is read from the radio button rather than set
// to address, because the button keeps the last choice while the dialog is hidden.
void TMapLinkManagerForm::FormActivate()
{
    accepted = false;
    enableFields(ByAddressRB->isChecked());
}

void TMapLinkManagerForm::ByAddressRBClick()
{
    enableFields(true);
}

void TMapLinkManagerForm::ByLatLongRBClick()
{
    enableFields(false);
}

// `accepted` is set before accept(), which hides the dialog and sends its signals, so code
// reacting to them already sees the result. The fields are not checked and may be empty.
void TMapLinkManagerForm::btnMapLinkOKClick()
{
    accepted = true;
    accept();
}

void TMapLinkManagerForm::btnMapLinkCancelClick()
{
    accepted = false;
    reject();
}

// `texts` is a temporary of the derived constructor and is gone once construction ends. The file
// name is therefore copied into a member, as save() needs it later.
TNumberLinkForm::TNumberLinkForm(AppContext& app, const Texts& texts, QWidget* parent)
    : QDialog(parent), mApp(app), mFileName(QString::fromLatin1(texts.fileName))
{
    setObjectName(QLatin1String(texts.objectName));
    setWindowTitle(QLatin1String(texts.title));
    setFixedSize(420, 200);
    heading(this, QLatin1String(texts.title), 420);
    QLabel* note = label(this, QLatin1String(texts.note), {20, 46, 380, 40});
    note->setWordWrap(true);
    label(this, QStringLiteral("Enter Phone Number:"), {20, 96, 140, 24});
    mNumber = field(this, texts.numberField, {160, 96, 150, 24});
    mNumber->setPlaceholderText(QStringLiteral("555-555-1234"));
    mSave = button(this, texts.saveButton, QStringLiteral("Save"), {320, 94, 80, 28});
    mOK = button(this, texts.okButton, QStringLiteral("OK"), {190, 150, 100, 30});
    mCancel = button(this, texts.cancelButton, QStringLiteral("Cancel"), {300, 150, 100, 30});
    connect(mSave, &QPushButton::clicked, this, [this] { save(); });
    connect(mOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

void TNumberLinkForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    accepted = false;
}

// Saving leaves the dialog open and `accepted` unchanged; ok() in turn only reports acceptance and
// writes no file.
void TNumberLinkForm::save()
{
    kv::web::SaveDialNumber(mApp.prompter, mApp.paths, mFileName, mNumber->text());
}

void TNumberLinkForm::ok()
{
    accepted = true;
    accept();
}

void TNumberLinkForm::cancel()
{
    accepted = false;
    reject();
}

// The texts are matched by position and are all plain strings, so two swapped entries would still
// compile. The public members are initialised after the base constructor has created the widgets,
// and point to the same objects as mNumber, mSave, mOK and mCancel.
TWebPhoneManagerForm::TWebPhoneManagerForm(AppContext& app, QWidget* parent)
    : TNumberLinkForm(app,
                      {"WebPhoneManagerForm", "Phone Dialer Manager",
                       "Enter the phone number you wish a viewer to automatically dial",
                       kv::web::kPhoneNumberFile, "WebPhoneNumberEF", "btnPhoneManagerSave", "btnPhoneManagerOK",
                       "btnPhoneManagerCancel"},
                      parent),
      WebPhoneNumberEF(mNumber), btnPhoneManagerSave(mSave), btnPhoneManagerOK(mOK), btnPhoneManagerCancel(mCancel)
{
}

// Same order of texts as for the phone dialog. The title serves both as the window title and as
// the heading inside.
TWebMessageManagerForm::TWebMessageManagerForm(AppContext& app, QWidget* parent)
    : TNumberLinkForm(app,
                      {"WebMessageManagerForm", "Text Message Manager",
                       "Enter the phone number you wish a viewer to use for text messaging",
                       kv::web::kMessageNumberFile, "WebMessageNumberEF", "btnMessageManagerSave",
                       "btnMessageManagerOK", "btnMessageManagerCancel"},
                      parent),
      WebMessageNumberEF(mNumber), btnMessageManagerSave(mSave), btnMessageManagerOK(mOK),
      btnMessageManagerCancel(mCancel)
{
}
