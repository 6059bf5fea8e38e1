#pragma once

#include <QWidget>

namespace kv::base { struct AppContext; }
class QLineEdit;

// The template dialog ("KVP Template Def"): links to a video and a text tutorial for the
// open page. Not modal, above the main window; its fields keep what they held when it
// was last closed.
class TTemplateTutorialForm : public QWidget
{
public:
    TTemplateTutorialForm(kv::base::AppContext& app, QWidget* parent);

    void Button1Click();  // OK
    void Button2Click();  // Clear

private:
    kv::base::AppContext& mApp;
    QLineEdit* VideoTutorialEF;
    QLineEdit* TextTutorialEF;
};
