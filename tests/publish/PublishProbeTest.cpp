// kvprobe ftp publish: a saved page built for the site and uploaded, one line per file.
#include "page/PageDocument.h"
#include "publish/PublishFixture.h"

#include "page/ObjectPictures.h"
#include "page/Page.h"
#include "page/Selection.h"
#include "pagefile/PageFileSave.h"
#include "pixels/Bitmap.h"
#include "pagefile/PageFileTestSupport.h"

#include <QProcess>

namespace {

class PublishProbeTest : public PublishTest
{
protected:
    // Runs kvprobe ftp with the FTP password on standard input; its output and exit code.
    std::pair<int, QStringList> probe(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(KVPROBE_EXE), QStringList{"ftp", "--allow-plain"} + args);
        p.write(server()->options().password.toUtf8() + "\n");
        // Ends the child's input after the one password line, so a read beyond it meets end of
        // file instead of waiting.
        p.closeWriteChannel();
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function and this one returns a value.
        EXPECT_TRUE(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Skipping empty parts drops the piece after the final newline, so last() is a real line,
        // and a run that prints nothing gives an empty list.
        return {p.exitCode(), out.split(u'\n', Qt::SkipEmptyParts)};
    }
};

TEST_F(PublishProbeTest, APageFileIsBuiltAndUploadedFileByFile)
{
    ASSERT_TRUE(StartPage(app, QSize(400, 300), QSize(400, 300), 0xFFFFFFFF));
    const int picture = kv::page::LoadSubImage(app.doc, app.prompter, kv::pixels::Bitmap(90, 60, 0xFF2040A0));
    ASSERT_GT(picture, 0);
    // The sound lies in the temporary files folder and the link below names it without a path; the
    // upload is then expected as TripFiles/song.mp3.
    QFile song(app.paths.tempFilesDir + "song.mp3");
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write(QByteArray(2000, 'a'));
    song.close();
    app.page.object(picture).graphic.link.type = kv::page::LinkType::Audio;
    app.page.object(picture).graphic.link.target = "song.mp3";
    app.doc.commitSelection();
    const QString page = dir.path() + "/trip.kvp";
    ASSERT_TRUE(kv::pagefile::SavePageFile(app.doc, app.paths, app.prompter, page));
    const QString settings = dir.path() + "/ftpinfo.txt";
    QFile info(settings);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    // The first run passes no --folder, so DEFAULTFOLDER decides: public_html, then kvf/anna, then
    // trips gives /public_html/kvf/anna/trips, where the song is read back.
    info.write(QStringLiteral("HOST=%1\nUSER=%2\nPW=\nDOMAIN=https://example.com\nSUBDOMAIN=kvf/anna\n"
                              "USERFOLDER=mypages\nAUDIOFOLDER=kvfa/anna\nPROJECTFOLDER=kvfp/anna\n"
                              "DEFAULTFOLDER=trips\nKVUSERNAME=anna\n")
                   .arg(server()->host(), server()->options().user)
                   .toUtf8());
    info.close();
    // Only the site folder is made here; trips is left for the upload to create.
    server()->makeFolder("/public_html/kvf/anna");

    auto [code, lines] = probe({"publish", page, "Trip", "--settings", settings});
    EXPECT_EQ(code, 0) << lines.join('\n').toStdString();
    for (const char* line : {"stored Trip.html", "stored TripFiles/main.jpg", "stored TripFiles/song.mp3"})
        EXPECT_TRUE(lines.contains(line)) << line;
    // The page is stored after its pictures and sound, so the second-to-last line must be the
    // page. value() gives an empty string when there are too few lines, which fails the check
    // without an index error.
    EXPECT_EQ(lines.value(lines.size() - 2), "stored Trip.html");
    EXPECT_EQ(lines.last(), "Uploading Complete!!!");
    EXPECT_EQ(server()->readFile("/public_html/kvf/anna/trips/TripFiles/song.mp3"), QByteArray(2000, 'a'));

    // The build's question about the existing page: No leaves it, Yes replaces it.
    std::tie(code, lines) = probe({"publish", page, "Trip", "--folder", "trips", "--overwrite", "no",
                                   "--settings", settings});
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(lines.contains("stored Trip.html"));
    // Without --folder this goes to the default folder, trips again, and so meets the same
    // existing page.
    std::tie(code, lines) = probe({"publish", page, "Trip", "--overwrite", "yes", "--settings", settings});
    EXPECT_EQ(code, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.last(), "Uploading Complete!!!");
}

TEST_F(PublishProbeTest, TheAudioFolderIsListedUploadedToAndDeletedFrom)
{
    const QString settings = dir.path() + "/ftpinfo.txt";
    QFile info(settings);
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(QStringLiteral("HOST=%1\nUSER=%2\nPW=\nDOMAIN=https://example.com\nSUBDOMAIN=kvf/anna\n"
                              "USERFOLDER=mypages\nAUDIOFOLDER=kvfa/anna\n")
                   .arg(server()->host(), server()->options().user)
                   .toUtf8());
    info.close();
    server()->writeFile("/public_html/kvfa/anna/b.au", "old");
    QFile sound(dir.path() + "/b.au");
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write("new");
    sound.close();

    // The options come before the command here and after it in the publishing test; both orders
    // have to work.
    auto [code, lines] = probe({"--settings", settings, "audio-list"});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lines, QStringList({"b.au"}));
    std::tie(code, lines) = probe({"--settings", settings, "audio-put", sound.fileName(), "--overwrite", "no"});
    EXPECT_EQ(code, 1);
    // The exit code alone would not show that the refused upload left the server's copy untouched.
    EXPECT_EQ(server()->readFile("/public_html/kvfa/anna/b.au"), "old");
    std::tie(code, lines) = probe({"--settings", settings, "audio-put", sound.fileName(), "--overwrite", "yes"});
    EXPECT_EQ(code, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(server()->readFile("/public_html/kvfa/anna/b.au"), "new");
    std::tie(code, lines) = probe({"--settings", settings, "audio-rm", "b.au"});
    EXPECT_EQ(code, 0);
    std::tie(code, lines) = probe({"--settings", settings, "audio-list"});
    // An empty folder is a successful listing with no lines, not an error.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(lines.isEmpty());
}

}  // namespace
