#pragma once

#include "web/MediaLinksFile.h"

#include <QDialog>

#include <array>

namespace kv::base { struct AppContext; }
namespace kv::page { struct TCollageGraphic; }
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Media Links": the nine default addresses kept in "MediaLinks.txt", and the address the
// selected object links to. Not modal: "OK" is enabled only while an object is selected.
class TMediaLinksForm : public QDialog
{
public:
    explicit TMediaLinksForm(kv::base::AppContext& app, QWidget* parent = nullptr);
    ~TMediaLinksForm() override;

    // Every showing: the default fields from the defaults, "OK" by the selection.
    void fillDefaults();
    // The [Link] row's pre-fill: the object's address and tab choice.
    void prefill(const kv::page::TCollageGraphic& g);

    // In "MediaLinks.txt" order (MediaLinkIndex).
    std::array<QLineEdit*, kv::web::MediaLinkCount> defaultFields{};
    std::array<QPushButton*, kv::web::MediaLinkCount> useButtons{};
    QLineEdit* DefaultFacebookEF;
    QLineEdit* DefaultYoutubeEF;
    QLineEdit* DefaultLinkedInEF;
    QLineEdit* DefaultPinterestEF;
    QLineEdit* DefaultTwitterEF;
    QLineEdit* DefaultInstagramEF;
    QLineEdit* DefaultEmailEF;
    QLineEdit* DefaultWWWEF;
    QLineEdit* DefaultOtherEF;
    QLineEdit* LinkToUseEF;
    QRadioButton* NewTabRB;
    QRadioButton* ThisTabRB;
    QPushButton* btnSaveMediaLinks;
    QPushButton* btnMediaLinkOK;
    QPushButton* btnMediaLinkCancel;

    void btnUseThisLinkClick(int index);
    void btnSaveMediaLinksClick();
    void btnMediaLinkOKClick();
    void btnMediaLinkCancelClick();

private:
    void enableOK();

    kv::base::AppContext& mApp;
    int mSelectionListener = 0;
};
