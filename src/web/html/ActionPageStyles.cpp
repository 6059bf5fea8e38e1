// The page's style sheet: the book frame, the popup holder classes, the background and
// overlay boxes and the suppression of text selection.
#include "web/Escape.h"
#include "web/html/ActionPageWriter.h"

using namespace kv::page;

namespace kv::web::html {

namespace {

// The book box's size, each made even so the two halves of a spread are equal.
QString even(const Box& b, int value)
{
    // An odd size loses one pixel: 801 becomes 800, and 800 stays. A missing box gives an empty
    // text, not 0, so the caller must test for the box first.
    return b.valid ? QString::number(value % 2 ? value - 1 : value) : QString();
}

// A CSS string's inside: the page name in url("...").
QString cssString(const QString& text)
{
    QString out;
    for (QChar c : text) {
        // The text is taken one UTF-16 unit at a time. Units above 0x7f pass through unchanged, so
        // characters made of two units stay whole.
        const char16_t u = c.unicode();
        // Each escape is a backslash, the hexadecimal code and a space; a double quote becomes
        // "\22 ". CSS treats the space as the end of the code, and without it a following digit or
        // letter a to f would be read as part of it. The angle brackets are covered so that a name
        // cannot close the style element.
        if (u < 0x20 || u == u'"' || u == u'\'' || u == u'\\' || u == u'<' || u == u'>' ||
            u == u'&' || u == 0x7f)
            out += QStringLiteral("\\%1 ").arg(uint(u), 0, 16);
        else
            out += c;
    }
    return out;
}

}  // namespace

// Gives the shown and hidden positions of a popup to both popupClass and showHideScript, so that
// the style sheet and the scripts agree on them.
PopupPlace Writer::popupPlace(const Holder& h, int fixedPosition) const
{
    const Box& b = h.box;
    PopupPlace p;
    // On a page taller than wide, a fixed popup is centred across the window: the left edge goes
    // to 50% and a negative margin pulls it back by half the width. A width of 301 gives "-150px",
    // as the division drops the fraction.
    if (fixedPosition == 1 && mBuild.width < mBuild.height) {
        p = {"fixed", "50%", "40px", QStringLiteral("-%1px").arg(b.width / 2), "0", {}, {}};
    } else if (fixedPosition == 1) {
        // On a wide or square page, a fixed popup keeps its own left position and is centred
        // vertically instead, by the same use of 50% and a negative margin.
        p = {"fixed", b.l() + "px", "50%", "0", QStringLiteral("-%1px").arg(b.height / 2), {}, {}};
    } else {
        p = {"absolute", b.l() + "px", b.t() + "px", "0", "0", {}, {}};
    }
    // A fixed popup hides where it stands, since its position may be a percentage that cannot be
    // added to pixels. An absolute one hides at the middle of its box, so it seems to shrink into
    // its centre and grow out of it: left 100 and width 300 give 250px.
    if (fixedPosition == 1) {
        p.hiddenX = p.x;
        p.hiddenY = p.y;
    } else {
        p.hiddenX = QStringLiteral("%1px").arg(b.width / 2 + b.left);
        p.hiddenY = QStringLiteral("%1px").arg(b.height / 2 + b.top);
    }
    return p;
}

// Writes the whole style element. The helpers called on the way add bare rules to it, so they must
// all run between its two tags.
void Writer::styles()
{
    const Box& book = holder(HolderType::BookHolder).box;
    line(QStringLiteral("<style>"));
    // The book frame's rule only with a book: without one its size would be empty.
    if (book.valid) {
        line(QStringLiteral("  #mybook {"));
        line(QStringLiteral("    width: ") + even(book, book.width) + QStringLiteral("px;"));
        line(QStringLiteral("    height: ") + even(book, book.height) + QStringLiteral("px;"));
        for (const char* l : {"    margin: 0px auto 0px auto;", "    text-align: left;",
                              "    position: absolute;", "    top:0px;", "    left:0px;",
                              "    transform: rotate(0deg);", "  }"})
            line(QLatin1String(l));
        blank();
    }

    const PageProjectSettings& mp = mPage.multiPage;
    // A popup's rule is written only if its holder is present. The shown flags passed here must be
    // those trailingScripts passes to showHideScript, as the script's starting state has to match
    // the rule.
    if (present(HolderType::PhotoHolder))
        popupClass("photostyle", holder(HolderType::PhotoHolder), mp.photoHolder.fixedPosition,
                   mPhotoShownAtOpen ? 1 : 0, mp.photoHolder.boundingRect, mp.photoHolder.boundingRectColor);
    if (present(HolderType::MenuPhotoHolder))
        popupClass("menuphotostyle", holder(HolderType::MenuPhotoHolder), 0, 0,
                   mp.menuPhotoHolder.boundingRect, mp.menuPhotoHolder.boundingRectColor);
    if (present(HolderType::GraphicMessageHolder))
        popupClass("graphicmessagestyle", holder(HolderType::GraphicMessageHolder),
                   mp.messageHolder.fixedPosition, mMessageShownAtOpen ? 1 : 0, mp.messageHolder.boundingRect, mp.messageHolder.boundingRectColor);
    if (present(HolderType::TextHolder))
        textClass();

    // The name is escaped once here and used in both picture addresses below.
    const QString name = cssString(mName);
    for (const QString& l :
         {QStringLiteral(".fill {"), QStringLiteral("  overflow: hidden;"),
          QStringLiteral("  background-size: cover;"), QStringLiteral("  background-position: center;"),
          QStringLiteral("  background-image: url(\"") + name + QStringLiteral("Files/main.jpg\");"),
          QStringLiteral("}")})
        line(l);
    // The overlay's rule names its picture only when the build made one.
    if (mFiles.hasOverlay())
        for (const QString& l :
             {QStringLiteral(".filloverlay {"), QStringLiteral("  overflow: hidden;"),
              QStringLiteral("  background-size: cover;"), QStringLiteral("  background-position: center;"),
              QStringLiteral("  pointer-events: none;"),
              QStringLiteral("  background-image: url(\"") + name + QStringLiteral("Files/overlay.png\");"),
              QStringLiteral("}")})
            line(l);
    for (const QString& l :
         {QStringLiteral(".noselect {"),
          QStringLiteral("  -webkit-touch-callout: none; /* iOS Safari */"),
          QStringLiteral("  -webkit-user-select: none; /* Safari */"),
          QStringLiteral("  -khtml-user-select: none; /* Konqueror HTML */"),
          QStringLiteral("  -moz-user-select: none; /* Firefox */"),
          QStringLiteral("  -ms-user-select: none; /* Internet Explorer/Edge */"),
          QStringLiteral("  user-select: none; /* Non-prefixed version, currently supported by "
                         "Chrome and Opera */"),
          QStringLiteral("  }")})
        line(l);
    // bannerStyles has to come before the closing tag, which ends the style sheet.
    bannerStyles();
    line(QStringLiteral("</style>"));
}

// Writes the rule a popup holder has when the page opens, either at full size or hidden. From then
// on showHideScript's functions override its position, size and opacity with inline styles.
void Writer::popupClass(const char* name, const Holder& h, int fixedPosition, int shownAtOpen,
                        int frame, const QString& frameColour)
{
    // The class name itself selects the stacking rule further down, so renaming the class means
    // changing this text too.
    const bool menuPhoto = QLatin1String(name) == QLatin1String("menuphotostyle");
    const PopupPlace p = popupPlace(h, fixedPosition);
    line(u'.' + QLatin1String(name) + QStringLiteral(" {"));
    line(QStringLiteral("  position: ") + p.position + u';');
    if (shownAtOpen == 1) {
        line(QStringLiteral("  width: ") + h.box.w() + QStringLiteral("px;"));
        line(QStringLiteral("  height: ") + h.box.h() + QStringLiteral("px;"));
        line(QStringLiteral("  left: ") + p.x + u';');
        line(QStringLiteral("  top: ") + p.y + u';');
        line(QStringLiteral("  opacity: 1;"));
    } else {
        // A hidden popup is tiny and fully transparent but still laid out, at the point from which
        // it will grow.
        line(QStringLiteral("  width: 1px;"));
        line(QStringLiteral("  height: 1px;"));
        line(QStringLiteral("  left: ") + p.hiddenX + u';');
        line(QStringLiteral("  top: ") + p.hiddenY + u';');
        line(QStringLiteral("  opacity: 0;"));
    }
    line(QStringLiteral("  background: transparent;"));
    line(QStringLiteral("  margin-left: ") + p.marginLeft + u';');
    line(QStringLiteral("  margin-top: ") + p.marginTop + u';');
    // Only the exact text "white" gives a white border; any other colour text, an empty one
    // included, gives black.
    if (frame == 1)
        line(frameColour == QLatin1String("white") ? QStringLiteral("  border: thick solid white;")
                                                   : QStringLiteral("  border: thick solid black;"));
    else
        line(QStringLiteral("  border: none;"));
    const QString r = Number(h.degrees);
    line(QStringLiteral("  transform: rotate(") + r + QStringLiteral("deg);"));
    line(QStringLiteral("  -webkit-transform: rotate(") + r + QStringLiteral("deg);"));
    line(QStringLiteral("  overflow: hidden;"));
    // This is what animates the popups: the scripts only set new values, and the browser moves and
    // resizes the holder over half a second and fades it over one.
    line(QStringLiteral("  transition: left 0.5s, top 0.5s, width 0.5s, height 0.5s, opacity 1s;"));
    // Menu photos get one fixed, high level. Other popups keep their holder's order above a base,
    // and framed ones get a higher base: index 7 gives 107 without a frame and 207 with one.
    if (menuPhoto)
        line(QStringLiteral("  z-index: 8000;"));
    else
        line(QStringLiteral("  z-index: %1;").arg(h.index + (frame == 1 ? 200 : 100)));
    // The box is displayed even while hidden, because a change from display none would not run the
    // transition.
    line(QStringLiteral("  display: block;"));
    line(QStringLiteral("}"));
}

// The text popup has a rule of its own because it is shown and hidden through display alone.
// doshowtext never sets a position or size, so the values written here are final.
void Writer::textClass()
{
    const PageWebSettings& web = mPage.webPage;
    const Holder& h = holder(HolderType::TextHolder);
    const bool fixed = web.popupTextFixedPosition == 1;
    line(QStringLiteral(".textstyle {"));
    line(QStringLiteral("  position: ") + (fixed ? QStringLiteral("fixed") : QStringLiteral("absolute")) + u';');
    line(QStringLiteral("  width: ") + h.box.w() + QStringLiteral("px;"));
    line(QStringLiteral("  height: ") + h.box.h() + QStringLiteral("px;"));
    line(QStringLiteral("  left: ") + (fixed ? QStringLiteral("50%") : h.box.l() + QStringLiteral("px")) + u';');
    line(QStringLiteral("  top: ") + (fixed ? QStringLiteral("50%") : h.box.t() + QStringLiteral("px")) + u';');
    line(QStringLiteral("  opacity: 1;"));
    line(web.popupTextTransparent != 0 ? QStringLiteral("  background: transparent;")
                                       : QStringLiteral("  background-color: white;"));
    // Half the width is taken off only for a fixed popup, whose left edge is at 50%; a width of
    // 400 gives "-200px". An absolute one already has its real left position.
    line(QStringLiteral("  margin-left: ") +
         (fixed ? QStringLiteral("-%1px").arg(h.box.width / 2) : QStringLiteral("0")) + u';');
    line(QStringLiteral("  margin-top: ") + (fixed ? QStringLiteral("0px") : QStringLiteral("0")) + u';');
    const QString r = Number(h.degrees);
    line(QStringLiteral("  transform: rotate(") + r + QStringLiteral("deg);"));
    line(QStringLiteral("  -webkit-transform: rotate(") + r + QStringLiteral("deg);"));
    line(QStringLiteral("  overflow: hidden;"));
    // With the transparent setting at 1 there is no border, whatever the border setting says.
    if (web.popupTextTransparent != 1 && web.popupTextBorder == 1)
        line(QStringLiteral("  border: medium solid black;"));
    else
        line(QStringLiteral("  border: none;"));
    // Texts always use the higher base of 200, the one framed popups get, so a holder of index 7
    // is at 207.
    line(QStringLiteral("  z-index: %1;").arg(h.index + 200));
    // mTextShownAtOpen decides only the first state; doshowtext later sets the display inline,
    // which overrides this rule.
    line(mTextShownAtOpen ? QStringLiteral("  display: block;")
                                   : QStringLiteral("  display: none;"));
    line(QStringLiteral("}"));
}

}  // namespace kv::web::html
