#pragma once

#include <QDialog>
#include <QWidget>

namespace kv::base { struct AppContext; }
class QPlainTextEdit;
class QPushButton;

// The popup help window: one topic of the help file as plain text, beside the window
// that asked for it (not modal, on top).
class TPopupHelpForm : public QWidget
{
public:
    explicit TPopupHelpForm(QWidget* parent);

    // Fills the text with the topic's lines; false (the text emptied) when the help file
    // cannot be read.
    bool LoadPopupHelp(const QString& helpFile, const QString& topic);
    QString shownText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* PopupHelpMemo;
    QPushButton* btnClosePopupHelp;
};

// The about window: the version and the maker's notice.
class TAboutKolvaneForm : public QDialog
{
public:
    explicit TAboutKolvaneForm(QWidget* parent);
};

// Shows one topic of the help file in `help` (an alert when the file cannot be read).
void ShowPopupHelp(kv::base::AppContext& app, TPopupHelpForm& help, const QString& topic);
// Shows `help` as it stands, modal through the prompter ("PopupHelpForm"), until it is
// closed.
void ShowPopupHelpModal(kv::base::AppContext& app, TPopupHelpForm& help);
// The about window, modal through the prompter ("AboutKolvaneForm").
void ShowAboutWindow(kv::base::AppContext& app, QWidget* mainWindow);
