/*
 * Builds the window for an embedded video's link, start time and options, and carries them between
 * the controls and the selected object. prefill() reads the current graphic's values into the
 * controls and should run before each showing; "OK" packs the controls into a new VideoLinkFields
 * and gives it to ApplyVideoLink(), whose answer decides how the dialog ends. The start time stays
 * text in both directions, so an empty field and "0" remain different here. Both methods take the
 * current graphic from the page at the time of the call.
 */
#include "web/forms/TYTDefinitionForm.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "page/PageLifecycle.h"
#include "web/VideoLink.h"
#include "platform/forms/OpenFormFlag.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::web;

namespace {

// A size of 0 means the label keeps its usual size, so 0 with bold gives bold text at normal
// height. With both defaults the font is not set at all and stays the inherited one.
QLabel* label(QWidget* parent, const QString& text, int pixelSize = 0, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    if (pixelSize > 0 || bold) {
        QFont font = l->font();
        if (pixelSize > 0)
            font.setPixelSize(pixelSize);
        font.setBold(bold);
        l->setFont(font);
    }
    return l;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QLineEdit* startField(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(60);
    // The web page writes the start into the video's address as a number.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

}  // namespace

TYTDefinitionForm::TYTDefinitionForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mApp(app)
{
    setObjectName(QStringLiteral("YTDefinitionForm"));
    // Needs the object name set just above, since the name is read at this call.
    kv::platform::TrackOpenForm(mApp.formOpenFlags, this, objectName());
    setWindowTitle(QStringLiteral("Embedded Video Definition Form"));
    resize(601, 406);

    VideoLinkEF = new QLineEdit(this);
    VideoLinkEF->setObjectName(QStringLiteral("VideoLinkEF"));
    VideoStartMinEF = startField(this, "VideoStartMinEF");
    VideoStartSecEF = startField(this, "VideoStartSecEF");
    VideoAutoPlayCB = checkBox(this, "VideoAutoPlayCB", QStringLiteral("Autoplay Video"));
    VideoLoopCB = checkBox(this, "VideoLoopCB", QStringLiteral("Loop"));
    VideoVisibleAtStartUpCB =
        checkBox(this, "VideoVisibleAtStartUpCB", QStringLiteral("Visible At StartUp"));
    VideoClosingXCB = checkBox(this, "VideoClosingXCB", QStringLiteral("Add Closing X"));
    btnVideoLinkOK = new QPushButton(QStringLiteral("OK"), this);
    btnVideoLinkOK->setObjectName(QStringLiteral("btnVideoLinkOK"));
    // Return in one of the text fields presses "OK" as well.
    btnVideoLinkOK->setDefault(true);
    btnVideoLinkCamcel = new QPushButton(QStringLiteral("Cancel"), this);
    btnVideoLinkCamcel->setObjectName(QStringLiteral("btnVideoLinkCamcel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, QStringLiteral("Embedded Video Definition Form"), 18, true));
    layout->addWidget(label(this, QStringLiteral("Important (Please Read):"), 0, true));
    layout->addWidget(label(this, QStringLiteral("Kolvane accepts the following types of videos.")));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(label(this, QStringLiteral("YouTube Videos"), 0, true));
    kinds->addWidget(label(this, QStringLiteral("Vimeo Videos"), 0, true));
    kinds->addStretch();
    layout->addLayout(kinds);

    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(label(this, QStringLiteral("Video Lnik:")));
    linkRow->addWidget(VideoLinkEF, 1);
    layout->addLayout(linkRow);

    auto* startRow = new QHBoxLayout;
    startRow->addWidget(label(this, QStringLiteral("Start Time:")));
    startRow->addWidget(VideoStartMinEF);
    startRow->addWidget(label(this, QStringLiteral("min")));
    startRow->addWidget(VideoStartSecEF);
    startRow->addWidget(label(this, QStringLiteral("sec")));
    startRow->addStretch();
    layout->addLayout(startRow);

    auto* options = new QGridLayout;
    options->addWidget(VideoAutoPlayCB, 0, 0);
    options->addWidget(VideoLoopCB, 0, 1);
    options->addWidget(VideoVisibleAtStartUpCB, 1, 0);
    options->addWidget(VideoClosingXCB, 1, 1);
    layout->addLayout(options);
    layout->addWidget(label(this, QStringLiteral("Note:  Autoplay feature will NOT work on mobile devices")));
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnVideoLinkCamcel);
    buttons->addWidget(btnVideoLinkOK);
    layout->addLayout(buttons);

    connect(btnVideoLinkOK, &QPushButton::clicked, this, [this] { btnVideoLinkOKClick(); });
    connect(btnVideoLinkCamcel, &QPushButton::clicked, this, [this] { btnVideoLinkCamcelClick(); });
}

// Writes every control, unchecked boxes and empty texts included, so values of a video shown
// earlier do not remain.
void TYTDefinitionForm::prefill()
{
    const VideoLinkFields f = VideoLinkFieldsOf(mApp.page, mApp.page.currentGraphic);
    VideoLinkEF->setText(f.link);
    VideoStartMinEF->setText(f.startMin);
    VideoStartSecEF->setText(f.startSec);
    VideoAutoPlayCB->setChecked(f.autoPlay);
    VideoLoopCB->setChecked(f.loop);
    VideoVisibleAtStartUpCB->setChecked(f.visibleAtStartUp);
    VideoClosingXCB->setChecked(f.closingX);
}

// Collects all the controls into a fresh value and applies it as a whole. It is not compared with
// what prefill() loaded, so "OK" on untouched fields applies the same values again.
void TYTDefinitionForm::btnVideoLinkOKClick()
{
    VideoLinkFields f;
    f.link = VideoLinkEF->text();
    f.startMin = VideoStartMinEF->text();
    f.startSec = VideoStartSecEF->text();
    f.autoPlay = VideoAutoPlayCB->isChecked();
    f.loop = VideoLoopCB->isChecked();
    f.visibleAtStartUp = VideoVisibleAtStartUpCB->isChecked();
    f.closingX = VideoClosingXCB->isChecked();
    // The page is marked as changed only when the link was applied. Otherwise the dialog closes
    // too, with the rejected result, and does not stay open for another try.
    if (ApplyVideoLink(mApp.page, mApp.page.currentGraphic, f)) {
        mApp.lifecycle.pageChanged = true;
        accept();
    } else {
        reject();
    }
}

// Gives the same result as an "OK" that could not be applied, so the result alone does not tell a
// caller which of the two happened.
void TYTDefinitionForm::btnVideoLinkCamcelClick()
{
    reject();
}
