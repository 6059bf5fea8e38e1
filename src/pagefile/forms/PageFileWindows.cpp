#include "pagefile/forms/PageFileWindows.h"

#include "base/AppContext.h"
#include "page/PageDocument.h"
#include "pagefile/forms/TCustomSizeForm.h"
#include "pagefile/forms/TSaveImageSizeForm.h"
#include "platform/Prompter.h"

void InstallPageFileWindows(AppContext& app, QWidget* mainWindow)
{
    app.services.askCustomPageSize = [mainWindow](AppContext& ctx) {
        TCustomSizeForm dialog(ctx, false, mainWindow);
        const int result = ctx.prompter.runModal(QStringLiteral("CustomSizeForm"),
                                                 [&dialog] { return dialog.exec(); });
        return result == QDialog::Accepted ? dialog.chosenSize() : QSize();
    };
    app.services.showSaveImageSize = [mainWindow](AppContext& ctx, QSize pictureSize) {
        TSaveImageSizeForm dialog(ctx, pictureSize, mainWindow);
        ctx.prompter.runModal(QStringLiteral("SaveImageSizeForm"), [&dialog] { return dialog.exec(); });
    };
    app.services.askResizePageSize = [mainWindow](AppContext& ctx) {
        TCustomSizeForm dialog(ctx, true, mainWindow);
        dialog.setFields(ctx.page.pageWidth, ctx.page.pageHeight);
        const int result = ctx.prompter.runModal(QStringLiteral("CustomSizeForm"),
                                                 [&dialog] { return dialog.exec(); });
        return result == QDialog::Accepted ? dialog.chosenSize() : QSize();
    };
}
