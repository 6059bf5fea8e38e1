#pragma once

#include <QDialog>

#include <memory>

namespace kv::base { struct AppContext; }
namespace kv::platform { class AudioPreview; }
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Server Audio Files": the sounds in the program user's audio folder on the site, with
// upload, deletion, the selected sound's address (copied, played in the browser, made
// into a QR code). Shown modally through the prompter; made once and kept, so its list
// and address stay between openings.
class TServerAudioManagerForm : public QDialog
{
public:
    TServerAudioManagerForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    ~TServerAudioManagerForm() override;

    QLabel* Label1;
    QListWidget* AudioFilesListBox;
    QLabel* Label2;
    QLineEdit* AudioFileURLEF;
    QPushButton* btnUploadAudioFile;
    QPushButton* btnDeleteAudioFile;
    QPushButton* btnMakeQRCode;
    QPushButton* btnCopyAudioURLToClipboard;
    QPushButton* btnPlayAudio;
    QPushButton* btnStopAudio;
    QPushButton* btnServerAudioFileLogin;
    QPushButton* btnCloseServerAudioManager;

    void AudioFilesListBoxItemClick();
    void btnServerAudioFileLoginClick();
    void btnUploadAudioFileClick();
    void btnDeleteAudioFileClick();
    void btnMakeQRCodeClick();
    void btnCopyAudioURLToClipboardClick();
    void btnPlayAudioClick();
    void btnStopAudioClick();
    void btnCloseServerAudioManagerClick();

    // Empties the list and fills it from the server again.
    void UpdateServerAudioFiles();

    // The window's media player (MediaPlayer1); made on Qt Multimedia when first needed
    // unless one was set.
    void setPlayer(std::unique_ptr<kv::platform::AudioPreview> player);

protected:
    void done(int result) override;

private:
    kv::base::AppContext& mApp;
    std::unique_ptr<kv::platform::AudioPreview> MediaPlayer1;
};
