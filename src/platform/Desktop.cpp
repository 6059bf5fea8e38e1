#include "platform/Desktop.h"

#include "platform/ImageClamp.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace kv::platform {

struct QtDesktop::RunningOpener
{
    QProcess process;
    std::function<void()> failed;
    bool done = false;

    void finish(bool ok)
    {
        if (done)
            return;
        done = true;
        if (!ok && failed)
            failed();
        failed = {};
    }
};

QtDesktop::QtDesktop()
    : opener(QStandardPaths::findExecutable(QStringLiteral("xdg-open")))
{
}

QtDesktop::~QtDesktop()
{
    for (auto& running : mOpeners) {
        running->process.disconnect();
        // An opener that is still running may be the viewer itself (a desktop without a
        // launcher service runs the browser in the opener's process); closing the
        // application must not close what the user opened, so it is left to run.
        if (running->process.state() != QProcess::NotRunning)
            (void)running.release();
    }
}

void QtDesktop::openUrl(const QUrl& url, std::function<void()> failed)
{
    // Openers that have ended are freed here, outside their own signals.
    std::erase_if(mOpeners, [](const auto& r) { return r->done; });
    if (!url.isValid() || (opener.isEmpty() && !QDesktopServices::openUrl(url))) {
        if (failed)
            failed();
        return;
    }
    if (opener.isEmpty())
        return;
    auto running = std::make_unique<RunningOpener>();
    RunningOpener* r = running.get();
    r->failed = std::move(failed);
    QObject::connect(&r->process, &QProcess::finished, &r->process,
                     [r](int code, QProcess::ExitStatus status) {
                         r->finish(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(&r->process, &QProcess::errorOccurred, &r->process,
                     [r](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             r->finish(false);
                     });
    r->process.setProgram(opener);
    r->process.setArguments(
        {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    r->process.setProcessChannelMode(QProcess::ForwardedChannels);
    mOpeners.push_back(std::move(running));
    r->process.start(QIODevice::NotOpen);
}

void QtDesktop::setClipboardImage(const QImage& image)
{
    // The pixel operations may leave a colour above its alpha; the clipboard's codecs
    // expect valid premultiplied data.
    QGuiApplication::clipboard()->setImage(clampedForDrawing(image));
}

QImage QtDesktop::clipboardImage() const
{
    return QGuiApplication::clipboard()->image();
}

void QtDesktop::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtDesktop::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

QStringList QtDesktop::fontFamilies() const
{
    return QFontDatabase::families();
}

QSize QtDesktop::screenSize() const
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return {1920, 1080};
}

bool QtDesktop::controlKeyHeld() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void QtDesktop::setCursor(int cursorShape)
{
    if (mCursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        mCursorOverridden = false;
    }
    if (cursorShape >= 0 && cursorShape != Qt::ArrowCursor) {
        QGuiApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(cursorShape)));
        mCursorOverridden = true;
    }
}

}  // namespace kv::platform
