/*
 * Builds a small window that takes an address and, on "Create Code", hands it to the QR maker
 * together with the desktop and the prompter. The window stays open afterwards, so several codes
 * can be made in a row.
 */
#include "web/forms/TQRCodeForm.h"

#include "base/AppContext.h"
#include "web/QRCode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::web;

TQRCodeForm::TQRCodeForm(AppContext& app, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mApp(app)
{
    setObjectName(QStringLiteral("QRCodeForm"));
    setWindowTitle(QStringLiteral("QR Code Maker"));
    setModal(false);
    URLEF = new QLineEdit(this);
    URLEF->setObjectName(QStringLiteral("URLEF"));
    URLEF->setMinimumWidth(420);
    Button1 = new QPushButton(QStringLiteral("Create Code"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // As the default button it is also pressed by Return in the address field.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter Full URL:"), this));
    layout->addWidget(URLEF);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TQRCodeForm::Button1Click()
{
    // The text goes on exactly as typed, with no trimming here.
    MakeQRCodeToClipboard(mApp.desktop, mApp.prompter, URLEF->text(), true);
}

void TQRCodeForm::Button2Click()
{
    // Hiding leaves the field untouched, and nothing refills it at the next showing.
    hide();
}
