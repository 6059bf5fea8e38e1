#pragma once

#include <QString>

struct AppContext;
class MenuHost;

// The [Action] and [Copy Media Guide] menus and the page-wide operations of the [Layer]
// and [Add] lists.

// The handler of the first-level [Action] menu; the row's exact text is the command.
void DoActionMenuItem(AppContext& app, MenuHost& host, const QString& row);
// The handler of the first-level [Copy Media Guide] menu.
void DoCopyMediaGuideMenuItem(AppContext& app, MenuHost& host, const QString& row);
// [MergePrev]: merges the multi-selection, keeping or deleting the base layers.
void MergeLayersCommand(AppContext& app, MenuHost& host, const QString& row);
// [Border]: the page border's width class or colour.
void SelectPageBorder(AppContext& app, MenuHost& host, const QString& row);
