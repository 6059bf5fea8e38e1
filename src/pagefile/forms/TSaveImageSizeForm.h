#pragma once

#include "pagefile/PictureExport.h"

#include <QDialog>

namespace kv::base { struct AppContext; }
class QLineEdit;
class QRadioButton;

// "Set Image Size": the size and format in which "Save Selected Image" writes the selected
// picture. The sides keep the picture's ratio; OK asks for the file and writes it.
class TSaveImageSizeForm : public QDialog
{
public:
    TSaveImageSizeForm(kv::base::AppContext& app, QSize pictureSize, QWidget* parent);

    void SaveImageWidthEFKeyUp();
    void SaveImageHeightEFKeyUp();
    void btnSaveImageOKClick();

private:
    void showFields(const kv::pagefile::SaveImageSizeFields& fields);
    kv::pagefile::SaveImageSizeFields fields() const;

    kv::base::AppContext& mApp;
    kv::pagefile::SaveImageSizeRule mRule;
    QLineEdit* SaveImageWidthEF;
    QLineEdit* SaveImageHeightEF;
    QRadioButton* SaveImageAsJPGRB;
    QRadioButton* SaveImageAsPNGRB;
};
