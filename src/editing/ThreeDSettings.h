#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

namespace kv::base {
struct AppContext;
}  // namespace kv::base

namespace kv::page {
struct PageDocument;
struct TCollageGraphic;
}  // namespace kv::page

namespace kv::editing {

// The 3D settings panel without its window: the extrusion depth and direction, colour and
// gradient of the selected object, and for pictures and colour panels the image type,
// edge contrast and the added 3D colour.

// The dial turns in steps of 22.5 degrees. Direction index k (1..16) stands at
// 360 - 22.5 k degrees, which the dial reads back as -22.5 k brought into (-180, 180].
double Angle3DFromIndex(int index);
// A dial setting in degrees as the dial reads it back: within (-180, 180].
double DialReading(double degrees);
// The direction index of a dial reading; 0 for a reading between the steps.
int AngleToDirectionIndex(double dialValue);

// The depths the depth list offers, and the largest depth it takes.
QStringList Depth3DItems();
inline constexpr int kMaxDepth3D = 40;
// The depth typed or chosen: a whole number kept within 0..40; text that is no whole
// number keeps `current`.
int Depth3DFromText(const QString& text, int current);

// What the panel's controls hold.
struct ThreeDPanelValues
{
    bool jpg = false;  // Image3DJPGRB / Image3DPNGRB
    bool png = false;
    bool contrastLow = false;  // Contrast3DLowRB / Med / High
    bool contrastMed = false;
    bool contrastHigh = false;
    bool gradientNone = true;  // GradientNoneRB / Regular / Strong
    bool gradientRegular = false;
    bool gradientStrong = false;
    bool use3DColor = false;  // Use3DColorCB
    QString depthText;        // Image3DDepthComboBox
    double dial = -22.5;      // ArcDial1, degrees
    QRgb colour = 0xFF808080; // ThreeDColorRect
    bool typeEnabled = true;      // the JPG and PNG buttons
    bool contrastEnabled = true;  // the three contrast buttons
};

// The panel opening on an object (btn3DClick): every group preset from the record (a
// value outside a group's set leaves that group as it was); for a text box the image type
// and contrast buttons disabled, for a PNG type the contrast buttons disabled.
void Preset3DPanel(const page::TCollageGraphic& g, ThreeDPanelValues& v);
// "PNG" checked or unchecked: the contrast buttons disabled or enabled.
void Image3DPNGChanged(ThreeDPanelValues& v, bool pngChecked);
// OK (Apply3DSettings): the panel's values into the record. A depth that is no whole
// number keeps the record's depth.
void Apply3DSettings(const ThreeDPanelValues& v, page::TCollageGraphic& g);

// The controls that write into the selected object at once (the object is marked
// changed): a gradient radio button (0 none, 1 regular, 2 strong) and the depth list.
void SetSelected3DGradient(page::PageDocument& doc, int gradient);
void SetSelected3DDepth(page::PageDocument& doc, const QString& text);
// OK: the panel's values into the selected object, marked changed; the selection is then
// committed, which composes the page.
void Store3DPanel(page::PageDocument& doc, const ThreeDPanelValues& v);
// The colour button: the colour panel opens on the object's 3D colour for it.
void Open3DColorPanel(base::AppContext& app);

}  // namespace kv::editing
