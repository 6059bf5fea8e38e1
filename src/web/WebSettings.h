#pragma once

#include <QString>

#include <array>

// The web-page settings kept between pages.
struct WebSettings
{
    // Media link defaults ("MediaLinks.txt"): Facebook, Youtube, LinkedIn, Pinterest,
    // Twitter, Instagram, Email, WWW, Other.
    std::array<QString, 9> mediaLinkDefaults;
};
