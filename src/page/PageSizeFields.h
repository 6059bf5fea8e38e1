#pragma once

#include <QString>

namespace kv::page {

struct PageDocument;

// The main window's page-size fields, which every command that makes or resizes a page
// fills the same way.

// The page-size field: "8.0 X 10.0in.; 2400 X 3000px" (one decimal, the locale's
// separator).
QString ProjectSizeText(double inchesWidth, double inchesHeight, int pageWidth, int pageHeight);
// Shows the page size in the main window's size fields (SetProjectSizeTB).
void SetProjectSizeTB(PageDocument& doc, double inchesWidth, double inchesHeight);

}  // namespace kv::page
