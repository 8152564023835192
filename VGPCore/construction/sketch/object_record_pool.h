#pragma once
// The pool that object records come from.
//
// Records are carved one after another out of 1 MiB blocks: records made in
// a row lie next to each other in memory, so that a walk over a construction
// made in order reads memory in order, and no record carries a heap chunk
// header of its own. A freed record's slot is kept for the next record of the
// same size; a block whose records are all freed goes back to the heap at
// once (all but the one new records are carved from), so closing a document
// returns its memory. Each record is admitted,
// counted and refused as a heap block of its own (CoreAdmitRecord). Records
// larger than kLargestPooledRecord come from the heap directly.
//
// Built with AddressSanitizer, a freed slot stays poisoned and is never given
// out again (its block still goes back once all of its records are freed), so
// that a use after free is reported as it would be for a heap block.

#include <cstddef>

namespace vgp {

// A zeroed record of size bytes, aligned for any header field and double;
// null when memory is short.
void* PoolAllocRecord(size_t size);
// Frees a record that PoolAllocRecord made with the same size.
void PoolFreeRecord(void* record, size_t size);

// The records larger than this come from the heap directly.
inline constexpr size_t kLargestPooledRecord = size_t{16} * 1024;

// The size of the pool's blocks, and the blocks held now. A block is one
// large page of the machine (2 MiB), so that a block advised to be backed by
// large pages (platform/services/large_page_advice.h) faults in at once.
inline constexpr size_t kPoolBlockBytes = size_t{2} << 20;
size_t PoolBlockCount();

}  // namespace vgp
