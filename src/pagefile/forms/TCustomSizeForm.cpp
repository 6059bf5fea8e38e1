/*
 * Asks for a page width and height and keeps the accepted pair for the caller. The dialog itself
 * only limits which characters can be typed; OK passes both texts to AcceptCustomPageSize,
 * together with the resize flag, and that call decides whether the size is taken. The result is
 * emptied at each showing and set just before the dialog closes, so the caller reads it after exec
 * returns.
 */
#include "pagefile/forms/TCustomSizeForm.h"

#include "base/AppContext.h"
#include "pagefile/CustomPageSize.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::pagefile;

TCustomSizeForm::TCustomSizeForm(AppContext& app, bool resizePageMode, QWidget* parent)
    : QDialog(parent), mApp(app), mResizePageMode(resizePageMode)
{
    setObjectName(QStringLiteral("CustomSizeForm"));
    setWindowTitle(QStringLiteral("Custom Project Size"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<b>Custom Page Format</b>"), this));
    auto* form = new QFormLayout;
    auto field = [this](const char* name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QLatin1String(name));
        // The pattern admits digits and points in any arrangement, an empty text included, so the
        // field's content is not yet a valid number when OK reads it.
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), f));
        return f;
    };
    CustomSizeWidthEF = field("CustomSizeWidthEF");
    CustomSizeHeightEF = field("CustomSizeHeightEF");
    auto row = [this](QLineEdit* f) {
        auto* box = new QHBoxLayout;
        box->addWidget(f);
        box->addWidget(new QLabel(QStringLiteral("(min. 300; max. 8000)"), this));
        return box;
    };
    form->addRow(QStringLiteral("Width (pixels):"), row(CustomSizeWidthEF));
    form->addRow(QStringLiteral("Height (pixels):"), row(CustomSizeHeightEF));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
        // then press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("btnCustomSizeOK", "OK");
    QPushButton* cancel = button("btnCustomSizeCancel", "Cancel");
    QPushButton* ratio = button("Button1", "Use Saved Object Ratio");
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { btnCustomSizeOKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ratio, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TCustomSizeForm::setFields(int width, int height)
{
    CustomSizeWidthEF->setText(QString::number(width));
    CustomSizeHeightEF->setText(QString::number(height));
}

void TCustomSizeForm::showEvent(QShowEvent* event)
{
    // Every showing starts without a result, so a cancel never reports an earlier size.
    mChosen = QSize();
    QDialog::showEvent(event);
}

void TCustomSizeForm::btnCustomSizeOKClick()
{
    const std::optional<QSize> size = AcceptCustomPageSize(mApp.doc, mApp.render, mApp.prompter, CustomSizeWidthEF->text(),
                                                           CustomSizeHeightEF->text(), mResizePageMode);
    // A refused size leaves the dialog open with the typed texts in place and the result still
    // empty.
    if (!size)
        return;
    // Stored before accept, so the size is ready once exec returns to the caller.
    mChosen = *size;
    accept();
}

void TCustomSizeForm::Button1Click()
{
    // The height is derived from the typed width; when no height comes back, the field keeps its
    // text.
    if (const std::optional<int> h = SavedRatioHeight(mApp.paths, mApp.prompter, CustomSizeWidthEF->text()))
        CustomSizeHeightEF->setText(QString::number(*h));
}
