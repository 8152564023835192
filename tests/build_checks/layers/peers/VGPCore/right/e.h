#pragma once
  #  include "VGPCore/left/c.h"
