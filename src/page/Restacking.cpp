#include "page/Restacking.h"

#include "base/Alerts.h"
#include "page/Page.h"
#include "page/PageDocument.h"
#include "page/PageView.h"
#include "page/ProgramError.h"
#include "page/Selection.h"

#include <exception>
#include <utility>

using namespace kv::base;

namespace kv::page {

namespace {

// Takes object `from` out of the stack and puts it at `to`; the objects between move one
// index towards `from`. Everything of an object (record, pictures, marks, history) moves
// with it; the live controls follow the object they hold.
void moveObject(PageDocument& doc, int from, int to)
{
    Page& page = doc.page;
    if (from == to)
        return;
    PageObject moving = std::move(page.object(from));
    if (from < to) {
        for (int k = from; k < to; ++k)
            page.object(k) = std::move(page.object(k + 1));
    } else {
        for (int k = from; k > to; --k)
            page.object(k) = std::move(page.object(k - 1));
    }
    page.object(to) = std::move(moving);
    if (doc.view.canvas.liveObject == from)
        doc.view.canvas.liveObject = to;
}

}  // namespace

bool RestackClosesMenus(Restack move)
{
    return move == Restack::BringToFront || move == Restack::SendToBack
           || move == Restack::BehindPrevObject || move == Restack::FrontOfPrevObject;
}

void ReorderLayer(PageDocument& doc, platform::Prompter& prompter, base::PageOperations& operations, Restack move)
{
    Page& page = doc.page;
    ShowComputingPanel(prompter, QStringLiteral("Computing"), true);
    // The busy panel goes away however the command ends.
    struct HideBusy {
        platform::Prompter& prompter;
        ~HideBusy() { ShowComputingPanel(prompter, QStringLiteral("Computing"), false); }
    } hideBusy{prompter};

    const bool toFront = move == Restack::BringToFront;
    const bool toBack = move == Restack::SendToBack;
    const bool forward = move == Restack::ForwardOne;
    const bool back = move == Restack::BackOne;
    const bool behindPrev = move == Restack::BehindPrevObject;
    const bool byPrev = behindPrev || move == Restack::FrontOfPrevObject;

    const int c = page.currentGraphic;
    const int n = page.graphicCount;
    const int p = doc.view.canvas.previous.prevObject;
    if (!page.isObjectIndex(c))
        return;
    int target = c;
    if (toFront) {
        if (c >= n)
            return;
        target = n;
    } else if (toBack) {
        if (c < 2)
            return;
        target = 1;
    } else if (forward) {
        if (c >= n)
            return;
        target = c + 1;
    } else if (back) {
        if (c < 2)
            return;
        target = c - 1;
    } else {
        if (p < 1 || p > n)
            return;
        if (behindPrev)
            target = c < p ? p - 1 : (c > p ? p : c);
        else
            target = c < p ? p : (c > p ? p + 1 : c);
    }

    try {
        doc.commitSelection();
        // An emptied text box leaves the page at its commit: nothing is left to move.
        if (page.graphicCount != n)
            return;
        page.currentGraphic = c;
        if (!byPrev)
            ActivateObject(doc, operations, c, forward);
        moveObject(doc, c, target);
        page.currentGraphic = target;
        doc.commitSelection();
        page.currentGraphic = target;
        ActivateObject(doc, operations, target, toFront);
        ComposePage(doc);
        doc.objectsChanged.notify(doc);
        doc.selectionChanged.notify(doc);
    } catch (const std::exception&) {
        ShowAlert(prompter, QString::fromLatin1(kPressErrorMessage), AlertKind::Error);
    }
}

}  // namespace kv::page
