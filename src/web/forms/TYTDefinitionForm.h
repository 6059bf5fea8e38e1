#pragma once

#include <QDialog>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Embedded Video Definition Form": a YouTube or Vimeo video for the selected object,
// where it starts and how it plays. Modal; "OK" stores the values into the object and the
// page and closes, "Cancel" closes without a change.
class TYTDefinitionForm : public QDialog
{
public:
    explicit TYTDefinitionForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    // The [Link] row's pre-fill from the selected object and the page.
    void prefill();

    QLineEdit* VideoLinkEF;
    QLineEdit* VideoStartMinEF;
    QLineEdit* VideoStartSecEF;
    QCheckBox* VideoAutoPlayCB;
    QCheckBox* VideoLoopCB;
    QCheckBox* VideoVisibleAtStartUpCB;
    QCheckBox* VideoClosingXCB;
    QPushButton* btnVideoLinkOK;
    QPushButton* btnVideoLinkCamcel;

    void btnVideoLinkOKClick();
    void btnVideoLinkCamcelClick();

private:
    kv::base::AppContext& mApp;
};
