// The audio preview player on Qt Multimedia: a sound it cannot play is reported, once.
#include "platform/AudioPreview.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kv::platform;

namespace {

TEST(AudioPreview, ASoundThatCannotPlayIsReportedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.wav");  // named as a sound, holding text
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these are not the samples of a sound\n");
    file.close();

    const std::unique_ptr<AudioPreview> player = MakeMediaAudioPreview();
    int reports = 0;
    player->play(QUrl::fromLocalFile(path), [&reports] { ++reports; });
    // Whichever way the framework fails (no backend, no sound device, unreadable media).
    QDeadlineTimer deadline(10000);
    while (reports == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QDeadlineTimer settle(500);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(reports, 1);
    player->stop();
}

}  // namespace
