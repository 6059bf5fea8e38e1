#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace kv::platform {

// What the application asks of the desktop beside windows: opening an address or a file
// in its default application, the clipboard, the installed font families, the screen,
// the keyboard's present modifier state and the mouse cursor. Tests swap in a fake.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Opens a web address or a local file in its default application. The address is
    // handed over as one argument; no command shell ever sees it. The desktop's opener
    // runs on its own, so its failure may be known only later: `failed` is called, at
    // most once and on the event loop's thread, when the address could not be handed over
    // or the opener reported that it could not open it.
    virtual void openUrl(const QUrl& url, std::function<void()> failed) = 0;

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
    QtDesktop();
    ~QtDesktop() override;
    void openUrl(const QUrl& url, std::function<void()> failed) override;
    void setClipboardImage(const QImage& image) override;
    QImage clipboardImage() const override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    QStringList fontFamilies() const override;
    QSize screenSize() const override;
    bool controlKeyHeld() const override;
    void setCursor(int cursorShape) override;

    // The desktop's opener ("xdg-open" where it is installed), run with the address as
    // its one argument; its exit status says whether it could open the address. Empty:
    // the address goes to Qt's own desktop services, which can only say whether they
    // handed it over. Tests point it at a program of their own.
    QString opener;

private:
    struct RunningOpener;
    std::vector<std::unique_ptr<RunningOpener>> mOpeners;
    bool mCursorOverridden = false;
};

// Sets the application's mouse cursor (a Qt::CursorShape value).
inline void SetAppCursor(Desktop& desktop, int cursor)
{
    desktop.setCursor(cursor);
}

}  // namespace kv::platform
