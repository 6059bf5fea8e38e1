#pragma once

struct AppContext;

// Clears the link of object i as its deletion needs: a drop-down menu link resets the
// page's menu (width "Standard", text size "30", item names and links emptied; the item
// count, types and photo settings stay); for any link, the files it names in the working
// folder (its target and its popup text) are deleted unless another object of the page
// links to the same target; the object's link kind and target are cleared. A missing file
// or one that cannot be deleted is passed over.
void ClearObjectLinkFiles(AppContext& app, int i);
