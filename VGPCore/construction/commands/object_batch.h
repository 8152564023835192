#pragma once
// Object batches and edit lists: building several objects as one undo step or not at all.
//
// Commands that build several objects at once land as one undo step or not at
// all: RunObjectBatch asks a producer for the objects one by one and rolls
// everything back when one fails or the undo record cannot be had. Gestures
// that build objects step by step collect them in an edit list and commit it
// as one batch.

#include <cstddef>
#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Batch entry flags: 0 created by this step, bit 1 (2) an existing hidden
// object shown again, 1 an existing visible object reused.
using BatchProducer = GObj* (*)(size_t index, void* context, uint16_t* flags);
using BatchRollback = void (*)(size_t index, void* context, GObj* object, uint16_t flags);

GObj* RunObjectBatch(bool selectResults, bool hideParents, size_t count, BatchProducer producer, BatchRollback rollback,
                     void* context, int32_t undoName);
void RollBackBatchEntry(size_t index, void* context, GObj* object, uint16_t flags);

bool EditList_Add(ListHandle* list, GObj* object, uint16_t flags);
void EditList_RollBack(size_t keepCount, ListHandle* list);
void EditList_Dedup(ListHandle* list);
// True when the batch produced its objects.
bool EditList_Commit(ListHandle* list);
GObj* EditList_Entry(size_t index, void* list, uint16_t* flags);

}  // namespace vgp
