#pragma once
// The class-data slot of measurements (kind 7) and value objects (kind 11):
// moves the value settings, the alternate caption and, for value objects, the
// expression between a live object, a document record and the creation
// parameters a record is read into.
//
// A record read for creation becomes a ValueObjectParams constructed in the
// image the reader hands over; the kind's Init with a null object releases
// what it owns, so the reader's release step leaves nothing behind.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

int32_t Measurement_TransferClassData(GObj* object, void* stream);
int32_t ValueObject_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
