#pragma once

class QWidget;
namespace kv::base { struct AppContext; }

// The menu editor, the banner dialog, the QR code window and the Action Page window, each made once as a child of
// the main window and kept.

// "Menu Manager" opened on the selected object, not modal.
void ShowMenuEditor(kv::base::AppContext& app, QWidget* parent);
// "Banner Definition" filled from the page's banner settings, modal ("TBannerForm").
void ShowScrollingBanner(kv::base::AppContext& app, QWidget* parent);
// "QR Code Maker", not modal, its address kept.
void ShowQRCodeMaker(kv::base::AppContext& app, QWidget* parent);
// "Internet Page Properties" (the Action Page window), not modal, stays on top, centred on
// the main window.
void ShowActionPageDialog(kv::base::AppContext& app, QWidget* parent);
