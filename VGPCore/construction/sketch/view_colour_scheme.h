#pragma once
// Handing the current sketch's new colour scheme to its views after a preferences change.
//
// After the preferences change the colours, the current view's drawing port
// takes the current sketch's new scheme and the document's views redraw.

#include "VGPCore/base/colour_scheme.h"

namespace vgp {

struct HostDocument;

// What refreshing the views' scheme needs to know of the current sketch.
struct SchemeRefreshTarget {
  const SchemeColorTable* colors = nullptr;  // its colour table; null without a current sketch
  bool hasView = false;                      // it is shown in a view
  HostDocument* document = nullptr;          // the document whose views redraw
};

// After the preferences changed group 6 or 7 (the colour groups), gives the
// current view's port the current sketch's scheme and redraws the document's
// views. Other groups, and a sketch without a view or port, change nothing.
void RefreshViewColorScheme(int group, const SchemeRefreshTarget& current);

}  // namespace vgp
