/*
 * Collects the video and text tutorial links for a page template in a small tool window. OK hands
 * both texts to ApplyTemplateTutorialLinks, which changes the page in memory, and then hides the
 * window. The window is hidden rather than closed, so the same object can be shown again with its
 * fields as they were left.
 */
#include "pagefile/forms/TTemplateTutorialForm.h"

#include "base/AppContext.h"
#include "page/Page.h"
#include "pagefile/TemplateTutorial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kv::base;
using namespace kv::pagefile;

// Qt::Tool makes this a window of its own although it has a parent, and the second flag keeps it
// above other windows.
TTemplateTutorialForm::TTemplateTutorialForm(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), mApp(app)
{
    setObjectName(QStringLiteral("TemplateTutorialForm"));
    setWindowTitle(QStringLiteral("KVP Template Def"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<b>Links to Template Tutorials</b>"), this));
    layout->addWidget(new QLabel(QStringLiteral("Link to Video Tutorial"), this));
    VideoTutorialEF = new QLineEdit(this);
    VideoTutorialEF->setObjectName(QStringLiteral("VideoTutorialEF"));
    layout->addWidget(VideoTutorialEF);
    layout->addWidget(new QLabel(QStringLiteral("Link to Text Tutorial"), this));
    TextTutorialEF = new QLineEdit(this);
    TextTutorialEF->setObjectName(QStringLiteral("TextTutorialEF"));
    layout->addWidget(TextTutorialEF);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("Button1", "OK");
    QPushButton* cancel = button("btnTemplateTutorialCancel", "Cancel");
    QPushButton* clear = button("Button2", "Clear");
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Cancel leaves the page untouched, but the typed texts stay in the fields for the next
    // showing.
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(clear, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TTemplateTutorialForm::Button1Click()
{
    ApplyTemplateTutorialLinks(mApp.page, VideoTutorialEF->text(), TextTutorialEF->text());
    hide();
}

// Empties the fields only. An empty field keeps the page's link, so Clear followed by OK does not
// remove links already stored.
void TTemplateTutorialForm::Button2Click()
{
    VideoTutorialEF->clear();
    TextTutorialEF->clear();
}
