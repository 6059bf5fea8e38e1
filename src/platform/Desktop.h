#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the application asks of the desktop beside windows: opening an address or a file
// in its default application, the clipboard, the installed font families, the screen,
// the keyboard's present modifier state and the mouse cursor. Tests swap in a fake.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Opens a web address or a local file in its default application. The address is
    // handed over as one argument; no command shell ever sees it.
    virtual bool openUrl(const QUrl& url) = 0;

    virtual void setClipboardImage(const QImage& image) = 0;
    virtual QImage clipboardImage() const = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;

    virtual QStringList fontFamilies() const = 0;
    virtual QSize screenSize() const = 0;
    virtual bool controlKeyHeld() const = 0;
    // Sets the application's mouse cursor (a Qt::CursorShape value); negative restores.
    virtual void setCursor(int cursorShape) = 0;
};

// The Qt implementation (QtGui only: it runs under the offscreen platform too).
class QtDesktop : public Desktop
{
public:
    bool openUrl(const QUrl& url) override;
    void setClipboardImage(const QImage& image) override;
    QImage clipboardImage() const override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    QStringList fontFamilies() const override;
    QSize screenSize() const override;
    bool controlKeyHeld() const override;
    void setCursor(int cursorShape) override;

private:
    bool mCursorOverridden = false;
};

// Sets the application's mouse cursor (a Qt::CursorShape value).
inline void SetAppCursor(Desktop& desktop, int cursor)
{
    desktop.setCursor(cursor);
}
