// kvprobe ftp ... --settings ftpinfo.txt audio-list | audio-put LOCAL | audio-rm NAME: the
// program user's audio folder (AUDIOFOLDER=kvfa/<user>) through the server audio manager.
// audio-list prints one sound a line; audio-put replaces a sound of the same name only
// with --overwrite yes; the manager's messages go to standard error.
#include "FtpSiteProbe.h"

#include "base/AppContext.h"
#include "publish/AudioManager.h"
#include "publish/PublishSettings.h"

using namespace kv::publish;

bool IsAudioCommand(const QString& command)
{
    return command == QLatin1String("audio-list") || command == QLatin1String("audio-put") ||
           command == QLatin1String("audio-rm");
}

int RunAudioCommand(kv::base::AppContext& app, FtpProbePrompter& prompter, const QString& command,
                    const QStringList& args, QTextStream& out)
{
    if (app.publish.audioFolder.isEmpty()) {
        out << "kvprobe ftp: the settings name no audio folder (AUDIOFOLDER=kvfa/<user>)\n";
        return 1;
    }
    if (command == QLatin1String("audio-list")) {
        const std::optional<QStringList> names = ListServerAudioFiles(app.publish, app.prompter, app.paths, QLatin1String(kAudioListFailedMessage));
        if (!names || !prompter.lastMessage().isEmpty()) {
            out << "kvprobe ftp: the audio folder could not be listed\n";
            return 1;
        }
        for (const QString& name : *names)
            out << name << "\n";
        return 0;
    }
    const AudioWork work = command == QLatin1String("audio-put") ? UploadAudioFile(app.publish, app.prompter,
        app.paths, args[0])
                                                                  : DeleteAudioFile(app, args[0]);
    if (work == AudioWork::NotStarted)
        out << "kvprobe ftp: not replaced\n";
    return work == AudioWork::Done ? 0 : 1;
}
