// Composing the texts of the core's menu items by their display mode.

#include "app/frame/menu_item_text.h"

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/labels/object_type_names.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_conditions.h"
#include "app/frame/resource_text.h"

namespace vgp {

namespace {

// Turns an item number of string list 1 and a display mode into the finished text of a menu item.
// ComposeMenuItemText reads the list text first, then picks by mode the type name that
// FillMenuPlaceholders puts in for ^A, or takes wording from the undo or split and merge code. The
// names rest on the facts in Conditions(), except in the picture mode, which walks the current
// sketch's selection itself. Nothing is cached here, so a text is only as current as those facts
// were at the call.
constexpr int kCommandNameList = 1;
constexpr int32_t kShortTypeName = 0;
// Mode 9 names the polygon by the count of selected points: 3 a triangle.
constexpr int32_t kPolygonGenusBase = 44;

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString TypeName(int32_t genus, bool plural) {
  // Zero or less stands for no type, as when only one picture is selected and othersGenus stays 0;
  // the placeholder then simply vanishes.
  if (genus <= 0) return QString();
  return FromU16(GetTypeNameField(genus, plural ? 1 : 0, kShortTypeName));
}

// Mode 8 words a picture and what it goes onto: ^A the selected picture's
// type, ^B the common type of the other selected objects.
QString PictureOntoOthersText(const QString& name) {
  const Sketch* sketch = CurrentSketch();
  const GObj* picture = nullptr;
  int32_t othersGenus = 0;
  int32_t others = 0;
  for (const GObj* o = sketch ? sketch->selectionHead : nullptr; o && o != kNoLink; o = o->nextSelected) {
    // Only the first picture in selection order becomes ^A. A second one counts among the others,
    // so two selected pictures give ^B the second one's type in the singular.
    if (picture == nullptr && o->kind == kPictureKind) {
      picture = o;
      continue;
    }
    othersGenus = othersGenus == 0 ? o->genus : RawValue(CommonGenus(GenusRow{othersGenus}, GenusRow{o->genus}));
    ++others;
  }
  return FillMenuPlaceholders(name, picture ? TypeName(picture->genus, false) : QString(),
                              TypeName(othersGenus, others > 1));
}

}  // namespace

bool MenuModeShowsCheck(int32_t mode) { return mode == kMenuTextCheckedGenus || mode == kMenuTextChecked; }

QString FillMenuPlaceholders(const QString& text, const QString& a, const QString& b, const QString& c) {
  QString out;
  out.reserve(text.size() + a.size() + b.size() + c.size());
  // One pass over the template: inserted names are not scanned again, so a caret inside a name
  // stays as it is. "^A" with a = "Circle" gives "Circle", while "^D" or a caret at the very end
  // is copied unchanged.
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
    case kMenuTextMergePicture:
      return PictureOntoOthersText(name);
    case kMenuTextSplit:
    case kMenuTextMergePoint: {
      // The split and merge analysis words the whole item itself.
      SplitMergeChoice choice;
      if (SplitMergeState(choice, CommandShiftHeld()) && !choice.text.empty()) return FromU16(choice.text);
      return FillMenuPlaceholders(name, QString());
    }
    default:
      // The name goes out unfilled here, so a placeholder in it would show literally.
      return name;
  }
}

}  // namespace vgp
