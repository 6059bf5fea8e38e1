#pragma once

class QWidget;
namespace kv::base { struct AppContext; }

// The media link, video link and popup text windows, each made once as a child of the
// main window and kept (hidden and shown again).

// "Media Links", not modal: its default fields filled from the defaults; with
// `prefillFromSelection` (the [Link] row) also the selected object's address and tab.
void ShowMediaLinksForm(kv::base::AppContext& app, QWidget* parent, bool prefillFromSelection);
// The video link dialog for the selected object, pre-filled, modal ("TYTDefinitionForm").
void ShowVideoLinkForm(kv::base::AppContext& app, QWidget* parent);
// The popup text dialog for the selected object, pre-filled, modal ("TPopupTextForm"):
// its popup text link, or its popup photo's caption text when the page's
// `captionForPopupPhoto` says so.
void ShowPopupTextForm(kv::base::AppContext& app, QWidget* parent);
