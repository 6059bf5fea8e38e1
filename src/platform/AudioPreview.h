#pragma once

#include <QUrl>

#include <functional>
#include <memory>

namespace kv::platform {

// A player for short audio previews (a local file or a web address), over the desktop's
// media framework. Tests hand a fake that records what it was asked.
class AudioPreview
{
public:
    virtual ~AudioPreview() = default;
    // Starts playing `source` from its beginning, replacing what was playing. `failed` is
    // called once when the media framework cannot play it (also after `play` returned).
    virtual void play(const QUrl& source, std::function<void()> failed) = 0;
    virtual void stop() = 0;
};

// The player on Qt Multimedia.
std::unique_ptr<AudioPreview> MakeMediaAudioPreview();

}  // namespace kv::platform
