#pragma once

#include "support/TestEnvironment.h"
#include "platform/CredentialStore.h"
#include "platform/Desktop.h"
#include "base/AppContext.h"
#include "shell/AppInstance.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedWindows.h"
#include "support/TestOperations.h"
#include "support/TestServerQueries.h"

#include <QTemporaryDir>

#include <memory>

// A desktop that records what was asked of it.
class FakeDesktop : public kv::platform::Desktop
{
public:
    QList<QUrl> openedUrls;
    QImage clipImage;
    QString clipText;
    QStringList families{"Arial", "Liberation Sans", "Tahoma", "Times Roman", "Arial"};
    QSize screen{1920, 1080};
    bool control = false;
    int cursor = -1;

    // A desktop that can open nothing reports each address as failed, as a real one does.
    bool opensNothing = false;

    void openUrl(const QUrl& url, std::function<void()> failed) override
    {
        openedUrls << url;
        if (opensNothing && failed)
            failed();
    }
    void setClipboardImage(const QImage& image) override { clipImage = image; }
    QImage clipboardImage() const override { return clipImage; }
    void setClipboardText(const QString& text) override { clipText = text; }
    QString clipboardText() const override { return clipText; }
    QStringList fontFamilies() const override { return families; }
    QSize screenSize() const override { return screen; }
    bool controlKeyHeld() const override { return control; }
    void setCursor(int shape) override { cursor = shape; }
};

// An application context over a fresh temporary folder: the user's data folder is
// <tmp>/data, the executable's folder <tmp>/bin (its resources folder is empty unless a
// test fills it or points `app.paths.resourcesDir` elsewhere). The windows are scripted
// (`windows`) unless a test of the main window hands the application's own.
struct TestApp
{
    explicit TestApp(kv::base::Windows* realWindows = nullptr);
    QString root() const { return checkedPath(dir); }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    kv::platform::SessionCredentialStore credentials;
    ScriptedWindows windows;
    TestOperations operations;
    TestServerQueries server;
    std::unique_ptr<kv::shell::AppInstance> instance;
    kv::base::AppContext& app() { return instance->context(); }
};

// The scripted windows and the operations of a context made by TestApp.
ScriptedWindows& scriptedWindows(kv::base::AppContext& app);
TestOperations& testOperations(kv::base::AppContext& app);
// The page's requests to be composed again go to `listener` instead of the compositor.
void replaceComposer(kv::base::AppContext& app, const std::function<void(kv::base::AppContext&)>& listener);
