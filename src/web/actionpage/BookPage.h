#pragma once

#include "page/Page.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv::web {

// The flip book of an Action Page: "bk.html", a page of its own shown in the book
// holder's frame, with the page-flip script and the book page pictures of the build's
// folder ("bkFiles/BKBGImage-<k>.jpg", panoramas "bkFiles/BKImage<k>.jpg").

// A book of an even page count gets a blank white page before its back cover, so the
// cover closes the book: "BKBGImage-<n>.jpg" becomes "BKBGImage-<n+1>.jpg" and a white
// page of the first page's size takes its place. Only when both the first and the last
// page pictures are in `folder`. Returns the built page count.
int AddBookBlankPage(const QString& folder, int pageCount);

// The lines of "bk.html" for `builtPages` pages of `pageSize` pixels. `scriptHost` is
// where "/slickfiles/bklib/" is found ("." for the files beside the page); `folder` is
// the build's folder, where the panorama pictures are looked at.
QStringList BookPageLines(const page::Page& page, QSize pageSize, int builtPages,
                          const QString& scriptHost, const QString& folder);

// Writes "bk.html" into `folder` after the blank page for an even count; the built page
// count, or nothing when the file could not be written.
std::optional<int> WriteBookPageHTML(const page::Page& page, QSize pageSize,
                                     const QString& scriptHost, const QString& folder);

}  // namespace kv::web
