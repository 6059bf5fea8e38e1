#pragma once

#include "web/menu/Banner.h"

#include <QDialog>

namespace kv::base { struct AppContext; }
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Banner Definition": the scrolling banner's text, link, colour theme and speed. Modal;
// OK stores the fields into the page's banner settings, Cancel changes nothing.
class TBannerForm : public QDialog
{
public:
    explicit TBannerForm(kv::base::AppContext& app, QWidget* parent = nullptr);

    void fill(const kv::web::BannerFields& fields);
    kv::web::BannerFields fields() const;

    QLineEdit* BannerTextEF;
    QLineEdit* BannerURLLinkEF;
    QCheckBox* BannerLinkToPageCB;
    QComboBox* BannerColorCombo;
    QRadioButton* ScrollSpeedSlowRB;
    QRadioButton* ScrollSpeedMediumRB;
    QRadioButton* ScrollSpeedFastRB;
    QPushButton* btnBannerOK;
    QPushButton* btnBannerCancel;

    void btnBannerOKClick();
    void btnBannerCancelClick();

private:
    kv::base::AppContext& mApp;
};
