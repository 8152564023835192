#include "VGPCore/left/b.h"
#include "VGPCore/right/e.h"
