/*
 * Builds a small modal dialog with one number field and turns the way it was closed into a
 * thickness. OK and Cancel only set the dialog's result; chosenThickness() reads it afterwards
 * together with the text, so it is meant to be called once exec() has returned.
 */
#include "page/forms/TLineThicknessForm.h"

#include "page/DrawnLines.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace kv::page;

TLineThicknessForm::TLineThicknessForm(QWidget* parent) : QDialog(parent)
{
    // The same name is given to the prompter when AskLineThickness runs the dialog.
    setObjectName(QString::fromLatin1(kLineThicknessDialogName));
    setWindowTitle(QStringLiteral("Line Thickness"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Set Line Thickness:"), this);
    caption->setFont(QFont(QStringLiteral("Arial"), 16));
    auto* range = new QLabel(QStringLiteral("(1 to 99)"), this);
    range->setFont(QFont(QStringLiteral("Arial"), 14));
    LineThicknessEF = new QLineEdit(QStringLiteral("2"), this);
    LineThicknessEF->setObjectName(QStringLiteral("LineThicknessEF"));
    // Two characters, digits only, keep the entry at 99 or below. An empty field and 0 still pass
    // the validator, so the text is left to LineThicknessFromEntry.
    LineThicknessEF->setMaxLength(2);
    LineThicknessEF->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), LineThicknessEF));
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(LineThicknessEF);
    layout->addLayout(row);
    layout->addWidget(range);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Closing the dialog by any way other than accept leaves the result at Rejected, and the typed
// text is ignored.
int TLineThicknessForm::chosenThickness() const
{
    return result() == QDialog::Accepted ? LineThicknessFromEntry(LineThicknessEF->text()) : 0;
}
