#include "platform/AudioPreview.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <utility>

namespace kv::platform {

namespace {

class MediaAudioPreview : public AudioPreview
{
public:
    MediaAudioPreview()
    {
        mPlayer.setAudioOutput(&mOutput);
        QObject::connect(&mPlayer, &QMediaPlayer::errorOccurred, [this](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError)
                fail();
        });
        // A source the framework cannot read may end as invalid media without an error.
        QObject::connect(&mPlayer, &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia)
                fail();
        });
    }

    void play(const QUrl& source, std::function<void()> failed) override
    {
        mPlayer.stop();
        mFailed = false;
        mOnFailure = std::move(failed);
        // Without a media backend or a sound device nothing would play, and nothing say so.
        if (!mPlayer.isAvailable() || QMediaDevices::audioOutputs().isEmpty()) {
            fail();
            return;
        }
        mPlayer.setSource(source);
        mPlayer.play();
    }

    void stop() override { mPlayer.stop(); }

private:
    // One report for one preview, however many ways the framework says it failed.
    void fail()
    {
        if (mFailed || !mOnFailure)
            return;
        mFailed = true;
        mOnFailure();
    }

    bool mFailed = false;
    std::function<void()> mOnFailure;
    QAudioOutput mOutput;
    QMediaPlayer mPlayer;
};

}  // namespace

std::unique_ptr<AudioPreview> MakeMediaAudioPreview()
{
    return std::make_unique<MediaAudioPreview>();
}

}  // namespace kv::platform
