#pragma once

// The pixel library: bitmap, canvas and every pixel operation.
#include "render/pixels/Bitmap.h"
#include "render/pixels/Blends.h"
#include "render/pixels/BlurMasks.h"
#include "render/pixels/Canvas.h"
#include "render/pixels/ColorModels.h"
#include "render/pixels/Kernels.h"
#include "render/pixels/PixelThreads.h"
#include "render/pixels/Primitives.h"
