#include "page/PresetMenus.h"

#include "page/CanvasTools.h"

// The crop and page aspect presets are in CropPresets.cpp.
