/*
 * Sets a media link on the page's current object, from a form of stored default links. One index
 * ties together a row's label, field, button and entry in mApp.web.mediaLinkDefaults. A row's
 * button copies its text to the "Link to Use" field, and OK writes that field and the tab choice
 * to whichever object is current at that moment, not the one current at opening. A selection
 * listener keeps the OK button in step with the page while the form exists.
 */
#include "web/forms/TMediaLinksForm.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageLifecycle.h"
#include "page/PageView.h"
#include "web/MediaLinks.h"
#include "web/WebSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::page;
using namespace kv::web;

namespace {

// Object names of a row's edit and button, then the text shown beside them.
struct DefaultRow
{
    const char* field;
    const char* button;
    const char* label;
};

// In "MediaLinks.txt" order (MediaLinkIndex).
constexpr std::array<DefaultRow, MediaLinkCount> kRows = {{
    {"DefaultFacebookEF", "btnUseFacebookLink", "Facebook Page"},
    {"DefaultYoutubeEF", "btnUseYoutubeLink", "Youtube Channel"},
    {"DefaultLinkedInEF", "btnUseLinkedInLink", "Linked In"},
    {"DefaultPinterestEF", "btnUsePinterestLink", "Pinterest Board"},
    {"DefaultTwitterEF", "btnUseTwitterLink", "Twitter"},
    {"DefaultInstagramEF", "btnUseInstagramLink", "Instagram"},
    {"DefaultEmailEF", "btnUseEmailLink", "Email Address"},
    {"DefaultWWWEF", "btnUseWWWLink", "Website Index Page"},
    {"DefaultOtherEF", "btnUseOtherLink", "Other"},
}};

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

TMediaLinksForm::TMediaLinksForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("MediaLinksForm"));
    setWindowTitle(QStringLiteral("Media Links"));
    setModal(false);

    auto* grid = new QGridLayout;
    // The handler captures k by value, so each button keeps its own row number after the loop
    // ends.
    for (int k = 0; k < MediaLinkCount; ++k) {
        const DefaultRow& row = kRows[size_t(k)];
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(row.field));
        field->setMinimumWidth(360);
        defaultFields[size_t(k)] = field;
        useButtons[size_t(k)] = button(this, row.button, QStringLiteral("Use This Link"));
        grid->addWidget(new QLabel(QLatin1String(row.label), this), k, 0);
        grid->addWidget(field, k, 1);
        grid->addWidget(useButtons[size_t(k)], k, 2);
        connect(useButtons[size_t(k)], &QPushButton::clicked, this,
                [this, k] { btnUseThisLinkClick(k); });
    }
    // The named members point to the same widgets as the array. They are picked by MediaLinkIndex,
    // so the order of kRows must match it or a name would lead to another row's field.
    DefaultFacebookEF = defaultFields[MediaLinkFacebook];
    DefaultYoutubeEF = defaultFields[MediaLinkYoutube];
    DefaultLinkedInEF = defaultFields[MediaLinkLinkedIn];
    DefaultPinterestEF = defaultFields[MediaLinkPinterest];
    DefaultTwitterEF = defaultFields[MediaLinkTwitter];
    DefaultInstagramEF = defaultFields[MediaLinkInstagram];
    DefaultEmailEF = defaultFields[MediaLinkEmail];
    DefaultWWWEF = defaultFields[MediaLinkWWW];
    DefaultOtherEF = defaultFields[MediaLinkOther];

    LinkToUseEF = new QLineEdit(this);
    LinkToUseEF->setObjectName(QStringLiteral("LinkToUseEF"));
    NewTabRB = new QRadioButton(QStringLiteral("Open In New Tab"), this);
    NewTabRB->setObjectName(QStringLiteral("NewTabRB"));
    // Radio buttons with the same parent exclude each other, so one is checked from the start and
    // NewTabRB alone can answer for both when OK is pressed.
    NewTabRB->setChecked(true);
    ThisTabRB = new QRadioButton(QStringLiteral("Open in Current Tab"), this);
    ThisTabRB->setObjectName(QStringLiteral("ThisTabRB"));
    btnSaveMediaLinks = button(this, "btnSaveMediaLinks", QStringLiteral("Save These Links as Defaults"));
    btnMediaLinkOK = button(this, "btnMediaLinkOK", QStringLiteral("OK"));
    btnMediaLinkOK->setDefault(true);
    btnMediaLinkCancel = button(this, "btnMediaLinkCancel", QStringLiteral("Close"));

    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(new QLabel(QStringLiteral("Link to Use"), this));
    linkRow->addWidget(LinkToUseEF, 1);
    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(NewTabRB);
    tabRow->addWidget(ThisTabRB);
    tabRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveMediaLinks);
    buttons->addStretch();
    buttons->addWidget(btnMediaLinkCancel);
    buttons->addWidget(btnMediaLinkOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(linkRow);
    layout->addLayout(tabRow);
    layout->addLayout(buttons);

    connect(btnSaveMediaLinks, &QPushButton::clicked, this, [this] { btnSaveMediaLinksClick(); });
    connect(btnMediaLinkOK, &QPushButton::clicked, this, [this] { btnMediaLinkOKClick(); });
    connect(btnMediaLinkCancel, &QPushButton::clicked, this, [this] { btnMediaLinkCancelClick(); });
    // The returned handle is kept because the destructor needs it to end this connection.
    mSelectionListener = mApp.doc.selectionChanged.connect([this](kv::page::PageDocument&) { enableOK(); });
}

TMediaLinksForm::~TMediaLinksForm()
{
    // The listener holds a pointer to this form; left connected, the next selection change would
    // call into a destroyed object.
    mApp.doc.selectionChanged.disconnect(mSelectionListener);
}

// Overwrites whatever was typed in the default fields with the stored values, so unsaved edits are
// lost. It also sets the OK button's first state, which the constructor leaves alone.
void TMediaLinksForm::fillDefaults()
{
    for (size_t k = 0; k < defaultFields.size(); ++k)
        defaultFields[k]->setText(mApp.web.mediaLinkDefaults[k]);
    enableOK();
}

void TMediaLinksForm::prefill(const TCollageGraphic& g)
{
    const MediaLinkChoice choice = MediaLinkChoiceOf(g);
    LinkToUseEF->setText(choice.linkToUse);
    // Both buttons are set because a checked radio button ignores setChecked(false). When newTab
    // is false, the first call leaves NewTabRB checked and the second, checking ThisTabRB, is what
    // clears it.
    NewTabRB->setChecked(choice.newTab);
    ThisTabRB->setChecked(!choice.newTab);
}

void TMediaLinksForm::enableOK()
{
    // OK needs a current graphic that the page counts as an object; with none selected it is
    // greyed.
    btnMediaLinkOK->setEnabled(mApp.page.isObjectIndex(mApp.page.currentGraphic));
}

void TMediaLinksForm::btnUseThisLinkClick(int index)
{
    // Only the text is copied: the object is unchanged until OK, and the link can still be edited
    // by hand.
    LinkToUseEF->setText(defaultFields[size_t(index)]->text());
}

void TMediaLinksForm::btnSaveMediaLinksClick()
{
    // Taken from the fields as they stand, in row order, which is the order the defaults are
    // stored in. "Link to Use" is not among them.
    std::array<QString, MediaLinkCount> fields;
    for (size_t k = 0; k < fields.size(); ++k)
        fields[k] = defaultFields[k]->text();
    SaveMediaLinkDefaults(mApp.web, mApp.prompter, mApp.paths, fields);
}

void TMediaLinksForm::btnMediaLinkOKClick()
{
    Page& page = mApp.page;
    // Tested again here because the handler can be called without the button, and graphic() must
    // get a valid object index. The form then stays open with nothing changed.
    if (!page.isObjectIndex(page.currentGraphic))
        return;
    ApplyMediaLink(page.graphic(page.currentGraphic),
                   MediaLinkChoice{.linkToUse = LinkToUseEF->text(), .newTab = NewTabRB->isChecked()});
    // The link is part of the page, so the page is marked as changed once it is applied.
    mApp.lifecycle.pageChanged = true;
    close();
}

void TMediaLinksForm::btnMediaLinkCancelClick()
{
    // Leaves the object as it was; defaults already saved from this form are not undone.
    close();
}
