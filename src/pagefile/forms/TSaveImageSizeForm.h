#pragma once

#include "pagefile/PictureExport.h"

#include <QDialog>

struct AppContext;
class QLineEdit;
class QRadioButton;

// "Set Image Size": the size and format in which "Save Selected Image" writes the selected
// picture. The sides keep the picture's ratio; OK asks for the file and writes it.
class TSaveImageSizeForm : public QDialog
{
public:
    TSaveImageSizeForm(AppContext& app, QSize pictureSize, QWidget* parent);

    void SaveImageWidthEFKeyUp();
    void SaveImageHeightEFKeyUp();
    void btnSaveImageOKClick();

private:
    void showFields(const SaveImageSizeFields& fields);
    SaveImageSizeFields fields() const;

    AppContext& mApp;
    SaveImageSizeRule mRule;
    QLineEdit* SaveImageWidthEF;
    QLineEdit* SaveImageHeightEF;
    QRadioButton* SaveImageAsJPGRB;
    QRadioButton* SaveImageAsPNGRB;
};
