/*
 * Builds one fixed-size modal dialog and reuses it for each alert: showAlert swaps the texts,
 * recentres the window and blocks in exec() until it is dismissed.
 */
#include "shell/forms/TAlertForm.h"

#include <QLabel>
#include <QPushButton>

TAlertForm::TAlertForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AlertForm"));
    setWindowTitle(QStringLiteral("Kolvane Alert"));
    setFixedSize(441, 154);
    setModal(true);

    AlertLabel = new QLabel(this);
    AlertLabel->setObjectName(QStringLiteral("AlertLabel"));
    AlertLabel->setGeometry(8, 8, 417, 25);
    QFont titleFont = AlertLabel->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    AlertLabel->setFont(titleFont);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setGeometry(16, 40, 409, 57);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageLabel->setWordWrap(true);
    QFont messageFont = MessageLabel->font();
    messageFont.setPixelSize(14);
    MessageLabel->setFont(messageFont);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(184, 120, 73, 22);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TAlertForm::showAlert(const QString& title, const QString& message)
{
    AlertLabel->setText(title);
    MessageLabel->setText(message);
    // Recentred on each call, because the owner may have moved since the last alert; without a
    // parent this step is skipped.
    if (QWidget* owner = parentWidget()) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        // rect().center() is half the dialog's own size, (220, 76) for 441 by 154; subtracting it
        // turns the wanted centre into the top-left position that move() takes.
        move(centre - rect().center());
    }
    exec();
}
