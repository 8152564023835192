#pragma once
#include "VGPCore/top/x.h"
#include "VGPCore/left/c.h"
