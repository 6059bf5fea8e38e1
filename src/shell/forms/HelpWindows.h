#pragma once

#include <QDialog>
#include <QWidget>

struct AppContext;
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

// Installs the about window and the popup help window (showAboutWindow, showPopupHelp).
void InstallHelpWindows(AppContext& app, QWidget* mainWindow);
