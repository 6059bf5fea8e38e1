#pragma once

#include <QString>

#include <utility>

namespace kv::page {
struct PageWebSettings;
}  // namespace kv::page

namespace kv::web {

// The drop-down menu and the scrolling banner as the page is written from its settings.
struct MenuAndBanner
{
    QString textSize;   // menuTextSize when a whole number, else "30"
    int padding = 0;    // half the text size, halves to even
    QString width;      // menuWidth, "Standard" when empty
    QString menuWidth;  // the menu's width in pixels; empty for a width word of none of the four
    bool banner = false;      // the banner text is not empty
    bool bannerLink = false;  // and its link is on and a web address
    QString bannerURL;        // with "http://" in front when it named no "http"
    QString textColour;       // the theme's colour words
    QString backgroundColour;
    QString scrollAmount;     // "5", "10", "20"; empty for another speed
};
MenuAndBanner MenuAndBannerOf(const page::PageWebSettings& web);

// A menu item's text with each leading blank shown as "- " (one level per blank), the rest
// cut to 64 characters.
QString IndentMenuItemText(const QString& text);

// The text and background colour words of a banner theme ("<text colour> on <background>"),
// in lower case; a background "red" becomes "pink" and "blue" "lightblue", so the text stays
// readable. A theme that does not give two words of letters gives the default theme's.
std::pair<QString, QString> ParseBannerColors(const QString& theme);

}  // namespace kv::web
