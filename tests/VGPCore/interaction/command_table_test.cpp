// The command table's rows and maps, and the shape of every state-rule program.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/state_rule_programs.h"
#include "VGPCore/interaction/state_rules.h"
#include "platform/services/menu_resources.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Checks that menu numbers and application codes lead to the right command rows, that the rows
// hold the expected fields, and that the rule programs they point to can be read and give the
// expected states. The row number ties the tests together: the maps produce it, CommandRowAt looks
// it up, and a rule row's parameter is the place where its program starts in one shared byte area.
// The test without a sketch sets flags in the shared Conditions() and must clear them again, or
// later evaluations would still see them.
constexpr int kCommandNameList = 1;

// The menus compiled from resources/ name their commands by menu number; the
// rows they give must be the ones the core runs.
TEST(CommandTable, MenuMapAgreesWithTheCompiledMenuResources) {
  ASSERT_EQ(MenuCommandCountFromResources(), 146);
  for (int n = 0; n < 146; ++n) {
    const int32_t row = MapMenuCommandToRow(n);
    // The two sides mark a missing command differently: the resources give 149 where the map gives
    // kNoCommandRow, so the value is translated before comparing.
    const int expected = row == kNoCommandRow ? 149 : row;
    EXPECT_EQ(MenuCommandRowFromResources(n), expected) << n;
  }
}

TEST(CommandTable, MenuNumbersThatAreNotCommandsMapToNoRow) {
  // 84 to 86 are gaps inside the menu's range, -1 and 146 lie just outside its ends, and 1000 lies
  // far beyond.
  for (int n : {84, 85, 86, -1, 146, 1000}) EXPECT_EQ(MapMenuCommandToRow(n), kNoCommandRow) << n;
}

TEST(CommandTable, MenuMapReachesEveryRowButTheArrowheadsOnce) {
  struct Case {
    int number;
    int row;
  };
  // Menu order and row order differ: number 17 gives row 19, while rows 17 and 18 are reached from
  // numbers 139 and 145.
  for (const Case c : {Case{0, 0}, Case{16, 16}, Case{17, 19}, Case{53, 55}, Case{54, 57}, Case{106, 104},
                       Case{116, 68}, Case{118, 56}, Case{139, 17}, Case{140, 146}, Case{145, 18}}) {
    EXPECT_EQ(MapMenuCommandToRow(c.number), c.row) << c.number;
  }
  // A multiset keeps repeats, so a row reached from two menu numbers counts 2 and fails; a plain
  // set would hide it.
  std::multiset<int> rows;
  for (int n = 0; n < kMenuCommandCount; ++n) {
    if (MapMenuCommandToRow(n) != kNoCommandRow) rows.insert(MapMenuCommandToRow(n));
  }
  for (int row = 0; row < kCommandRowCount; ++row) {
    // These six rows have no menu number, so their expected count is 0.
    const bool arrowhead = row >= 140 && row <= 145;
    EXPECT_EQ(rows.count(row), arrowhead ? 0u : 1u) << "row " << row;
  }
}

TEST(CommandTable, ApplicationCommandsFindTheirRows) {
  struct Case {
    int code;
    int row;
  };
  // Codes 29 to 38 have rows. 27 and 28, and 26 and 39 on the outer sides, must give none.
  for (const Case c :
       {Case{27, kNoCommandRow}, Case{28, -1}, Case{29, 24}, Case{30, 16}, Case{31, 101}, Case{32, 19}, Case{33, 110},
        Case{34, 25}, Case{35, 26}, Case{36, 112}, Case{37, 111}, Case{38, 113}, Case{26, -1}, Case{39, -1}}) {
    EXPECT_EQ(MapActionCodeToRow(c.code), c.row) << c.code;
  }
}

TEST(CommandTable, RowsCarryTheirGroupsHandlersAndFlags) {
  const CommandRecord& quit = *CommandRowAt(kQuitCommandRow);
  EXPECT_EQ(quit.stateHandler, kPackedStateHandler);
  // The parameter packs two numbers, the lower one in seven bits: 46 * 128 + 6 = 5894 splits back
  // into 46 and 6.
  EXPECT_EQ(quit.parameter >> 7, 46);
  EXPECT_EQ(quit.parameter & 0x7F, 6);
  EXPECT_EQ(quit.flags, command_flag::kNoReserveCheck);
  const CommandRecord& undo = *CommandRowAt(kUndoCommandRow);
  EXPECT_EQ(undo.updateGroup, 6);
  EXPECT_EQ(undo.stateHandler, kUndoRedoStateHandler);
  EXPECT_EQ(undo.parameter, 0);
  // Undo carries parameter 0 and redo 1, which tells the two rows apart.
  EXPECT_EQ(CommandRowAt(kRedoCommandRow)->parameter, 1);
  EXPECT_EQ(undo.flags, command_flag::kNoReserveCheck | command_flag::kBlankAreaMenu | command_flag::kKeepsTextEdit);
  EXPECT_EQ(CommandRowAt(113)->flags, command_flag::kBlankAreaMenu | command_flag::kKeepsTextEdit);  // Paste
  EXPECT_EQ(CommandRowAt(32)->flags, command_flag::kObjectMenu);                                     // Delete
  // The last of the arrowhead rows 140 to 145, with parameter 145 - 140 = 5.
  EXPECT_EQ(CommandRowAt(145)->parameter, 5);
  EXPECT_EQ(CommandRowAt(145)->stateHandler, kArrowheadStateHandler);
  // For rule rows, equal parameters mean a shared program; the count of distinct starts further
  // down depends on it.
  EXPECT_EQ(CommandRowAt(87)->parameter, CommandRowAt(93)->parameter);
  EXPECT_EQ(CommandRowAt(kCommandRowCount), nullptr);
  EXPECT_EQ(CommandRowAt(-1), nullptr);
  int rules = 0;
  for (const CommandRecord& row : CommandTable()) {
    // The comparison adds 1 for each row handled by a rule program and 0 for the others.
    rules += row.stateHandler == kRuleStateHandler;
    EXPECT_LT(row.updateGroup, kCommandUpdateGroupCount);
    EXPECT_LT(row.stateHandler, kCommandStateHandlerCount);
    // No row of the table may use this handler, although it is a defined one.
    EXPECT_NE(row.stateHandler, kMotionStateHandler);
    EXPECT_EQ(row.reserved, 0);
  }
  EXPECT_EQ(rules, 107);
}

// Reads a program as the interpreter must: every alternative's instructions
// fill its length exactly, and only the last alternative is unconditional.
TEST(StateRulePrograms, EveryRuleRowStartsAWellFormedProgram) {
  const auto area = StateRuleProgramArea();
  // Gives the size of the instruction at pc, its opcode byte included. Three forms carry a count
  // that sets their length: with a count of 3, kRuleCountsRelate takes 2 + 2 * 3 = 8 bytes and
  // kRuleSumRelates 3 + 3 = 6. An unknown opcode would fall to the default of 2, so the caller
  // checks the opcode first.
  auto length = [&](size_t pc) -> size_t {
    switch (area[pc]) {
      case kRuleResult:
        return 7;
      case kRuleCountsRelate:
        return 2 + 2 * size_t{area[pc + 1]};
      case kRuleCountIsSum:
        return 4;
      case kRuleCountEqualsSum:
      case kRuleSumRelates:
        return 3 + size_t{area[pc + 2]};
      default:
        return 2;
    }
  };
  // A set, so rows that share a program count once.
  std::set<size_t> starts;
  for (int row = 0; row < kCommandRowCount; ++row) {
    const CommandRecord& record = *CommandRowAt(row);
    if (record.stateHandler != kRuleStateHandler) continue;
    starts.insert(record.parameter);
    size_t at = record.parameter;
    // Has no bound of its own: it stops at the first alternative without a condition, and a
    // program lacking one runs on until an assertion fails.
    for (int alternatives = 0;; ++alternatives) {
      ASSERT_LT(at, area.size()) << "row " << row;
      // The first byte of an alternative is its length and counts itself. One holding a single
      // kRuleResult is 1 + 7 = 8 bytes long, and the next begins right after it.
      const size_t end = at + area[at];
      ASSERT_LE(end, area.size()) << "row " << row;
      size_t pc = at + 1;
      bool conditional = false;
      bool ends = false;
      while (pc < end) {
        const uint8_t op = area[pc];
        ASSERT_LE(op, kRuleSumRelates) << "row " << row << " at " << pc;
        // A result or a style item is what an alternative yields; any other opcode is a condition
        // on reaching it.
        if (op == kRuleResult || op == kRuleStyleItem) ends = true;
        if (op != kRuleResult && op != kRuleStyleItem) conditional = true;
        pc += length(pc);
      }
      // Catches an instruction that runs past the stated length, and also a length of 0, where pc
      // would already stand one past the end. Without it a zero length could keep the walk in
      // place.
      ASSERT_EQ(pc, end) << "row " << row << " alternative " << alternatives;
      ASSERT_TRUE(ends) << "row " << row << " alternative " << alternatives;
      at = end;
      if (!conditional) break;
    }
  }
  // 107 rule rows less the 6 and 3 that repeat a shared start leave 98.
  EXPECT_EQ(starts.size(), 98u);  // rows 87 to 93 and 94 to 97 share their programs
}

struct DefaultText {
  int row;
  // Compared as stored, so the & marks and the ^A placeholder in row 63 are part of the expected
  // text.
  const char16_t* text;
};
// Each rule row's default text: the one it shows, greyed, when nothing fits.
const DefaultText kDefaults[] = {
    {0, u"对象上的点(&P)"},
    {1, u"中点(&M)"},
    {2, u"交点(&I)"},
    {3, u"线段(&S)"},
    {4, u"平行线(&E)"},
    {5, u"垂线(&D)"},
    {6, u"角平分线(&B)"},
    {7, u"以圆心和圆周上的点绘圆(&C)"},
    {8, u"以圆心和半径绘圆(&R)"},
    {9, u"内部(&N)"},
    {10, u"平移(&T)…"},
    {11, u"旋转(&R)…"},
    {12, u"缩放(&D)…"},
    {13, u"反射(&F)"},
    {14, u"标记(&M)"},
    {21, u"轨迹(&U)"},
    {22, u"隐藏对象(&H)"},
    {28, u"动画(&A)"},
    {29, u"追踪(&R)"},
    {30, u"加速(&I)"},
    {31, u"减速(&D)"},
    {32, u"删除(&D)"},
    {34, u"长度(&L)"},
    {35, u"距离(&D)"},
    {36, u"周长(&P)"},
    {37, u"圆周长(&C)"},
    {38, u"角度(&A)"},
    {39, u"面积(&E)"},
    {40, u"弧度角(&G)"},
    {41, u"弧长(&L)"},
    {42, u"斜率(&S)"},
    {43, u"半径(&R)"},
    {44, u"比(&O)"},
    {45, u"计算(&U)…"},
    {46, u"坐标(&T)"},
    {47, u"方程(&Q)"},
    {49, u"选择父对象(&N)"},
    {50, u"选择子对象(&H)"},
    {51, u"隐藏/显示(&H)"},
    {52, u"动画(&A)…"},
    {53, u"移动(&M)…"},
    {55, u"滚动(&S)…"},
    {56, u"声音"},
    {57, u"定义坐标系(&D)"},
    {58, u"标记坐标系(&M)"},
    {61, u"绘制点(&P)…"},
    {62, u"绘制表中数据(&T)…"},
    {63, u"在^A上绘制点(&V)…"},
    {64, u"绘制新函数(&F)…"},
    {69, u"直线(&L)"},
    {70, u"射线(&Y)"},
    {72, u"停止动画(&S)"},
    {73, u"显示标签(&B)"},
    {74, u"标记中心(&N)"},
    {75, u"标记镜面(&M)"},
    {76, u"标记角度(&A)"},
    {77, u"标记比(&O)"},
    {78, u"标记距离(&S)"},
    {79, u"标记向量(&V)"},
    {81, u"属性(&O)…"},
    {83, u"横坐标(&X)"},
    {84, u"纵坐标(&Y)"},
    {85, u"长度/距离(&L)"},
    {86, u"周长(&P)"},
    {87, u"点线(&O)"},
    {88, u"虚线(&D)"},
    {89, u"实线(&S)"},
    {90, u"极细(&H)"},
    {91, u"细线(&N)"},
    {92, u"中等(&M)"},
    {93, u"粗线(&K)"},
    {94, u"最小(&D)"},
    {95, u"稍小(&S)"},
    {96, u"中等(&M)"},
    {97, u"最大(&L)"},
    {98, u"文本样式(&X)…"},
    {100, u"角度(&A)"},
    {102, u"系列(&P)…"},
    {103, u"参数(&P)…"},
    {104, u"其它(&O)…"},
    {105, u"显示运动控制台(&M)"},
    {106, u"新建函数(&N)…"},
    {111, u"剪切(&T)"},
    {112, u"复制(&C)"},
    {114, u"清除(&E)"},
    {115, u"圆上的弧(&A)"},
    {116, u"过三点的弧(&3)"},
    {117, u"定义导函数(&V)"},
    {118, u"迭代(&I)…"},
    {119, u"编辑定义(&E)…"},
    {120, u"坐标距离(&I)"},
    {121, u"斜率(&S)"},
    {123, u"标签(&L)…"},
    {124, u"制表(&T)"},
    {125, u"添加表中数据(&A)…"},
    {126, u"删除表中数据(&E)…"},
    {127, u"点的值(&V)"},
    {130, u"增加数值"},
    {131, u"减少数值"},
    {132, u"提高分辨率"},
    {133, u"降低分辨率"},
    {134, u"增加迭代"},
    {135, u"减少迭代"},
    {136, u"创建自定义变换(&C)…"},
    {138, u"垂线(&D)"},
    {139, u"剪裁图片到多边形"},
    {146, u"定义绘图函数(&D)"},
};

// Without a sketch every rule item reads its default text and is disabled;
// only the motion controller item runs its program as usual.
TEST(StateRulePrograms, WithoutASketchEveryRuleItemShowsItsDefaultDisabled) {
  Conditions().flags[kCondNoSketch] = 1;
  // With the motion bar hidden, the motion controller row shows its default text like the others,
  // so it can stay in the same list.
  Conditions().flags[kCondMotionBarVisible] = 0;
  for (const DefaultText& d : kDefaults) {
    CommandState state;
    const int32_t enabled = EvaluateCommandRow(d.row, 0, state);
    // The evaluation gives an index into the command name list, not the text itself, so it is
    // looked up before comparing.
    EXPECT_EQ(GetListString(kCommandNameList, state.display), std::u16string(d.text)) << "row " << d.row;
    if (d.row == kMotionControllerCommandRow) {
      EXPECT_EQ(enabled, 1);
    } else {
      EXPECT_EQ(enabled, 0) << "row " << d.row;
    }
  }
  Conditions().flags[kCondMotionBarVisible] = 1;
  CommandState bar;
  EXPECT_EQ(EvaluateCommandRow(kMotionControllerCommandRow, 0, bar), 1);
  EXPECT_EQ(bar.display, 204);  // hide the visible bar, even without a document
  EXPECT_EQ(bar.executeIndex, 49);
  EXPECT_EQ(bar.argument, 0);
  // The checks above are EXPECTs, which do not leave the test on failure, so this reset is reached
  // even when one fails.
  Conditions().flags[kCondNoSketch] = 0;
  Conditions().flags[kCondMotionBarVisible] = 0;
}

TEST(StateRulePrograms, RelationsReadEqualAtLeastAndAtMost) {
  struct Case {
    uint8_t relation;
    int32_t value;
    bool holds;
  };
  // In these cases the top two bits choose the relation and the rest is the bound. 2 means equal
  // to 2; 129 = 128 + 1 means at least 1; 195 = 192 + 3 means at most 3, so 3 holds and 4 does
  // not.
  for (const Case c : {Case{2, 2, true}, Case{2, 3, false}, Case{0, 0, true}, Case{129, 1, true}, Case{129, 0, false},
                       Case{130, 7, true}, Case{195, 3, true}, Case{195, 4, false}, Case{192, 0, true}}) {
    // Converted to int because a uint8_t sent to a stream prints as a character.
    EXPECT_EQ(CheckRelation(c.relation, c.value), c.holds) << int{c.relation} << " " << c.value;
  }
}

}  // namespace
}  // namespace vgp
