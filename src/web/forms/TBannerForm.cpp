/*
 * Edits the scrolling banner's text, link, theme and speed as a single BannerFields value. The
 * opener loads the widgets with fill; OK collects them again with fields and passes the result to
 * StoreBannerFields along with the document. Until then edits live in the widgets alone, so Cancel
 * has nothing to undo.
 */
#include "web/forms/TBannerForm.h"

#include "base/AppContext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::web;

TBannerForm::TBannerForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    setObjectName(QStringLiteral("BannerForm"));
    setWindowTitle(QStringLiteral("Banner Definition"));

    BannerTextEF = new QLineEdit(this);
    BannerTextEF->setObjectName(QStringLiteral("BannerTextEF"));
    BannerTextEF->setMinimumWidth(380);
    BannerURLLinkEF = new QLineEdit(this);
    BannerURLLinkEF->setObjectName(QStringLiteral("BannerURLLinkEF"));
    BannerLinkToPageCB = new QCheckBox(QStringLiteral("Add Link to External Page"), this);
    BannerLinkToPageCB->setObjectName(QStringLiteral("BannerLinkToPageCB"));
    BannerColorCombo = new QComboBox(this);
    BannerColorCombo->setObjectName(QStringLiteral("BannerColorCombo"));
    // Editable, so that fill can show a stored theme that is not in BannerThemes: setCurrentText
    // then just writes the text, where a fixed list would ignore an unknown name. NoInsert keeps
    // names typed by the user from being added to the list.
    BannerColorCombo->setEditable(true);
    BannerColorCombo->setInsertPolicy(QComboBox::NoInsert);
    BannerColorCombo->addItems(BannerThemes());
    ScrollSpeedSlowRB = new QRadioButton(QStringLiteral("Slow"), this);
    ScrollSpeedSlowRB->setObjectName(QStringLiteral("ScrollSpeedSlowRB"));
    ScrollSpeedMediumRB = new QRadioButton(QStringLiteral("Medium"), this);
    ScrollSpeedMediumRB->setObjectName(QStringLiteral("ScrollSpeedMediumRB"));
    ScrollSpeedFastRB = new QRadioButton(QStringLiteral("Fast"), this);
    ScrollSpeedFastRB->setObjectName(QStringLiteral("ScrollSpeedFastRB"));
    btnBannerOK = new QPushButton(QStringLiteral("OK"), this);
    btnBannerOK->setObjectName(QStringLiteral("btnBannerOK"));
    btnBannerOK->setDefault(true);
    btnBannerCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnBannerCancel->setObjectName(QStringLiteral("btnBannerCancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Banner Text:"), BannerTextEF);
    form->addRow(QStringLiteral("Full External Link URL:"), BannerURLLinkEF);
    form->addRow(QString(), BannerLinkToPageCB);
    form->addRow(QStringLiteral("Color Theme"), BannerColorCombo);
    auto* speed = new QGroupBox(QStringLiteral("Scrolling Speed"), this);
    auto* speedRow = new QHBoxLayout(speed);
    // Adding the radio buttons to this layout makes them children of the group box. Auto-exclusive
    // buttons are grouped by parent, so the three exclude one another there.
    speedRow->addWidget(ScrollSpeedSlowRB);
    speedRow->addWidget(ScrollSpeedMediumRB);
    speedRow->addWidget(ScrollSpeedFastRB);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnBannerCancel);
    buttons->addWidget(btnBannerOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(speed);
    layout->addLayout(buttons);

    connect(btnBannerOK, &QPushButton::clicked, this, [this] { btnBannerOKClick(); });
    connect(btnBannerCancel, &QPushButton::clicked, this, [this] { btnBannerCancelClick(); });
}

void TBannerForm::fill(const BannerFields& f)
{
    BannerTextEF->setText(f.text);
    BannerURLLinkEF->setText(f.url);
    BannerColorCombo->setCurrentText(f.theme);
    BannerLinkToPageCB->setChecked(f.linked);
    // A stored speed outside the three checks none of them.
    for (QRadioButton* b : {ScrollSpeedSlowRB, ScrollSpeedMediumRB, ScrollSpeedFastRB}) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for the moment of clearing. Without this, the speed of an earlier opening would stay
        // checked when the new one matches no button.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (f.speed == 0)
        ScrollSpeedSlowRB->setChecked(true);
    else if (f.speed == 1)
        ScrollSpeedMediumRB->setChecked(true);
    else if (f.speed == 2)
        ScrollSpeedFastRB->setChecked(true);
}

BannerFields TBannerForm::fields() const
{
    BannerFields f;
    f.text = BannerTextEF->text();
    f.url = BannerURLLinkEF->text();
    f.theme = BannerColorCombo->currentText();
    f.linked = BannerLinkToPageCB->isChecked();
    // Uses the same numbers as fill: 0 slow, 1 medium, 2 fast. With no button checked the result
    // is -1, for example after fill was given 5 and the user picked none.
    f.speed = ScrollSpeedSlowRB->isChecked() ? 0 : ScrollSpeedMediumRB->isChecked() ? 1
              : ScrollSpeedFastRB->isChecked() ? 2 : -1;
    return f;
}

void TBannerForm::btnBannerOKClick()
{
    // Stored here, before the dialog ends, because ShowScrollingBanner does not look at the
    // dialog's result and stores nothing itself.
    StoreBannerFields(mApp.doc, fields());
    accept();
}

void TBannerForm::btnBannerCancelClick()
{
    reject();
}
