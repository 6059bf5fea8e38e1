#pragma once

class QWidget;
namespace kv::base { struct AppContext; }

// The menu editor, the banner dialog and the QR code window, each made once as a child of
// the main window and kept.

// "Menu Manager" opened on the selected object, not modal.
void ShowMenuEditor(kv::base::AppContext& app, QWidget* parent);
// "Banner Definition" filled from the page's banner settings, modal ("TBannerForm").
void ShowScrollingBanner(kv::base::AppContext& app, QWidget* parent);
// "QR Code Maker", not modal, its address kept.
void ShowQRCodeMaker(kv::base::AppContext& app, QWidget* parent);
