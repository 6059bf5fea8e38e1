/*
 * Lets the user type a picture size that follows the page's ratio. Both fields start at the page
 * size, and each edit of one side recomputes the other through JpegDialogOtherSide. When that
 * gives no value, the limit message goes out through onSizeLimit and both fields return to the
 * page size.
 */
#include "pagefile/forms/TJPEGSizeManagerForm.h"

#include "pagefile/PictureExport.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::pagefile;

TJPEGSizeManagerForm::TJPEGSizeManagerForm(int pageWidth, int pageHeight, QWidget* parent)
    : QDialog(parent), mPageWidth(pageWidth), mPageHeight(pageHeight)
{
    setObjectName(QStringLiteral("JPEGSizeManagerForm"));
    setWindowTitle(QStringLiteral("Kolvane JPEG Resize"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<b>JPEG Size Manager</b>"), this));
    layout->addWidget(new QLabel(QStringLiteral("Width to Height ratio will be maintained"), this));
    layout->addWidget(new QLabel(QStringLiteral("(Enter sizes in pixels)"), this));
    auto* form = new QFormLayout;
    auto field = [this](const char* name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QLatin1String(name));
        // Four digits still allow up to 9999, so the 4800 limit has to be checked on every edit.
        f->setMaxLength(4);
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), f));
        return f;
    };
    WidthEF = field("WidthEF");
    HeightEF = field("HeightEF");
    form->addRow(QStringLiteral("Width:"), WidthEF);
    form->addRow(QString(), new QLabel(QStringLiteral("4800 pixel max."), this));
    form->addRow(QStringLiteral("Height:"), HeightEF);
    form->addRow(QString(), new QLabel(QStringLiteral("4800 pixel max."), this));
    layout->addLayout(form);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnJPEGUserSizeOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnJPEGUserSizeCancel"));
    layout->addWidget(ok);
    layout->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires for the user's typing but not for setText, so filling in the other field
    // does not start a second calculation back.
    connect(WidthEF, &QLineEdit::textEdited, this, [this] { WidthEFKeyUp(); });
    connect(HeightEF, &QLineEdit::textEdited, this, [this] { HeightEFKeyUp(); });
    resetToPage();
}

QSize TJPEGSizeManagerForm::chosenSize() const
{
    // toInt gives 0 for an empty text, so a side left blank is returned as 0.
    return {WidthEF->text().toInt(), HeightEF->text().toInt()};
}

void TJPEGSizeManagerForm::resetToPage()
{
    WidthEF->setText(QString::number(mPageWidth));
    HeightEF->setText(QString::number(mPageHeight));
}

void TJPEGSizeManagerForm::sideKeyUp(QLineEdit* typed, QLineEdit* other, int pageTyped,
                                     int pageOther)
{
    // A field emptied on the way to a new number leaves the other side alone instead of being
    // computed as 0.
    if (typed->text().isEmpty())
        return;
    // With a page of 2400 by 1200, a typed width of 1000 gives the height 500. A typed height of
    // 3000 would need a width of 6000, over the limit, so both fields go back to 2400 and 1200.
    const std::optional<int> side = JpegDialogOtherSide(typed->text().toInt(), pageTyped, pageOther);
    if (!side) {
        if (onSizeLimit)
            onSizeLimit(QStringLiteral("This will cause the JPG image to exceed its size limit"));
        resetToPage();
        return;
    }
    other->setText(QString::number(*side));
}

void TJPEGSizeManagerForm::WidthEFKeyUp()
{
    sideKeyUp(WidthEF, HeightEF, mPageWidth, mPageHeight);
}

// The same rule with the sides swapped: the page height is now the typed side's reference and the
// width follows.
void TJPEGSizeManagerForm::HeightEFKeyUp()
{
    sideKeyUp(HeightEF, WidthEF, mPageHeight, mPageWidth);
}
