/*
 * Builds the colour buttons of the tool panel and the eyedropper of the tool bar and wires their
 * clicks to commands. The three tool panel buttons run their command and then `refresh`; the
 * eyedropper only toggles pick mode. The 3D panel and the colour panel are tied by callbacks: a
 * change in the first hides the second, and an OK in the second can refresh the first.
 */
#include "editing/forms/ColorTools.h"

#include "base/AppContext.h"
#include "base/MenuHost.h"
#include "page/ColorOpeners.h"
#include "page/Page.h"
#include "editing/GuideCopy.h"
#include "editing/forms/TColorPanel.h"
#include "editing/forms/TThreeDPanel.h"

#include <QFrame>
#include <QPushButton>

using namespace kv::base;
using namespace kv::page;
using namespace kv::editing;

namespace {

QPushButton* toolButton(QWidget* toolPanel, const char* name, const QString& caption, int x, int width)
{
    auto* b = new QPushButton(caption, toolPanel);
    b->setObjectName(QLatin1String(name));
    // The colour tools follow the picture tools on the tool panel.
    b->setGeometry(x, 2, width, 24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The mask drops the alpha byte and the padding keeps leading zeros: 0xFF00800A becomes "#00800a",
// where an unpadded "800a" would no longer be a six-digit colour.
void fillSquare(QWidget* square, QRgb colour)
{
    square->setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid #404040;")
                              .arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

// The tool bar's eyedropper and the square of the last sampled colour (ShowPickedColor
// fills it).
void installEyedropper(AppContext& app, QWidget* window)
{
    QWidget* toolBar = window->findChild<QWidget*>(QStringLiteral("ToolBar1"));
    // Without the tool bar neither widget is made; ShowPickedColor then finds no square and only
    // updates the colour panel.
    if (!toolBar)
        return;
    auto* picker = new QPushButton(toolBar);
    picker->setObjectName(QStringLiteral("ColorPickerCtrl"));
    picker->setIcon(EyedropperIcon());
    picker->setGeometry(1112, 2, 32, 32);
    picker->setFocusPolicy(Qt::NoFocus);
    auto* square = new QFrame(toolBar);
    square->setObjectName(QStringLiteral("CurrentPickColorRect"));
    square->setGeometry(1148, 2, 32, 32);
    // Nothing has been sampled yet: the square shows from the first pick on.
    square->hide();
    QObject::connect(picker, &QPushButton::clicked, window, [&app] { ToggleColorPickMode(app.doc, app.desktop); });
}

}  // namespace

void ShowPickedColor(QWidget* window, TColorPanel* colorPanel)
{
    if (auto* square = window->findChild<QFrame*>(QStringLiteral("CurrentPickColorRect"))) {
        // The colour is read from the panel, so the panel must already hold the new sample when
        // this is called.
        fillSquare(square, colorPanel->pickedColor());
        square->show();
    }
    colorPanel->PickedColorRectClick();
}

TThreeDPanel* InstallColorTools(AppContext& app, QWidget* window, QWidget* toolPanel,
                                TColorPanel* colorPanel, MenuHost& host,
                                const std::function<void()>& refresh)
{
    auto* threeD = new TThreeDPanel(app, window);
    QPushButton* solid = toolButton(toolPanel, "SolidRectColorCtrl", QString(), 440, 28);
    solid->setToolTip(QStringLiteral("Color"));
    solid->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #e03030, stop:0.5 #30c030,"
        " stop:1 #3050e0); border: 1px solid #202020;"));
    QPushButton* btn3D = toolButton(toolPanel, "btn3D", QStringLiteral("3D"), 472, 40);
    btn3D->setToolTip(QStringLiteral("Image/Color Panel 3D Settings"));
    QPushButton* copyAll = toolButton(toolPanel, "btnCopyAll", QStringLiteral("Copy All"), 516, 72);

    // `refresh` is copied into the handlers because the parameter is only a reference, while `app`
    // and `host` are captured by reference and must outlive these connections.
    QObject::connect(solid, &QPushButton::clicked, window, [&app, &host, refresh] {
        host.hideMenuPanels();
        ColorSelectedObject(app);
        refresh();
    });
    QObject::connect(btn3D, &QPushButton::clicked, window, [threeD, btn3D, refresh] {
        threeD->btn3DClick(btn3D);
        refresh();
    });
    QObject::connect(copyAll, &QPushButton::clicked, window, [&app, refresh] {
        CopyWholePage(app);
        refresh();
    });
    installEyedropper(app, window);

    threeD->afterChange = [colorPanel, refresh] {
        colorPanel->hide();
        refresh();
    };
    // The 3D panel's colour square follows the colour panel's OK for it.
    auto ok = colorPanel->onOk;
    // The handler set earlier is kept and runs first, so the 3D square refreshes after it.
    // Assigning onOk anew after this point would drop both; a later handler has to wrap this one
    // the same way.
    colorPanel->onOk = [ok, threeD](ColorTarget target, QRgb colour) {
        if (ok)
            ok(target, colour);
        if (target == ColorTarget::ThreeD)
            threeD->refreshColour();
    };
    return threeD;
}
