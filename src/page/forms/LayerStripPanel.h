#pragma once

#include <QWidget>

#include <array>
#include <functional>

namespace kv::base { struct AppContext; }
namespace kv::base { class MenuHost; }
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// The layer strip on the right of the page: ten rows of thumbnails (the bottom object at
// the bottom), each with a visibility box and lock and unlock buttons, a scroll bar, the
// selection and main-image markers, and the column of buttons that act on the selected
// object. It shows app.view.canvas.strip and hands every click to the core.
class LayerStripPanel : public QWidget
{
public:
    LayerStripPanel(kv::base::AppContext& app, kv::base::MenuHost* host, QWidget* parent = nullptr);

    // Rebuilds the rows from the objects (LoadThumbnailImages) and shows them.
    void refresh();
    // Called after every click that changed the page, so the page view follows.
    std::function<void()> afterChange;

    // Row r (1..10, 1 at the bottom).
    std::array<QLabel*, 11> TNailCtrl{};
    std::array<QPushButton*, 11> LockCtrl{};
    std::array<QPushButton*, 11> UnLockCtrl{};
    std::array<QCheckBox*, 11> VisibleCB{};
    QScrollBar* TNailUpDownSB;
    QFrame* SelectedImageRect;
    QFrame* MainImageRect;
    QPushButton* btnUndoLastMove;
    QPushButton* btnMergeVisibleLayers;
    QPushButton* btnDeleteAllHiddenObjects;
    QPushButton* btnDeleteObject;
    QPushButton* btnTNailMoveToTop;
    QPushButton* btnTNailUpOne;
    QPushButton* btnTNailDownOne;
    QPushButton* btnTNailMoveToBottom;
    QPushButton* btnDeselectCtrl;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();
    void changed();
    QPushButton* addButton(const char* name, const QString& text, const QString& hint, int y);
    kv::base::AppContext& mApp;
    kv::base::MenuHost* mHost;
    bool mShowing = false;
};
