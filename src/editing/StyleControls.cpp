/*
 * Moves shadow, frame and opacity between the panel's controls and the selected object's record.
 * The shadow and frame setters store the control or live state first and then, if an object is
 * selected, its record, so the panel can show a new value before anything is composed. Apply,
 * clear and the shadow half of a match reuse these setters, write the remaining fields directly
 * and commit the selection. With a multi-selection the selected object's record is copied to the
 * other members. Helpers that dereference the selection rely on their callers having checked it.
 */
#include "editing/StyleControls.h"

#include "base/Alerts.h"
#include "base/AppContext.h"
#include "base/Numbers.h"
#include "base/Windows.h"
#include "page/CanvasEditing.h"
#include "page/FrameStyles.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/Selection.h"
#include "render/Compositor.h"
#include "editing/FrameSettings.h"

#include <cmath>

using namespace kv::base;
using namespace kv::page;
using namespace kv::render;

namespace kv::editing {

namespace {

// Null stands for an index the page does not accept as an object, so callers need only one test
// before touching the record.
TCollageGraphic* selected(PageDocument& doc)
{
    Page& page = doc.page;
    return page.isObjectIndex(page.currentGraphic) ? &page.graphic(page.currentGraphic) : nullptr;
}

// Indexes the page without a check, so it may run only where selected() has returned an object.
void markChanged(PageDocument& doc)
{
    doc.page.object(doc.page.currentGraphic).graphicChanged = true;
}

void copyShadow(const TCollageGraphic& from, TCollageGraphic& to)
{
    to.dropShadow = from.dropShadow;
}

void copyFrame(const TCollageGraphic& from, TCollageGraphic& to)
{
    to.frame = from.frame;
}

// Every member of the multi-selection but the selected object c.
template <typename Copy>
void toOtherMembers(PageDocument& doc, int c, Copy copy)
{
    // Slots count from 1 up to and including graphicCount. The source c is skipped, so it is
    // neither copied onto itself nor marked changed.
    Page& page = doc.page;
    for (int i = 1; i <= page.graphicCount; ++i) {
        if (i == c || !page.object(i).multiSelect)
            continue;
        copy(page.graphic(c), page.graphic(i));
        page.object(i).graphicChanged = true;
    }
}

// The previous object's shadow into the selection, the shadow bars following.
void shadowFromPrevious(PageDocument& doc)
{
    const PreviousObject& p = doc.view.canvas.previous;
    TCollageGraphic& g = *selected(doc);
    // Width and density go through the setters so that the stored control values follow; the angle
    // is written straight into the record.
    SetShadowWidth(doc, p.shadow);
    SetShadowDensity(doc, p.shadowOpacity);
    g.dropShadow.angle = p.shadowAngle;
}

// Width and sizeStep are copied together because the frame bar takes its position from sizeStep,
// not from the width.
void frameFromPrevious(PageDocument& doc)
{
    const PreviousObject& p = doc.view.canvas.previous;
    TCollageGraphic& g = *selected(doc);
    g.frame.color = p.frameColor;
    g.frame.width = p.frameSize;
    g.frame.sizeStep = p.frameIndex;
    g.frame.isTextured = p.isFrameTexture;
    g.frame.textureStr = p.frameTextureStr;
}

}  // namespace

int SetShadowWidth(PageDocument& doc, double value)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The control state takes the
    // result even with nothing selected.
    const int v = NearestInt(value);
    doc.view.shadowControls.width = v;
    if (TCollageGraphic* g = selected(doc)) {
        g->dropShadow.width = v;
        markChanged(doc);
    }
    return v;
}

int SetShadowDensity(PageDocument& doc, double value)
{
    const int v = NearestInt(value);
    doc.view.shadowControls.density = v;
    if (TCollageGraphic* g = selected(doc)) {
        g->dropShadow.opacity = v;
        markChanged(doc);
    }
    return v;
}

int SetOpacity(PageDocument& doc, double value)
{
    LiveControls& live = doc.view.canvas.live;
    // Cut off, not rounded: 55.9 shows as 55, while the live opacity becomes 0.559. No change is
    // marked here, because the record is not written.
    live.opacityValue = int(std::trunc(value));
    if (selected(doc))
        live.subImageOpacity = float(value / 100.0);
    return live.opacityValue;
}

std::optional<int> SetFrameWidthFromBar(PageDocument& doc, int value)
{
    LiveControls& live = doc.view.canvas.live;
    // Integer division, so the bar values 40 to 49 stand for the same step 4.
    const int step = value / 10;
    live.frameWidthValue = value;
    live.frameSizeText = QString::number(step);
    const std::optional<int> width = SetFrameWidth(doc, step);
    // The block below dereferences the selection untested, so a returned width has to mean that an
    // object is selected.
    if (width) {
        // The preview grows outward on each side: a width of 6 makes it 12 wider and 12 taller
        // than subImage.
        live.frameImage = live.subImage.adjusted(-*width, -*width, *width, *width);
        live.frameImageColor = selected(doc)->frame.color;
        live.frameImageVisible = *width > 0;
    }
    return width;
}

std::optional<int> SetFrameStepFromText(PageDocument& doc, const QString& text)
{
    bool ok = false;
    // An empty text, "abc" and "2.5" fail here; " 7 " is trimmed to step 7 and comes back as bar
    // value 70.
    const int step = text.trimmed().toInt(&ok);
    if (!ok || step < 0 || step > kMaxFrameStep)
        return std::nullopt;
    if (!SetFrameWidthFromBar(doc, 10 * step))
        return std::nullopt;
    return 10 * step;
}

bool OpenFrameColorPanel(AppContext& app)
{
    TCollageGraphic* g = selected(app.doc);
    if (!g)
        return false;
    if (g->frame.width <= 0) {
        ShowAlert(app, QString::fromLatin1(kNoFrameToColorMessage), AlertKind::Information);
        return false;
    }
    app.windows.showColorPanel(ColorTarget::Frame, g->frame.color);
    return true;
}

void MatchShadowToPrevious(PageDocument& doc)
{
    Page& page = doc.page;
    if (!selected(doc))
        return;
    // The source is now the selected object, not the remembered previous one. This branch marks
    // the other members and returns without a commit.
    if (doc.view.canvas.hasMultiSelect) {
        toOtherMembers(doc, page.currentGraphic, copyShadow);
        return;
    }
    shadowFromPrevious(doc);
    markChanged(doc);
    doc.commitSelection();
}

void MatchFrameToPrevious(AppContext& app)
{
    Page& page = app.page;
    if (!selected(app.doc))
        return;
    if (app.view.canvas.hasMultiSelect) {
        toOtherMembers(app.doc, page.currentGraphic, copyFrame);
        // toOtherMembers only changes records and marks them, so the page has to be brought up to
        // date separately.
        ApplyGraphics(app);
        return;
    }
    frameFromPrevious(app.doc);
    // frameFromPrevious marks nothing itself, so the mark is set here, ahead of the commit.
    markChanged(app.doc);
    app.doc.commitSelection();
}

void MatchStyleToPrevious(PageDocument& doc)
{
    Page& page = doc.page;
    if (!selected(doc))
        return;
    if (doc.view.canvas.hasMultiSelect) {
        toOtherMembers(doc, page.currentGraphic, [](const TCollageGraphic& f, TCollageGraphic& t) {
            copyShadow(f, t);
            copyFrame(f, t);
        });
    } else {
        shadowFromPrevious(doc);
        frameFromPrevious(doc);
        markChanged(doc);
    }
    doc.commitSelection();
}

void ApplyDefaultStyle(AppContext& app)
{
    Page& page = app.page;
    CanvasState& canvas = app.view.canvas;
    TCollageGraphic* g = selected(app.doc);
    if (!g)
        return;
    const int c = page.currentGraphic;
    const FrameStyle& d = app.settings.frameStyle;
    SetShadowWidth(app.doc, d.shadowWidth);
    SetShadowDensity(app.doc, d.shadowDensity);
    // The default is kept as a step, hence the factor: 3 becomes bar value 30. The colour comes
    // afterwards, since setting a width can put in a colour of its own.
    SetFrameWidthFromBar(app.doc, 10 * d.frameWidth);
    g->frame.color = d.frameColor;
    g->frame.isTextured = d.isFrameTextured;
    g->frame.textureStr = d.frameTexture;
    markChanged(app.doc);
    app.doc.commitSelection();
    if (!canvas.hasMultiSelect)
        return;
    // Whole shadow and frame records are copied, so the members also take the selected object's
    // shadow angle, which the default style does not set.
    toOtherMembers(app.doc, c, [](const TCollageGraphic& f, TCollageGraphic& t) {
        copyShadow(f, t);
        copyFrame(f, t);
    });
    ApplyGraphics(app);
    canvas.hasMultiSelect = false;
    // The flags are cleared only now because toOtherMembers chooses its targets by them. The loop
    // covers slots 0 to kMaxObjectSlots inclusive, without regard to graphicCount.
    for (int k = 0; k <= kMaxObjectSlots; ++k) {
        page.object(k).multiSelect = false;
        canvas.multiReSelect[size_t(k)] = false;
    }
    canvas.live.multiSelectImageVisible = false;
}

void ClearStyle(PageDocument& doc)
{
    TCollageGraphic* g = selected(doc);
    if (!g)
        return;
    // The two shadow setters already mark the object changed, so no separate mark is needed before
    // the commit.
    SetShadowWidth(doc, 0);
    SetShadowDensity(doc, 0);
    SetFrameWidthFromBar(doc, 0);
    g->frame.color = 0xFFFFFFFF;
    doc.commitSelection();
}

bool CheckSaveDefaultStyle(PageDocument& doc, platform::Prompter& prompter)
{
    if (selected(doc))
        return true;
    ShowAlert(prompter, QString::fromLatin1(kNoStylizedObjectMessage), AlertKind::Error);
    return false;
}

void SaveDefaultStyle(AppContext& app)
{
    // Repeated here so that a caller who skipped the first check still gets the alert instead of a
    // save without a selection.
    if (!CheckSaveDefaultStyle(app.doc, app.prompter))
        return;
    if (SaveFrameStyle(app))
        ShowAlert(app, QString::fromLatin1(kStyleSavedMessage), AlertKind::Information);
}

}  // namespace kv::editing
