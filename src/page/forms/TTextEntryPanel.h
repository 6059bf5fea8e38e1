#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace kv::base { struct AppContext; }

// The floating text entry panel of a selected text box. It shows the live controls of
// app.view.canvas.live and hands every control to the text panel's core operations.
class TTextEntryPanel : public QFrame
{
public:
    TTextEntryPanel(kv::base::AppContext& app, QWidget* parent);

    // Shows or hides the panel as the live controls say and fills it from them.
    void sync();
    // Called after a control changed the page (the page view repaints).
    std::function<void()> afterChange;
    // Maps a point of the page view to the panel's parent (unset: the same coordinates).
    std::function<QPoint(QPointF)> fromPageView;

    QPlainTextEdit* TextMemo;
    QLineEdit* efTextSize;
    QPushButton* btnTextLess;
    QPushButton* btnTextPlus;
    QPushButton* btnAutoSize;
    QPushButton* btnFont;
    // The font list opens above the panel, in the panel's parent, centred on "Font".
    QFrame* FontPanel;
    QListWidget* FontsListBox;
    QPushButton* btnFontPanelClose;
    // The title strip: dragging it moves the panel.
    QWidget* TextEntryPanelSelectionRect;
    QCheckBox* TextBoldCB;
    QCheckBox* TextItalicCB;
    QCheckBox* TextUnderlineCB;
    QCheckBox* TextOutlineCB;
    QPushButton* btnLeftJustify;
    QPushButton* btnCenterJustify;
    QPushButton* TextOutlineColorCtrl;
    QPushButton* FontColorCtrl;
    QLabel* CurrentFontColorRect;
    QPushButton* btnTextEntryOK;
    QPushButton* btnTextClear;
    QPushButton* btnTextEntryClose;
    QPushButton* btnConvertTextToImage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(const std::function<void()>& operation);
    void showFontPanel();
    void fillFontList();
    kv::base::AppContext& mApp;
    bool mFilling = false;
    QStringList mFontNames;
    QPoint mDragOffset;
    bool mDragging = false;
};
