/*
 * Asks for the kind of a tree template and its number of children, and stores the answer in the
 * page. ShowAutoTreeManager runs the dialog modally; OK passes the choice to SetAutoTreeKind, and
 * the dialog closes only when that succeeds.
 */
#include "family/forms/TAutoTreeManagerForm.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "family/templates/TreeTemplates.h"
#include "page/Page.h"
#include "platform/Prompter.h"
#include "platform/forms/PlacedWidgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kv::base;
using namespace kv::family;

namespace {

const char* const kChildrenNotANumberMessage = "A program error has occured";

}  // namespace

TAutoTreeManagerForm::TAutoTreeManagerForm(AppContext& app, QWidget* parent) : QDialog(parent), mApp(app)
{
    setObjectName(QStringLiteral("AutoTreeManagerForm"));
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(260, 170);
    auto* title = label(this, QStringLiteral("Auto - Tree Manager"), QRect(12, 8, 236, 24));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    StandardAutoTreeRB = named(new QRadioButton(QStringLiteral("Standard Tree"), this), "StandardAutoTreeRB",
                               QRect(16, 40, 200, 22));
    // Radio buttons with the same parent exclude each other, so Button1Click needs to read only
    // the couples button: unchecked means standard.
    StandardAutoTreeRB->setChecked(true);
    CouplesAutoTreeRB = named(new QRadioButton(QStringLiteral("Couples Tree"), this), "CouplesAutoTreeRB",
                              QRect(16, 64, 200, 22));
    label(this, QStringLiteral("Number of Children:"), QRect(36, 92, 130, 24));
    // The text goes to SetAutoTreeKind unparsed, for a standard tree too. The starting "0" lets
    // the user press OK without typing.
    NumAutoTreeChildrenEF =
        named(new QLineEdit(QStringLiteral("0"), this), "NumAutoTreeChildrenEF", QRect(170, 92, 40, 24));
    Button1 = named(new QPushButton(QStringLiteral("OK"), this), "Button1", QRect(90, 130, 80, 28));
    connect(Button1, &QPushButton::clicked, this, &TAutoTreeManagerForm::Button1Click);
}

void TAutoTreeManagerForm::Button1Click()
{
    // A number of children that is no whole number keeps the window open.
    if (!SetAutoTreeKind(mApp.page, CouplesAutoTreeRB->isChecked(), NumAutoTreeChildrenEF->text())) {
        // Returning without accept() keeps the typed text and the chosen kind for another try.
        ShowAlert(mApp, QString::fromLatin1(kChildrenNotANumberMessage), AlertKind::Error);
        return;
    }
    accept();
}

void ShowAutoTreeManager(AppContext& app, QWidget* mainWindow)
{
    // The dialog lives on the stack, which holds because runModal gets the exec() call as a
    // function and the lambda refers to the local dialog.
    TAutoTreeManagerForm dialog(app, mainWindow);
    app.prompter.runModal(QStringLiteral("AutoTreeManagerForm"), [&dialog] { return dialog.exec(); });
}
