#pragma once
// Breaking a line of styled text at a space, or between East Asian
// characters, for columns that wrap.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

struct MfsBreakRequest {
  TextDrawState state;  // style in force, its font selected
  int limit = 0;
  // True: the last place (a space, or a break between East Asian characters)
  // whose prefix is narrower than the limit; false: the first place whose
  // prefix reaches it.
  bool lastFitting = true;
  // Results: the two new detached parts that replace the node, and the
  // character the break removed (kSoftBreakNoCharacter: none).
  MfsNode* first = nullptr;
  MfsNode* second = nullptr;
  uint16_t marker = 0;
  bool outOfMemory = false;
  // A column breaking one of its rows lets the row itself stay as the second
  // part (the row keeps its tail, so a long row is not copied line by line);
  // keptNode then says it did, and the row's width is already that of the rest.
  bool mayKeepNode = false;
  bool keptNode = false;
  // For a broken text: the width of its characters up to the rest (the
  // space included) (-1 for other nodes), from which the rest's width follows.
  int firstAdvance = -1;
};

// Asks the node's class to break it. On success the request holds the two parts
// and the node is left for the caller to free; on refusal nothing changed.
bool BreakMfsLine(MfsNode* node, MfsBreakRequest* request);

}  // namespace vgp
