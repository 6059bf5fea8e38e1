#pragma once

#include <QString>

namespace kv::page {
struct PageDocument;
}  // namespace kv::page
namespace kv::platform {
class Prompter;
struct ProductPaths;
}  // namespace kv::platform

namespace kv::pagefile {

// Writes the open page to a page file at `path`: "Composite.spc" is written into the
// working folder, the page's files are packed into its "projectFile.kvp", and that file
// replaces `path` only once it is complete. Reports its own failure with the platform
// message "Error occurred in writing the project file @ <step>; n=<objects>" (step 1 the
// settings, 2 the packing, 3 the copy), preceded by the reason when a file of the page
// cannot be packed, and returns false; the caller goes on.
bool SavePageFile(page::PageDocument& doc, const platform::ProductPaths& paths, platform::Prompter& prompter,
                  const QString& path);

}  // namespace kv::pagefile
