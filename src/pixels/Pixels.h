#pragma once

// The pixel library: bitmap, canvas and every pixel operation.
#include "pixels/Bitmap.h"
#include "pixels/Blends.h"
#include "pixels/BlurMasks.h"
#include "pixels/Canvas.h"
#include "pixels/ColorModels.h"
#include "pixels/Kernels.h"
#include "pixels/PixelThreads.h"
#include "pixels/Primitives.h"
