#pragma once
#include "VGPCore/top/inner/f.h"
