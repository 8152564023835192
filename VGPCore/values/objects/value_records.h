#pragma once
// The records of measurements and value objects live a layer down, so that
// the captions beside this folder read them too.

#include "VGPCore/values/records/value_records.h"
