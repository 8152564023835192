#pragma once
#include "VGPCore/top/d.h"
