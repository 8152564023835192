#pragma once
// The givens of a tool sketch: reading them from a stream, their order
// (assumed givens first) and the test for an assumed given.

#include <cstdint>

#include "VGPCore/document/file/sketch_stream_state.h"

namespace vgp {

struct GenusPair;
struct GObj;

// Whether the object is an assumed given: one the tool finds by itself. The
// mark travels with the object's label; until its keeper registers a test,
// no given is assumed.
using AssumedGivenTest = bool (*)(const GObj* object);
void SetAssumedGivenTest(AssumedGivenTest test);
bool IsAssumedGiven(const GObj* object);

// Bubble passes that move every assumed given before the others, each group
// keeping its order.
void SortToolGivens(GenusPair* givens, int32_t count);

// Record 1204 of a tool stream: the givens are the free objects read, listed
// by number in the tool's order. Fills the tool sketch's object array and
// given list; 39 when the record is missing, its count or length does not fit
// the free objects, or the list does not come out exactly filled.
int32_t ReadToolGivens(SketchStreamState& state);

}  // namespace vgp
