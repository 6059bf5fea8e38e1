/*
 * Builds an open page's document around the folder of its files.
 */
#include "page/PageDocument.h"

namespace kv::page {

PageDocument::PageDocument(const QString& workingFolder)
    : folder(workingFolder)
{
}

}  // namespace kv::page
