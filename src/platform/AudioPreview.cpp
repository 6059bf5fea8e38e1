#include "platform/AudioPreview.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace kv::platform {

namespace {

class MediaAudioPreview : public AudioPreview
{
public:
    MediaAudioPreview()
    {
        mPlayer.setAudioOutput(&mOutput);
        QObject::connect(&mPlayer, &QMediaPlayer::errorOccurred, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError && failed)
                failed();
        });
    }

    void play(const QUrl& source) override
    {
        mPlayer.stop();
        mPlayer.setSource(source);
        mPlayer.play();
    }

    void stop() override { mPlayer.stop(); }

private:
    QAudioOutput mOutput;
    QMediaPlayer mPlayer;
};

}  // namespace

std::unique_ptr<AudioPreview> MakeMediaAudioPreview()
{
    return std::make_unique<MediaAudioPreview>();
}

}  // namespace kv::platform
