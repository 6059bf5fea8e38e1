/*
 * Lists the sounds on the server and works on the one chosen there or on the address in the URL
 * field. Clicking a row turns its file name into an address in that field, and the QR code, copy
 * and play buttons read the field, not the list. Upload and delete go to the functions of the
 * publish code and refill the list unless the work never started. Opening the window does not load
 * the list by itself here: that takes the LogIn button or a call of UpdateServerAudioFiles().
 * Closing by any dialog route stops the preview player.
 */
#include "publish/forms/TServerAudioManagerForm.h"

#include "base/AppContext.h"
#include "base/KVGlobals.h"
#include "platform/AudioPreview.h"
#include "platform/Prompter.h"
#include "publish/AudioManager.h"
#include "publish/PublishSettings.h"
#include "publish/ServerLists.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::publish;

namespace {

// Name and caption are both read as Latin-1, so text outside that set would come out garbled.
QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

TServerAudioManagerForm::TServerAudioManagerForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    setObjectName(QStringLiteral("ServerAudioManagerForm"));
    setWindowTitle(QStringLiteral("Server Audio Files"));

    Label1 = new QLabel(QStringLiteral("Server Audio Files"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    AudioFilesListBox = new QListWidget(this);
    AudioFilesListBox->setObjectName(QStringLiteral("AudioFilesListBox"));
    AudioFilesListBox->setMinimumSize(300, 240);
    Label2 = new QLabel(QStringLiteral("Audio File URL:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    AudioFileURLEF = new QLineEdit(this);
    AudioFileURLEF->setObjectName(QStringLiteral("AudioFileURLEF"));
    btnUploadAudioFile = button(this, "btnUploadAudioFile", "Upload New Audio File");
    btnDeleteAudioFile = button(this, "btnDeleteAudioFile", "Delete Selected Audio File");
    btnMakeQRCode = button(this, "btnMakeQRCode", "Make QR Code");
    btnCopyAudioURLToClipboard = button(this, "btnCopyAudioURLToClipboard", "Copy URL To Clipboard");
    btnPlayAudio = button(this, "btnPlayAudio", "Play Audio in Browser");
    btnStopAudio = button(this, "btnStopAudio", "Stop Audio");
    btnStopAudio->setVisible(false);
    btnServerAudioFileLogin = button(this, "btnServerAudioFileLogin", "LogIn");
    btnCloseServerAudioManager = button(this, "btnCloseServerAudioManager", "Close");

    auto* side = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnServerAudioFileLogin, btnUploadAudioFile,
                                                      btnDeleteAudioFile, btnMakeQRCode})
        side->addWidget(w);
    side->addStretch();

    auto* lists = new QHBoxLayout;
    lists->addWidget(AudioFilesListBox, 1);
    lists->addLayout(side);

    auto* address = new QGridLayout;
    address->addWidget(Label2, 0, 0);
    address->addWidget(AudioFileURLEF, 0, 1, 1, 3);
    address->addWidget(btnCopyAudioURLToClipboard, 1, 1);
    address->addWidget(btnPlayAudio, 1, 2);
    address->addWidget(btnStopAudio, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnCloseServerAudioManager);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(lists, 1);
    layout->addLayout(address);
    layout->addLayout(bottom);
    setMinimumWidth(520);

    // Spares a lambda for each button. The handler pointer is captured by value because this
    // helper's parameter is gone by the time a click arrives; the inner lambda also drops the
    // checked flag that clicked() sends.
    auto on = [this](QPushButton* b, void (TServerAudioManagerForm::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(btnServerAudioFileLogin, &TServerAudioManagerForm::btnServerAudioFileLoginClick);
    on(btnUploadAudioFile, &TServerAudioManagerForm::btnUploadAudioFileClick);
    on(btnDeleteAudioFile, &TServerAudioManagerForm::btnDeleteAudioFileClick);
    on(btnMakeQRCode, &TServerAudioManagerForm::btnMakeQRCodeClick);
    on(btnCopyAudioURLToClipboard, &TServerAudioManagerForm::btnCopyAudioURLToClipboardClick);
    on(btnPlayAudio, &TServerAudioManagerForm::btnPlayAudioClick);
    on(btnStopAudio, &TServerAudioManagerForm::btnStopAudioClick);
    on(btnCloseServerAudioManager, &TServerAudioManagerForm::btnCloseServerAudioManagerClick);
    connect(AudioFilesListBox, &QListWidget::itemClicked, this, [this] { AudioFilesListBoxItemClick(); });
}

// Defined here and not in the header, where AudioPreview is only declared: the unique_ptr needs
// the complete type to delete the player.
TServerAudioManagerForm::~TServerAudioManagerForm() = default;

// Takes ownership and destroys the player held before. A null pointer is allowed, as
// btnStopAudioClick() checks for it.
void TServerAudioManagerForm::setPlayer(std::unique_ptr<kv::platform::AudioPreview> player)
{
    MediaPlayer1 = std::move(player);
}

// Refills the list from the server and leaves the URL field alone, so an address picked earlier
// outlives a refresh.
void TServerAudioManagerForm::UpdateServerAudioFiles()
{
    // Emptied before the request, so a failed request leaves an empty list instead of names that
    // may be out of date.
    AudioFilesListBox->clear();
    // No value means the list could not be had, while an empty list is a valid answer; both end as
    // an empty box.
    const std::optional<QStringList> files =
        ListServerAudioFiles(mApp.publish, mApp.prompter, mApp.paths, QLatin1String(kAudioListFailedMessage));
    if (files)
        AudioFilesListBox->addItems(*files);
    // Leaves no row current or selected, so Delete does nothing until the user picks a row from
    // the new list.
    AudioFilesListBox->clearSelection();
    AudioFilesListBox->setCurrentItem(nullptr);
}

void TServerAudioManagerForm::btnServerAudioFileLoginClick()
{
    UpdateServerAudioFiles();
}

// A row can be current without being selected, so both are tested; if the click left it
// unselected, the address stays as it was.
void TServerAudioManagerForm::AudioFilesListBoxItemClick()
{
    const QListWidgetItem* item = AudioFilesListBox->currentItem();
    if (item && item->isSelected())
        AudioFileURLEF->setText(ServerAudioFileAddress(mApp.publish, item->text()));
}

// The file dialog starts in the last opened image folder from the settings; this method reads that
// setting but does not change it.
void TServerAudioManagerForm::btnUploadAudioFileClick()
{
    const QString chosen = mApp.prompter.chooseOpenFile(QStringLiteral("Upload New Audio File"),
                                                        mApp.settings.lastOpenedImageDir,
                                                        QStringLiteral("AudioFiles (*.mp3 *m4a *.wav *.ogg)"));
    if (chosen.isEmpty())
        return;
    // Refreshes after a failed upload as well as a finished one, since only NotStarted rules out
    // that the server was contacted.
    if (UploadAudioFile(mApp.publish, mApp.prompter, mApp.paths, chosen) != AudioWork::NotStarted)
        UpdateServerAudioFiles();
}

void TServerAudioManagerForm::btnDeleteAudioFileClick()
{
    const QListWidgetItem* item = AudioFilesListBox->currentItem();
    if (!item || !item->isSelected())
        return;
    // Copied out while the item exists: the refresh below clears the list and deletes the item,
    // after which the pointer must not be used.
    const QString name = item->text();
    const AudioWork work = DeleteAudioFile(mApp, name);
    // NotStarted leaves list and address untouched. Done clears the address, as it may point at
    // the deleted sound, and refreshes. Any other outcome refreshes but keeps the address.
    if (work == AudioWork::NotStarted)
        return;
    if (work == AudioWork::Done)
        AudioFileURLEF->clear();
    UpdateServerAudioFiles();
}

void TServerAudioManagerForm::btnMakeQRCodeClick()
{
    MakeAudioQRCode(mApp.desktop, mApp.prompter, AudioFileURLEF->text());
}

void TServerAudioManagerForm::btnCopyAudioURLToClipboardClick()
{
    // Selecting the text shows the user what is being copied. An empty field skips this, but
    // CopyAudioURL still runs and gets the empty string along with the prompter.
    if (!AudioFileURLEF->text().isEmpty())
        AudioFileURLEF->selectAll();
    CopyAudioURL(mApp.desktop, mApp.prompter, AudioFileURLEF->text());
}

void TServerAudioManagerForm::btnPlayAudioClick()
{
    PlayServerAudio(mApp, AudioFileURLEF->text());
}

// Does nothing without a player, which lets done() call it each time the window closes.
void TServerAudioManagerForm::btnStopAudioClick()
{
    if (MediaPlayer1)
        MediaPlayer1->stop();
}

void TServerAudioManagerForm::btnCloseServerAudioManagerClick()
{
    reject();
}

// accept(), reject() and the title bar's close button all come through here, so this one place
// stops the sound. It is stopped before the base class hides the window and reports the result.
void TServerAudioManagerForm::done(int result)
{
    btnStopAudioClick();
    QDialog::done(result);
}
