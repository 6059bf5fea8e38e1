/*
 * Assembles the finished page and its files folder from a build's output. WriteLocalPage clears or
 * refuses an existing files folder, marks the new one, and then fills it in stages, with the page
 * file itself written last. One Copier serves the whole run and remembers each target it made, so
 * a shared file is taken once and two different files cannot claim one name. The result starts as
 * Failed and becomes Copied only at the very end, so an early return reports failure and leaves
 * behind what was already copied.
 */
#include "web/actionpage/LocalCopy.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "pixels/JpegFiles.h"
#include "platform/Prompter.h"
#include "render/Captions.h"
#include "web/PopupTextPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using kv::base::AppContext;
using kv::page::LinkType;
using kv::page::Page;
using kv::pixels::Bitmap;

namespace kv::web {

namespace {

// A name stored in the page that names a file of the working folder itself.
bool plainName(const QString& name)
{
    // Callers append the name to a folder by plain concatenation, so both kinds of separator are
    // refused on every platform. An empty name would otherwise stand for the folder itself.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QStringLiteral(".") &&
           name != QStringLiteral("..");
}

// QFileInfo::isFile() follows a symbolic link to its target, so the link has to be ruled out by a
// separate test.
bool regularFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

// The values go in by position, so their order must match the fields of CaptionSettings. The slide
// and menu captions in WriteLocalPage are listed in the same order.
render::CaptionSettings captionsOf(const page::CaptionBands& bands)
{
    return {bands.upper, bands.lower, bands.textSize, bands.colorScheme, bands.semi, bands.banner,
            bands.outline ? 1 : 0};
}

// Both writing methods treat a missing source as success, so a caller that needs a file must test
// for it first. Targets are known by their path relative to the files folder.
class Copier
{
public:
    Copier(QString pageDir, QString filesDir) : mPageDir(std::move(pageDir)), mFilesDir(std::move(filesDir)) {}

    // Copies `source` to `relative` below the files folder when it is a regular file; a
    // missing source is skipped. A target already copied from the same source is kept
    // (two hot spots may share a file); any other existing target is a failure.
    bool copy(const QString& source, const QString& relative)
    {
        if (!regularFile(source))
            return true;
        const QString target = mFilesDir + relative;
        // If two hot spots name "a.mp3", the second call finds the same absolute source and
        // succeeds without copying. A different source for the same relative name returns false,
        // which ends the whole build.
        if (mCopied.contains(relative))
            return mSources.value(relative) == QFileInfo(source).absoluteFilePath();
        // QFile::copy does not create folders, so places such as "slickfiles/slick/" are made on
        // first use.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return false;
        // exists() is false for a symbolic link whose target is gone, so links are asked for
        // separately.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink() || !QFile::copy(source, target))
            return false;
        note(relative, source);
        return true;
    }

    // Writes a holder picture under its published name with its captions drawn.
    bool publish(const QString& source, const QString& relative, const render::CaptionSettings& captions,
                 const render::CaptionScale& scale)
    {
        // Many holders have no picture, so an absent source is no failure, while a file that is
        // there but yields no picture is one.
        if (!regularFile(source))
            return true;
        Bitmap picture = pixels::ReadPictureFile(source);
        if (picture.isEmpty())
            return false;
        if (!captions.upper.isEmpty() || !captions.lower.isEmpty()) {
            // The caller's scale is shared by all pictures, so a copy takes this picture's own
            // width.
            render::CaptionScale pictureScale = scale;
            pictureScale.baseWidth = picture.width();
            render::AddCaptionsToImage(picture, captions, pictureScale);
        }
        const QString target = mFilesDir + relative;
        // Unlike copy(), a name that was already used fails here even for the same source. No
        // folder is created either: the published names lie directly in the files folder.
        if (mCopied.contains(relative) || QFileInfo(target).exists() || !pixels::SaveBitmapFile(picture, target))
            return false;
        note(relative, source);
        return true;
    }

    // The set gives its names in no fixed order; WriteLocalPage sorts the list afterwards.
    QStringList files(const QString& filesFolderName) const
    {
        QStringList out;
        for (const QString& f : mCopied)
            out << filesFolderName + u'/' + f;
        return out;
    }

private:
    // Fills both containers together, and only after the file was written. copy() relies on a name
    // in mCopied having its source in mSources.
    void note(const QString& relative, const QString& source)
    {
        mCopied.insert(relative);
        mSources.insert(relative, QFileInfo(source).absoluteFilePath());
    }

    QString mPageDir;
    // Ends in "/", because targets are made by appending the relative name.
    QString mFilesDir;
    QSet<QString> mCopied;
    QHash<QString, QString> mSources;
};

// Without `name` the file keeps its source name: "slick.css" with "slickfiles/slick/" gives the
// target "slickfiles/slick/slick.css".
PageScript script(const char* source, const char* folder, const char* name = nullptr)
{
    return {QLatin1String(source), QLatin1String(folder) + QLatin1String(name ? name : source)};
}

}  // namespace

QList<PageScript> SlideshowScripts()
{
    QList<PageScript> out;
    for (const char* name : {"slick.css", "slick.min.js", "slick-theme.css", "jquery-3.3.1.min.js", "ajax-loader.gif"})
        out << script(name, "slickfiles/slick/");
    return out;
}

QList<PageScript> BookScripts(int flipSpeed)
{
    QList<PageScript> out{script("jquery-1.4.min.js", "slickfiles/bklib/"),
                          script("css_page_flip.js", "slickfiles/bklib/")};
    static const char* const sheets[] = {"css_page_flip_fast.css", "css_page_flip_medium.css",
                                         "css_page_flip_slow.css"};
    // Speeds 0, 1 and 2 select the fast, medium and slow sheet. For any other value the book gets
    // its two scripts and no speed sheet.
    if (flipSpeed >= 0 && flipSpeed <= 2)
        out << script(sheets[flipSpeed], "slickfiles/bklib/");
    return out;
}

PageScript MobileRedirectScript()
{
    return script("redirection-mobile.js", "slickfiles/slick/");
}

LocalCopyResult WriteLocalPage(AppContext& app, const BuildFolders& folders, const LocalCopyTarget& target,
                               const std::function<void(const QString&)>& progress)
{
    // Calling an empty std::function throws, so progress is optional only through this wrapper.
    auto say = [&](const char* text) {
        if (progress)
            progress(QString::fromLatin1(text));
    };
    LocalCopyResult result;
    const Page& page = app.page;
    const QString filesName = target.name + QStringLiteral("Files");
    const QString filesDir = target.pageDir + filesName + u'/';
    const QString W = folders.output;

    // The files folder: replaced without asking only when a build made it.
    const QFileInfo existing(target.pageDir + filesName);
    // The link test comes first because exists() looks through a link. Only the link is removed,
    // without a question, and the folder it points to keeps its contents.
    if (existing.isSymLink()) {
        if (!QFile::remove(existing.absoluteFilePath()))
            return result;
    } else if (existing.exists()) {
        if (!existing.isDir())
            return result;
        // A marker that is itself a symbolic link does not count. Declining the question is the
        // one way to the Cancelled outcome, and nothing has been deleted by then.
        if (!regularFile(filesDir + kBuildMarkerFileName) &&
            !app.prompter.askWarningYesNo(QString::fromLatin1(kReplaceFolderQuestion).arg(existing.absoluteFilePath()))) {
            result.outcome = LocalCopyOutcome::Cancelled;
            return result;
        }
        if (!QDir(existing.absoluteFilePath()).removeRecursively())
            return result;
    }
    if (!QDir().mkpath(filesDir))
        return result;
    {
        // The marker is written before any content, so a folder left half filled by a failed run
        // can be replaced next time without asking. It bypasses the Copier and is therefore absent
        // from the result's file list.
        QFile marker(filesDir + kBuildMarkerFileName);
        if (!marker.open(QIODevice::WriteOnly))
            return result;
    }

    Copier copier(target.pageDir, filesDir);
    const auto& mp = page.multiPage;
    const auto& flags = page.holderPresentFlags;
    // publish() sets baseWidth for each picture; the page width is the same for all of them.
    const render::CaptionScale scale{0, page.pageWidth};

    QList<PageScript> scripts;
    if (flags.slideshowHolder)
        scripts << SlideshowScripts();
    if (flags.bookHolder)
        scripts << BookScripts(mp.bookFlipSpeed);
    if (target.mobileRedirect)
        scripts << MobileRedirectScript();
    for (const PageScript& s : scripts)
        if (!copier.copy(app.paths.slickDir + s.source, s.target))
            return result;
    // The count is stored in the page, so it is clamped before it drives the loop. The bound
    // allows one page beyond kMaxBookPages, and for that page no audio entry is read.
    const int bookPages = std::clamp(mp.bookBuildPageCount, 0, page::kMaxBookPages + 1);
    if (flags.bookHolder) {
        if (!copier.copy(folders.programData + "blank.gif", "bkFiles/blank.gif") ||
            !copier.copy(W + "bk.html", "bk.html"))
            return result;
        for (int n = 1; n <= bookPages; ++n) {
            const QString k = QString::number(n);
            if (!copier.copy(W + "BKBGImage-" + k + ".jpg", "bkFiles/BKBGImage-" + k + ".jpg") ||
                !copier.copy(W + "BKImage" + k + ".jpg", "bkFiles/BKImage" + k + ".jpg"))
                return result;
            const QString audio = n <= page::kMaxBookPages ? mp.bookPages[size_t(n)].BKPageAudioLink : QString();
            // Several pages may name the same audio file; the Copier then keeps the first copy.
            if (plainName(audio) && !copier.copy(folders.working + audio, "bkFiles/" + audio))
                return result;
        }
    }

    // The pages shown inside this one, each with its files folder.
    for (const LinkedPage& linked : target.linkedPages) {
        say("Uploading Embedded Page");
        // The folder is listed now, at copy time, so something that has since become a link or a
        // device still stops the copy.
        const std::optional<QStringList> files = PlainFilesBelow(linked.filesDir);
        // The folder keeps its own name: "img/x.png" below ".../MapFiles" lands at
        // "MapFiles/img/x.png".
        const QString folder = QFileInfo(linked.filesDir).fileName() + u'/';
        if (!files || !copier.copy(linked.path, linked.fileName))
            return result;
        for (const QString& f : *files)
            if (!copier.copy(linked.filesDir + u'/' + f, folder + f))
                return result;
    }

    say("Copying Main Image");
    // copy() would pass over a missing main picture, so its presence is required here. The overlay
    // may be absent.
    if (!regularFile(W + "main.jpg") || !copier.copy(W + "main.jpg", "main.jpg") ||
        !copier.copy(W + "overlay.png", "overlay.png"))
        return result;
    for (LinkType kind : {LinkType::Audio, LinkType::Pdf}) {
        for (int i = 1; i <= page.graphicCount; ++i) {
            const auto& link = page.graphic(i).link;
            // The file is tested before the progress text, so that no copy is announced for a link
            // whose file is gone.
            if (link.type != kind || !plainName(link.target) || !regularFile(folders.working + link.target))
                continue;
            say(kind == LinkType::Audio ? "Copying Audio File" : "Copying PDF File");
            if (!copier.copy(folders.working + link.target, link.target))
                return result;
        }
    }
    for (int i = 1; i <= page.graphicCount; ++i) {
        const auto& link = page.graphic(i).link;
        // Either field may hold the name of a text file. What is copied is the web page built from
        // it in the output folder, not the text file.
        for (const QString& text : {link.target, link.popupText}) {
            if (!plainName(text) || !text.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
                continue;
            const QString html = PopupTextPageName(text);
            if (!regularFile(W + html))
                continue;
            say("Uploading Popup Text");
            if (!copier.copy(W + html, html))
                return result;
        }
    }
    if (!copier.copy(folders.programData + "blank.gif", "blank.gif") ||
        !copier.copy(folders.programData + "ClosePopupBtn.jpg", "ClosePopupBtn.jpg") ||
        !copier.copy(folders.programData + "EventsInHistoryBtn.jpg", "EventsInHistoryBtn.jpg"))
        return result;
    if (flags.bookHolder) {
        say("Copying Book Pages");
        for (const char* overlay : {"FrontOverlay.png", "LeftOverlay.png", "RightOverlay.png"})
            if (!copier.copy(W + overlay, QStringLiteral("bkFiles/") + overlay))
                return result;
    }
    if (flags.slideshowHolder) {
        say("Copying Slideshow");
        // Slides count from 1 in both the array and the file names: slides[3] supplies the
        // captions for "SSImage3.png", published as "SSImg3" plus the holder's extension.
        for (int n = 1; n <= std::clamp(mp.ssCount, 0, page::kMaxSlides); ++n) {
            const QString k = QString::number(n);
            const render::CaptionSettings captions{mp.slides[size_t(n)].captionUpper, mp.slides[size_t(n)].captionLower,
                                                   mp.slides[size_t(n)].captionTextSize, mp.slides[size_t(n)].captionColor,
                                                   mp.slides[size_t(n)].captionSemi,     mp.slides[size_t(n)].captionBanner,
                                                   mp.slides[size_t(n)].captionOutline};
            if (!copier.publish(W + "SSImage" + k + ".png", "SSImg" + k + mp.slideshowHolder.ext, captions, scale))
                return result;
        }
    }
    if (flags.photoHolder) {
        for (int i = 1; i <= page.graphicCount; ++i) {
            const QString k = QString::number(i);
            // publish() would accept the missing file too; the test keeps the progress text for
            // graphics that have a popup photo.
            if (!regularFile(W + "PHImage" + k + ".png"))
                continue;
            say("Uploading Popup Photos");
            if (!copier.publish(W + "PHImage" + k + ".png", "PHImg" + k + mp.photoHolder.ext,
                                captionsOf(page.graphic(i).link.popupCaptions), scale))
                return result;
        }
    }
    if (flags.menuPhotoHolder) {
        const auto& web = page.webPage;
        for (int i = 1; i <= std::clamp(web.menuItemCount, 0, page::kMaxMenuItems); ++i) {
            const QString k = QString::number(i);
            if (!regularFile(W + "MPHImage" + k + ".png"))
                continue;
            say("Uploading Menu Popup Photos");
            const size_t s = size_t(i);
            const render::CaptionSettings captions{web.menuCaptionUpper[s], web.menuCaptionLower[s],
                                                   web.menuCaptionTextSize[s], web.menuCaptionColor[s],
                                                   web.menuCaptionSemi[s], web.menuCaptionBanner[s],
                                                   web.menuCaptionOutline[s]};
            if (!copier.publish(W + "MPHImage" + k + ".png", "MPHImg" + k + mp.menuPhotoHolder.ext, captions, scale))
                return result;
        }
    }
    // No holder flag guards this loop: the presence of a "GMImage" file in the output folder alone
    // decides.
    for (int i = 1; i <= page.graphicCount; ++i) {
        const QString k = QString::number(i);
        if (!regularFile(W + "GMImage" + k + ".png"))
            continue;
        say("Uploading Graphic Messages");
        if (!copier.publish(W + "GMImage" + k + ".png", "GMImg" + k + mp.messageHolder.ext,
                            captionsOf(page.graphic(i).link.popupCaptions), scale))
            return result;
    }

    // The page itself, last: the user agreed to replace it before the build began.
    const QString pageFile = target.pageDir + target.name + QStringLiteral(".html");
    const QFileInfo oldPage(pageFile);
    // Asking for a link as well catches one that points nowhere. A folder of this name stops the
    // build. Since this step is last, an earlier failure leaves the old page file in place.
    if ((oldPage.exists() || oldPage.isSymLink()) && (oldPage.isDir() || !QFile::remove(pageFile)))
        return result;
    if (!QFile::copy(W + target.name + QStringLiteral(".html"), pageFile))
        return result;

    result.files = copier.files(filesName);
    result.files << target.name + QStringLiteral(".html");
    result.files.sort();
    result.outcome = LocalCopyOutcome::Copied;
    say("File Build Complete");
    return result;
}

}  // namespace kv::web
