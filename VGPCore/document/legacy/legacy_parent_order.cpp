// Rearranging the stored parents of an older construction.

#include "VGPCore/document/legacy/legacy_parent_order.h"

#include <algorithm>

namespace vgp {

// Reorders a stored parent list in place by its order code; the size checks come before any
// change, so a false return leaves the list as it was.
bool RearrangeLegacyParents(std::vector<GObj*>& parents, int32_t order) {
  switch (order) {
    case 0:
    case 7:
    case 8:
      return true;
    case 1:
      std::reverse(parents.begin(), parents.end());
      return true;
    case 2:
      if (parents.size() < 2) return false;
      // Parents after the second are dropped.
      parents = {parents[0], parents[1], parents[1]};
      return true;
    case 3:
      if (parents.size() < 2) return false;
      // {a, b, c, d} becomes {a, c, d, b}; two parents stay as they are.
      std::rotate(parents.begin() + 1, parents.begin() + 2, parents.end());
      return true;
    case 5:
      if (parents.empty()) return false;
      parents.insert(parents.begin(), parents.back());
      return true;
    case 6:
      if (parents.size() < 3) return false;
      std::rotate(parents.begin(), parents.begin() + 2, parents.begin() + 3);
      return true;
    default:
      return false;
  }
}

}  // namespace vgp
