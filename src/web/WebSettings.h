#pragma once

#include "base/Notification.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kv::web {

// The captions of the Action Page window's size button and label
// (web/actionpage/ActionPageDialog.h has what its buttons do).
inline constexpr const char* kOfferDesktop = "Optimize For Desktop";
inline constexpr const char* kOfferDeskTop = "Optimize For DeskTop";
inline constexpr const char* kBuildForDeskTop = "Build For DeskTop";
inline constexpr const char* kBuildForMobile = "Build For Mobile";
inline constexpr const char* kSizedForDeskTop = "Size optimized for DeskTop";
inline constexpr const char* kSizedForMobile = "Size optimized for Mobile";

// The Action Page window's fields, kept for the whole run: the window shows them, and a
// build started without the window reads them too.
struct ActionPageFields
{
    QString pageWidth;                                              // PageWidthEF
    QString pageHeight = QStringLiteral("920");                     // PageHeightEF
    QString configurationCaption = QString::fromLatin1(kOfferDesktop);  // btnBuildConfiguration
    QString sizeOptimized = QStringLiteral("Page Optimized for Mobile");  // lblSizeOptimized
    bool fullResolution = false;                                    // BuildPageAtFullResCB
    bool includeMobileRedirect = false;                             // IncludeMobileRedirectCB
    QString mobileRedirectPage;                                     // MobileRedirectURLEF
    QString title;                                                  // InternetPageTitleEF
    QString description;                                            // InternetPageDescriptionEF
    QString keywords;                                               // InternetPageKeywordsEF
    QStringList folders;                                            // FoldersCombo's list
    QString folder;                                                 // FoldersCombo's text
    QStringList pagesInFolder;                                      // InternetPagesComboBox's list
    QString pageName;                                               // InternetPageNameEF
    QString progress;                                               // ProgressEF
    QString url;                                                    // URLEF
    bool viewEnabled = false;                                       // btnViewActivePAge

    // The fields changed from outside the window (a build's progress, a refresh): the
    // window shows them again.
    base::Notification<> changed;
};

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
