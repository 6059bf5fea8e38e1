#include "page/PresetMenus.h"

#include "page/CanvasTools.h"
#include "page/PageDocument.h"

// The crop and page aspect presets are in CropPresets.cpp.
