/*
 * Turns a page's web settings into the values its drop-down menu and scrolling banner are written
 * with. MenuAndBannerOf works out the text size first, since padding and menu width are computed
 * from it, and calls ParseBannerColors only when there is a banner. IndentMenuItemText is separate
 * and works on one menu item at a time.
 */
#include "web/html/MenuAndBanner.h"

#include "base/Numbers.h"
#include "page/Page.h"
#include "web/Escape.h"

#include <QRegularExpression>

using namespace kv::base;
using namespace kv::page;

namespace kv::web {

namespace {

constexpr int kMaxMenuTextChars = 64;

bool isWholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    return digits.match(text).hasMatch();
}

bool isColourWord(const QString& text)
{
    static const QRegularExpression letters(QStringLiteral("^[a-z]+$"));
    return letters.match(text).hasMatch();
}

}  // namespace

QString IndentMenuItemText(const QString& text)
{
    QString rest = text;
    QString marks;
    // Each pass turns one leading blank into a mark, so "  Home" becomes "- - Home".
    while (rest.startsWith(u' ')) {
        marks += QStringLiteral("- ");
        rest = rest.mid(1, kMaxMenuTextChars);
    }
    return marks + rest;
}

std::pair<QString, QString> ParseBannerColors(const QString& theme)
{
    const qsizetype p = theme.indexOf(QLatin1String("on"));
    QString text = p < 0 ? QString() : theme.left(p).trimmed().toLower();
    QString background = p < 0 ? QString() : theme.mid(p + 2, 32).trimmed().toLower();
    // An empty word fails this test too, which covers a theme without "on". The default is set
    // before the replacement below, so it comes out as blue on lightblue.
    if (!isColourWord(text) || !isColourWord(background)) {
        text = QStringLiteral("blue");
        background = QStringLiteral("blue");
    }
    if (background == QLatin1String("red"))
        background = QStringLiteral("pink");
    else if (background == QLatin1String("blue"))
        background = QStringLiteral("lightblue");
    return {text, background};
}

MenuAndBanner MenuAndBannerOf(const PageWebSettings& web)
{
    MenuAndBanner m;
    const QString size = web.menuTextSize.trimmed();
    // Going through a number drops leading zeros: "012" becomes "12". Six digits times the widest
    // factor, 16, still fit an int.
    m.textSize = isWholeNumber(size) ? QString::number(size.toInt()) : QStringLiteral("30");
    const int points = m.textSize.toInt();
    m.padding = NearestInt(points / 2.0);
    m.width = web.menuWidth.isEmpty() ? QStringLiteral("Standard") : web.menuWidth;
    static const std::pair<const char*, int> kWidths[] = {
        {"Standard", 10}, {"Narrow", 8}, {"Wide", 12}, {"Extra Wide", 16}};
    // The words must match exactly. At size 30, "Narrow" gives 240 and "Extra Wide" gives 480.
    for (const auto& [word, times] : kWidths)
        if (m.width == QLatin1String(word))
            m.menuWidth = QString::number(points * times);
    // A width word the menu does not know gets the standard width, never an empty one.
    if (m.menuWidth.isEmpty())
        m.menuWidth = QString::number(points * 10);

    m.banner = !web.bannerText.isEmpty();
    // The address stays empty unless there is banner text, a link and the setting equal to 1.
    if (m.banner && !web.bannerURLLink.isEmpty() && web.hasBannerURLLink == 1) {
        m.bannerURL = web.bannerURLLink.toUpper().contains(QLatin1String("HTTP"))
                          ? web.bannerURLLink
                          : QStringLiteral("http://") + web.bannerURLLink;
        m.bannerLink = isWebUrl(m.bannerURL);
    }
    if (m.banner)
        std::tie(m.textColour, m.backgroundColour) = ParseBannerColors(web.bannerColor);
    switch (web.scrollSpeed) {
    case 0: m.scrollAmount = QStringLiteral("5"); break;
    case 1: m.scrollAmount = QStringLiteral("10"); break;
    case 2: m.scrollAmount = QStringLiteral("20"); break;
    default: break;
    }
    return m;
}

}  // namespace kv::web
