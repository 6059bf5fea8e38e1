#include "platform/Desktop.h"

#include "platform/ImageClamp.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

bool QtDesktop::openUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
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
