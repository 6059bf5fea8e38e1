#pragma once

// The Action Page writer's shared state, used by its section files only.
#include "base/Numbers.h"
#include "page/CollageGraphic.h"
#include "page/Page.h"
#include "web/html/ActionPageBuild.h"
#include "web/html/Addresses.h"
#include "web/html/MenuAndBanner.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kv::web {
struct ActionPageText;
}  // namespace kv::web

namespace kv::web::html {

// An object's box in page pixels. A holder kind the page lacks has no box: its texts are
// empty and it counts as 0 in sums.
struct Box
{
    bool valid = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString l() const { return valid ? QString::number(left) : QString(); }
    QString t() const { return valid ? QString::number(top) : QString(); }
    QString w() const { return valid ? QString::number(width) : QString(); }
    QString h() const { return valid ? QString::number(height) : QString(); }
};

// The last holder of a kind on the page.
struct Holder
{
    bool present = false;  // the page's present flag for the kind
    int index = 0;         // its stacking index; 0 when there is no such object
    Box box;
    float degrees = 0.0f;  // its rotation
};

// Where a popup class puts its holder shown and hidden.
struct PopupPlace
{
    QString position;  // "fixed" or "absolute"
    QString x, y, marginLeft, marginTop;
    QString hiddenX, hiddenY;
};

// A fractional number with "." and no more digits than the value needs (12.3f is "12.3").
QString Number(float value);

// Half of a width, rounded halves to even.
inline int NearestHalf(int value)
{
    return base::NearestInt(value / 2.0);
}

class Writer
{
public:
    Writer(const page::Page& page, const ActionPageBuild& build, const ActionPageFiles& files);
    ActionPageText write();

private:
    // Lines.
    void line(const QString& text) { mOut << text; }
    void blank() { mOut << QString(); }
    void banner(const QString& title);

    // Page facts.
    const page::TCollageGraphic& g(int i) const { return mPage.graphic(i); }
    page::LinkType kind(int i) const { return g(i).link.type; }
    bool anyLink(page::LinkType type) const;
    const Holder& holder(page::HolderType type) const { return mHolders[size_t(type)]; }
    bool present(page::HolderType type) const { return holder(type).present; }
    Box boxOf(int i) const;
    PopupPlace popupPlace(const Holder& h, int fixedPosition) const;
    // NFiles/name, escaped for an attribute.
    QString file(const QString& name) const;
    // An address the page may follow: web addresses and page names of the site as they
    // are, anything else `fallback`. Escaped for an attribute.
    QString href(const QString& address, const QString& fallback = QStringLiteral("#/")) const;
    // Whether object i's link goes into the page: an address href() takes, or an audio or
    // PDF file the page carries. A refused link gets no hot spot and no script at all.
    bool linkWritten(int i) const;
    QString pdfAddress(int i) const;
    bool textSection() const;
    QList<int> textItems() const;

    // Sections, in file order.
    void head();
    void styles();
    void popupClass(const char* name, const Holder& h, int fixedPosition, int shownAtOpen,
                    int frame, const QString& frameColour);
    void textClass();
    void carouselStyles();
    void headScript();
    void audioScript();
    void mobileRedirect();
    void bodyFrame();
    void videoDiv();
    void photoDiv();
    void menuPhotoDiv();
    void textDiv();
    void embeddedDiv();
    void slideshowDiv();
    void overlay();
    void slideshowTriggers();
    void pdfDiv();
    void messageDiv();
    void bookDiv();
    void hotSpotsFirst();
    void hotSpotsSecond();
    void trailingScripts();
    void menuStyles();
    void menuDiv();
    void menuCloseScript();
    void bannerStyles();
    void bannerDiv();

    // Shared pieces.
    void closeButton(const QString& action, bool semicolon = true);
    // The id and name of the next button picture of a popup: "btn_<n>", "btn<n>".
    QString nextButtonId();
    void scaledFrame(const QString& prefix, int i, const Holder& h, const QString& display);
    void pictureItems(const char* prefix, page::LinkType type, const Holder& h,
                      const QString& pictureStem, const QString& ext);
    void hotSpotBox(const Box& b, int z, bool shortForm);
    void hotSpotAnchor(const QString& anchor, const Box& b, int object);
    void showHideScript(const char* element, const char* item, const char* show,
                        const char* hide, const char* current, const char* showing,
                        const QList<int>& items, int first, int visible, const Holder& h,
                        int fixedPosition, bool countsClicks);

    const page::Page& mPage;
    const ActionPageBuild& mBuild;
    const ActionPageFiles& mFiles;
    const MenuAndBanner mMenu;
    QString mName;
    std::array<Holder, 18> mHolders;
    int mFlyOut = 0;
    QString mBookHiddenTop;
    // The popups shown when the page opens: their setting, and an item to show, so that no
    // empty frame shows its close button before its popup is opened.
    bool mPhotoShownAtOpen = false;
    bool mMessageShownAtOpen = false;
    bool mTextShownAtOpen = false;
    int mZ = 1;
    int mButtons = 0;
    bool mPinterestWritten = false;
    bool mPdfViewerWritten = false;
    QStringList mOut;
};

}  // namespace kv::web::html
