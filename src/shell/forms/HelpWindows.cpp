/*
 * Provides the popup help window and the about window, together with the functions that open them.
 * The help window is a single long-lived widget: its Close button hides it, so the text and the
 * object survive for the next opening. ShowPopupHelp loads a topic and leaves the window modeless,
 * while ShowPopupHelpModal shows whatever text is already loaded and blocks until the window is
 * hidden. The about window is built afresh for each showing.
 */
#include "shell/forms/HelpWindows.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "platform/Prompter.h"
#include "commands/Help.h"
#include "shell/PreferenceDialogs.h"

#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::commands;
using namespace kv::shell;

TPopupHelpForm::TPopupHelpForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PopupHelpForm"));
    setWindowTitle(QStringLiteral("Help"));
    PopupHelpMemo = new QPlainTextEdit(this);
    PopupHelpMemo->setObjectName(QStringLiteral("PopupHelpMemo"));
    PopupHelpMemo->setReadOnly(true);
    PopupHelpMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    btnClosePopupHelp = new QPushButton(QStringLiteral("Close"), this);
    btnClosePopupHelp->setObjectName(QStringLiteral("btnClosePopupHelp"));
    btnClosePopupHelp->resize(80, 38);
    // Hiding instead of deleting keeps references to this window valid, and it is also the event
    // that ends the loop in ShowPopupHelpModal.
    connect(btnClosePopupHelp, &QPushButton::clicked, this, &QWidget::hide);
    // No layout is installed; resizeEvent places both children, so they must exist before the
    // window gets its size.
    resize(640, 480);
}

bool TPopupHelpForm::LoadPopupHelp(const QString& helpFile, const QString& topic)
{
    // The namespace is spelled out because this method's own name hides the free function. A topic
    // without lines still counts as success; only a missing result gives false.
    const std::optional<QStringList> lines = kv::commands::LoadPopupHelp(helpFile, topic);
    PopupHelpMemo->setPlainText(lines ? lines->join(QLatin1Char('\n')) : QString());
    return lines.has_value();
}

QString TPopupHelpForm::shownText() const
{
    return PopupHelpMemo->toPlainText();
}

void TPopupHelpForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At 640 x 480 the text area is 608 x 401 and the button lands at (280, 433), 16 below the
    // text and 9 above the window's bottom edge.
    PopupHelpMemo->setGeometry(8, 16, width() - 32, height() - 116 + 37);
    btnClosePopupHelp->move((width() - btnClosePopupHelp->width()) / 2,
                            PopupHelpMemo->height() + 32);
}

TAboutKolvaneForm::TAboutKolvaneForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutKolvaneForm"));
    setWindowTitle(QStringLiteral("About Kolvane"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<h2>Kolvane Pro</h2>"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumSize(400, 200);
    layout->addWidget(title);
    auto* version = new QLabel(AboutVersionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(version);
    layout->addWidget(new QLabel(AboutNoticeText(), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowPopupHelp(AppContext& app, TPopupHelpForm& help, const QString& topic)
{
    // On failure the window is not opened, but one that is already open stays open with its text
    // emptied.
    if (!help.LoadPopupHelp(PopupHelpFile(app), topic)) {
        ShowAlert(app, QStringLiteral("A program error has occured"), AlertKind::Error);
        return;
    }
    help.move(0, 0);
    help.show();
    help.raise();
}

void ShowPopupHelpModal(AppContext& app, TPopupHelpForm& help)
{
    app.prompter.runModal(QStringLiteral("PopupHelpForm"), [&help] {
        // The window is an ordinary one that its Close button hides: it is modal while a
        // local loop runs until it is hidden.
        struct QuitWhenHidden : QObject
        {
            QEventLoop loop;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Hide)
                    loop.quit();
                return false;
            }
        } watcher;
        // Qt applies a changed modality only when a window is next shown, so a visible one is
        // hidden first. This also happens before the filter is installed, so this hide is not
        // taken for the user closing the window.
        help.hide();
        help.setWindowModality(Qt::ApplicationModal);
        help.installEventFilter(&watcher);
        help.show();
        help.raise();
        watcher.loop.exec();
        // The watcher is a local object and must be detached before it goes. Modality is reset so
        // that the next ShowPopupHelp opens a modeless window again.
        help.removeEventFilter(&watcher);
        help.setWindowModality(Qt::NonModal);
        return 0;
    });
}

void ShowAboutWindow(AppContext& app, QWidget* mainWindow)
{
    TAboutKolvaneForm about(mainWindow);
    // The dialog lives on the stack and is captured by reference, so the callback must not be kept
    // beyond this call.
    app.prompter.runModal(QStringLiteral("AboutKolvaneForm"), [&about] { return about.exec(); });
}
