#pragma once
#include "VGPCore/base/a.h"
#include "VGPCore/left/c.h"
#include <vector>
#include "other/not_ours.h"
