#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::page {
struct Page;
}  // namespace kv::page

namespace kv::web {

// Other Action Pages that a page shows inside its own: the page of an embedded page link
// (link kind 16) and a popup photo (link kind 4) that names an ".html" file. The link
// holds the page's full path; the built page shows it from its own files folder, so the
// local copy brings the page and its "<name>Files" folder along.
//
// A linked page is read only when it is an existing regular ".html" file beside a real
// "<name>Files" folder that holds regular files and folders alone (no symbolic links or
// devices anywhere). Pages outside the open page's working folder are read only after the
// user agreed to the list for this build.

struct LinkedPage
{
    QString path;      // the page file, absolute
    QString fileName;  // its name, as the built page refers to it
    QString filesDir;  // its "<name>Files" folder, absolute
    bool outside = false;  // not in the working folder: copied only when the user agrees
};

struct LinkedPages
{
    QList<LinkedPage> usable;  // each page once, in the order the objects name them
    // Links that are no such page, as the page stores them; also a second page of the
    // same file name, which would take the first one's place in the files folder.
    QStringList refused;
};

inline constexpr const char* kLinkedPagesQuestion =
    "This page shows these pages from outside its folder:\n%1\n\nCopy them, with their files "
    "folders, into the built page?";
inline constexpr const char* kLinkedPagesRefusedMessage =
    "These pages are left out of the built page; a page shown in it must be an existing "
    "\".html\" file with its \"<name>Files\" folder of plain files:\n%1";

// The pages the objects of `page` show, checked; a plain name is looked for in
// `workingFolder`.
LinkedPages FindLinkedPages(const page::Page& page, const QString& workingFolder);

// The files below a linked page's files folder, relative to it, sorted; nothing when
// something in it is a symbolic link or neither a file nor a folder.
std::optional<QStringList> PlainFilesBelow(const QString& folder);

}  // namespace kv::web
