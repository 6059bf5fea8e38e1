/*
 * Runs the page-file dialogs, each built on the stack for one use and executed inside the
 * prompter's runModal under its form name. The two page size questions turn anything but an
 * accepted dialog into an empty QSize.
 */
#include "pagefile/forms/PageFileWindows.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "pagefile/forms/TCustomSizeForm.h"
#include "pagefile/forms/TSaveImageSizeForm.h"
#include "platform/Prompter.h"

using namespace kv::base;

QSize AskCustomPageSize(AppContext& app, QWidget* mainWindow)
{
    TCustomSizeForm dialog(app, false, mainWindow);
    const int result = app.prompter.runModal(QStringLiteral("CustomSizeForm"),
                                             [&dialog] { return dialog.exec(); });
    return result == QDialog::Accepted ? dialog.chosenSize() : QSize();
}

QSize AskResizePageSize(AppContext& app, QWidget* mainWindow)
{
    TCustomSizeForm dialog(app, true, mainWindow);
    // Filled before the dialog runs; its show event clears only the stored result, so these texts
    // stay.
    dialog.setFields(app.page.pageWidth, app.page.pageHeight);
    const int result = app.prompter.runModal(QStringLiteral("CustomSizeForm"),
                                             [&dialog] { return dialog.exec(); });
    return result == QDialog::Accepted ? dialog.chosenSize() : QSize();
}

void ShowSaveImageSize(AppContext& app, QWidget* mainWindow, QSize pictureSize)
{
    TSaveImageSizeForm dialog(app, pictureSize, mainWindow);
    // The result is dropped because the dialog's own OK does the saving.
    app.prompter.runModal(QStringLiteral("SaveImageSizeForm"), [&dialog] { return dialog.exec(); });
}
