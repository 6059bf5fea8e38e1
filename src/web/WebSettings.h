#pragma once

#include "web/build/ActionPageDialog.h"

#include <QString>

#include <array>

namespace kv::web {

// The web-page settings kept between pages.
struct WebSettings
{
    // Media link defaults ("MediaLinks.txt"): Facebook, Youtube, LinkedIn, Pinterest,
    // Twitter, Instagram, Email, WWW, Other.
    std::array<QString, 9> mediaLinkDefaults;
    // An Action Page build is running: a second one (a click pumped during the first) is
    // refused.
    bool actionPageBuildRunning = false;
    // The Action Page window's fields, kept for the whole run.
    ActionPageFields actionPage;
};

}  // namespace kv::web
