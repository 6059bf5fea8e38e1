#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv::web {

class ServerQueries;

// Link repair: when an Action Page is renamed, the pages that link to it still point at
// "old.html". These routines find the link names a page holds and rewrite the links of
// chosen pages to the new name.
//
// Pages are handled as bytes: only the link text is replaced and every other byte stays
// as it was, so a page keeps whatever encoding it was written in. Link names are read and
// matched as UTF-8, the encoding our own pages are written in.

inline constexpr const char* kLinkRepairFieldsMissing =
    "You must specify both the link to replace and the new link name";
inline constexpr const char* kLinkRepairIncomplete = "Unable to repair all the links";
inline constexpr const char* kLinksRepaired = "Links have been repaired";
inline constexpr const char* kLinkRepairStoreFailed =
    "An Error occurred while repairing internet page links on page ";

// Adds to `names` the link names of a page (a page file name without ".html"), each
// once. A line counts only when it holds `href="` and no link of it starts with "#",
// "http" or "java" (a line mixing a local link with an outside one is passed over); only
// the first link of a line is read: up to 256 characters after `href="`, cut at the next
// double quote and then before the first ".html". A target without ".html" gives the
// empty name, listed once like any other.
void GatherLinkNames(const QByteArray& page, QStringList& names);

// The same over a page file; false (and `names` unchanged) when it cannot be read.
bool GatherLinkNamesFromFile(const QString& pagePath, QStringList& names);

// The page with every whole "old.html" replaced by "new.html" (exact, case-sensitive,
// anywhere in a line); an occurrence right after a letter, digit, "-", "_", "." or any
// non-ASCII character is part of another page's name ("xold.html") and stays. The lines are written back ending in a
// line feed (a carriage return before it is dropped), the last line too. `changed` tells
// whether any link was replaced.
QByteArray ReplaceLinkName(const QByteArray& page, const QString& oldName, const QString& newName,
                           bool* changed = nullptr);

struct LinkRepairResult
{
    int pagesChanged = 0;
    // Empty when every page was handled; otherwise the messages to show, in order, with
    // the page that failed named in `failedPage`. Pages repaired before it stay repaired.
    QStringList errors;
    QString failedPage;

    bool ok() const { return errors.isEmpty(); }
};

// Repairs local page files, in the order given. A page that does not exist is passed over; a page that does not hold the old link is left untouched. Each changed page
// replaces its file at once (written beside it and renamed over it), so a failed write
// leaves the page as it was and ends the repair. Both names are needed: an empty one is
// refused before any page is read, and so is a new name that IsActionPageName refuses
// (kPageNameMessage), since it is written into links as it is. `progress`, when given, is told each page's file name
// before the page is read.
LinkRepairResult RepairLocalLinks(const QStringList& pagePaths, const QString& oldName,
                                  const QString& newName,
                                  const std::function<void(const QString&)>& progress = {});

// Repairs pages of a page folder on the user's site (`pages` are page names without
// ".html", as the folder lists them) through `WebSettings::server`: each page is fetched
// into a private temporary folder (never the working folder, whose files a page named like
// them would overwrite), rewritten there and stored back over the server's copy; a page
// without the old link is not stored again. A name that is not one plain file name is
// refused. The first page that cannot be fetched or stored ends the repair.
LinkRepairResult RepairServerLinks(ServerQueries& server, const QString& folder,
                                   const QStringList& pages, const QString& oldName,
                                   const QString& newName,
                                   const std::function<void(const QString&)>& progress = {});

// The closing message of a repair that went through: how many pages changed.
QString LinkRepairDoneMessage(int pagesChanged);

}  // namespace kv::web
