/*
 * Takes the size and format for saving the selected picture. The fields start at the size passed
 * in, and the same texts seed the ratio rule, which then remembers the last accepted pair between
 * edits. Each edit sends both fields through the rule and writes back what it returns. OK turns
 * the texts into numbers and leaves the saving to SaveSelectedImageOK, whose answer decides
 * whether the dialog closes.
 */
#include "pagefile/forms/TSaveImageSizeForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::pagefile;

TSaveImageSizeForm::TSaveImageSizeForm(AppContext& app, QSize pictureSize, QWidget* parent)
    : QDialog(parent), mApp(app)
{
    setObjectName(QStringLiteral("SaveImageSizeForm"));
    setWindowTitle(QStringLiteral("Set Image Size"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<b>Save Image Size</b>"), this));
    auto* form = new QFormLayout;
    auto field = [this](const char* name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QLatin1String(name));
        // Five digits reach 99999, which fits an int but passes the 8000 limit, so the rule still
        // has to check each edit.
        f->setMaxLength(5);
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), f));
        return f;
    };
    SaveImageWidthEF = field("SaveImageWidthEF");
    SaveImageHeightEF = field("SaveImageHeightEF");
    form->addRow(QStringLiteral("Width:"), SaveImageWidthEF);
    form->addRow(QStringLiteral("Height:"), SaveImageHeightEF);
    SaveImageAsJPGRB = new QRadioButton(QStringLiteral("JPG"), this);
    SaveImageAsJPGRB->setObjectName(QStringLiteral("SaveImageAsJPGRB"));
    // Radio buttons under one parent exclude each other, so JPG is the starting format and OK
    // needs to ask only whether PNG is checked.
    SaveImageAsJPGRB->setChecked(true);
    SaveImageAsPNGRB = new QRadioButton(QStringLiteral("PNG"), this);
    SaveImageAsPNGRB->setObjectName(QStringLiteral("SaveImageAsPNGRB"));
    auto* formats = new QHBoxLayout;
    formats->addWidget(SaveImageAsJPGRB);
    formats->addWidget(SaveImageAsPNGRB);
    form->addRow(QStringLiteral("Save As:"), formats);
    layout->addLayout(form);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnSaveImageOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnSaveImageCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { btnSaveImageOKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only typing raises textEdited. The handlers rewrite both fields with setText, which would
    // call them again without end if textChanged were used.
    connect(SaveImageWidthEF, &QLineEdit::textEdited, this, [this] { SaveImageWidthEFKeyUp(); });
    connect(SaveImageHeightEF, &QLineEdit::textEdited, this, [this] { SaveImageHeightEFKeyUp(); });

    const SaveImageSizeFields start{QString::number(pictureSize.width()),
                                    QString::number(pictureSize.height())};
    showFields(start);
    // The rule takes its ratio and first accepted pair from these fields, so it must be set before
    // the first edit.
    mRule = SaveImageSizeRule::fromFields(start);
}

SaveImageSizeFields TSaveImageSizeForm::fields() const
{
    return {SaveImageWidthEF->text(), SaveImageHeightEF->text()};
}

void TSaveImageSizeForm::showFields(const SaveImageSizeFields& f)
{
    SaveImageWidthEF->setText(f.width);
    SaveImageHeightEF->setText(f.height);
}

void TSaveImageSizeForm::SaveImageWidthEFKeyUp()
{
    // For a picture of 800 by 600, typing the width 400 gives the height 300. A width of 9000 is
    // over the limit, and both fields return to the last accepted pair.
    showFields(mRule.sideTyped(fields(), true));
}

void TSaveImageSizeForm::SaveImageHeightEFKeyUp()
{
    showFields(mRule.sideTyped(fields(), false));
}

void TSaveImageSizeForm::btnSaveImageOKClick()
{
    const QSize size(SaveImageWidthEF->text().toInt(), SaveImageHeightEF->text().toInt());
    // Without a size there is nothing to write; the dialog stays for a real one.
    if (size.width() < 1 || size.height() < 1)
        return;
    // False means that the replace question was answered No or the writing failed; the dialog then
    // stays open with its size and format for another try.
    if (SaveSelectedImageOK(mApp, size, SaveImageAsPNGRB->isChecked()))
        accept();
}
