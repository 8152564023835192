// Composing the texts of the core's menu items by their display mode.

#include "app/frame/menu_item_text.h"

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/interaction/command_conditions.h"
#include "app/frame/resource_text.h"

namespace vgp {

namespace {

constexpr int kCommandNameList = 1;
constexpr int32_t kShortTypeName = 0;
// Mode 9 names the polygon by the count of selected points: 3 a triangle.
constexpr int32_t kPolygonGenusBase = 44;
constexpr int32_t kAxisGenus = 33;

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString TypeName(int32_t genus, bool plural) {
  if (genus <= 0) return QString();
  return FromU16(GetTypeNameField(genus, plural ? 1 : 0, kShortTypeName));
}

}  // namespace

bool MenuModeShowsCheck(int32_t mode) { return mode == kMenuTextCheckedGenus || mode == kMenuTextChecked; }

QString FillMenuPlaceholders(const QString& text, const QString& a, const QString& b, const QString& c) {
  QString out;
  out.reserve(text.size() + a.size() + b.size() + c.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'^' && i + 1 < text.size()) {
      const QChar which = text[i + 1];
      if (which == u'A' || which == u'B' || which == u'C') {
        out += which == u'A' ? a : which == u'B' ? b : c;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

QString ComposeMenuItemText(int32_t item, int32_t mode) {
  const QString name = ListQString(kCommandNameList, item);
  const CommandConditions& conditions = Conditions();
  const bool plural = conditions.flags[kCondSelectionCount] > 1;
  switch (mode) {
    case kMenuTextSelectionGenus:
    case kMenuTextCheckedGenus:
    case kMenuTextMixedGenus:
    case kMenuTextNonValueGenus:
      return FillMenuPlaceholders(name, TypeName(conditions.commonGenus, plural));
    case kMenuTextAnimatedGenus:
      return FillMenuPlaceholders(name, TypeName(conditions.animatedGenus, conditions.animatedCount > 1));
    case kMenuTextPolygonByCount:
      return FillMenuPlaceholders(name, TypeName(kPolygonGenusBase + conditions.flags[kCondSelectionCount], false));
    case kMenuTextAxisGenus:
      return FillMenuPlaceholders(name, TypeName(kAxisGenus, false));
    case kMenuTextUndoRedo:
      return FromU16(DescribeUndoCommand(item));
    case kMenuTextSplit:
    case kMenuTextMergePoint:
    case kMenuTextMergePicture: {
      // The split and merge analysis words the whole item itself.
      SplitMergeChoice choice;
      if (SplitMergeState(choice, CommandShiftHeld()) && !choice.text.empty()) return FromU16(choice.text);
      return FillMenuPlaceholders(name, QString());
    }
    default:
      return name;
  }
}

}  // namespace vgp
