#pragma once

#include <QSize>

namespace kv::base { struct AppContext; }
class QWidget;

// The page-file dialogs over the main window, each modal through the prompter.
// The custom page size of a new page ("CustomSizeForm"); an empty size when cancelled.
QSize AskCustomPageSize(kv::base::AppContext& app, QWidget* mainWindow);
// The same dialog for "Resize Page", filled with the page's size; its OK records the new
// print size and rescales the text boxes. An empty size when cancelled.
QSize AskResizePageSize(kv::base::AppContext& app, QWidget* mainWindow);
// The image size dialog of "Save Selected Image" ("SaveImageSizeForm"); its OK writes the
// picture.
void ShowSaveImageSize(kv::base::AppContext& app, QWidget* mainWindow, QSize pictureSize);
