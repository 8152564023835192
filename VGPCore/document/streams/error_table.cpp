// The error-message table. Rows are searched first to last; codes are unique.

#include "VGPCore/document/streams/error_table.h"

#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Strings are named here by their ids, which are easier to follow through the
// resources; the table keeps their places in list 9.
consteval uint16_t Item(uint16_t id) {
  if (id < kErrorMessageFirstId || id > 4351) throw "not a string of list 9";
  return static_cast<uint16_t>(id - kErrorMessageFirstId);
}

}  // namespace

// clang-format off
const ErrorEntry kErrorTable[kErrorTableRows] = {
    {114, Item(4179), Item(4180), 0, kRefusal},  // Split/merge
    {113, Item(4181), Item(4182), 0, kRefusal},  // Locus
    {100, Item(4144), Item(4145), 0, kRefusal},  // Memory
    {200, Item(4146), Item(4147), 0, kRefusal},  // Custom tool
    {201, Item(4146), Item(4148), 0, kRefusal},  // Custom tool
    {204, Item(4146), Item(4149), 0, kRefusal},  // Custom tool
    {102, Item(4152), Item(4155), 0, kRefusal},  // Motion
    {103, Item(4152), Item(4153), 0, kRefusal},  // Motion
    {104, Item(4152), Item(4154), 0, kRefusal},  // Motion
    {107, Item(4152), Item(4156), 0, kRefusal},  // Motion
    {108, Item(4152), Item(4157), 0, kRefusal},  // Motion
    {109, Item(4152), Item(4158), 0, kRefusal},  // Motion
    {110, Item(4152), Item(4159), 0, kRefusal},  // Motion
    {111, Item(4152), Item(4160), 0, kRefusal},  // Motion
    {106, Item(4161), Item(4162), 0, kRefusal},  // Reflection
    {115, Item(4183), Item(4184), 0, kRefusal},  // Cannot rotate
    {116, Item(4185), Item(4186), 0, kRefusal},  // Cannot dilate
    {117, Item(4185), Item(4187), 0, kRefusal},  // Cannot dilate
    {118, Item(4188), Item(4189), 0, kRefusal},  // Undefined angle
    {119, Item(4190), Item(4191), 0, kRefusal},  // Undefined ratio
    {120, Item(4192), Item(4193), 3, kRefusal},  // Missing centre
    {121, Item(4194), Item(4195), 0, kRefusal},  // Undefined distance
    {122, Item(4196), Item(4197), 0, kRefusal},  // Undefined vector
    {123, Item(4198), Item(4199), 0, kRefusal},  // Missing mirror
    {124, Item(4200), Item(4201), 0, kRefusal},  // Only the centre
    {125, Item(4202), Item(4203), 0, kRefusal},  // Only the mirror
    {205, Item(4173), Item(4174), 0, kNotice},  // Duplicate name
    {126, Item(4166), Item(4168), 0, kRefusal},  // Merged text
    {127, Item(4217), Item(4167), 0, kNotice},  // Invalid link
    {128, Item(4171), Item(4172), 0, kNotice},  // Unit warning
    {129, Item(4163), Item(4164), 0, kRefusal},  // New coordinate system
    {130, Item(4163), Item(4165), 0, kRefusal},  // New coordinate system
    {131, Item(4169), Item(4170), 0, kRefusal},  // Text tool
    {400, Item(4217), Item(4221), 0, kRefusal},  // Invalid link
    {410, Item(4217), Item(4218), 0, kRefusal},  // Invalid link
    {411, Item(4219), Item(4220), 0, kRefusal},  // Pages deleted
    {403, Item(4205), Item(4206), 0, kRefusal},  // Link failed
    {404, Item(4208), Item(4209), 0, kRefusal},  // Download problem
    {405, Item(4208), Item(4210), 0, kRefusal},  // Download problem
    {406, Item(4208), Item(4211), 0, kRefusal},  // Download problem
    {407, Item(4208), Item(4212), 0, kRefusal},  // Download problem
    {408, Item(4208), Item(4213), 0, kRefusal},  // Download problem
    {409, Item(4208), Item(4214), 0, kRefusal},  // Download problem
    {413, Item(4208), Item(4215), 0, kRefusal},  // Download problem
    {414, Item(4208), Item(4216), 0, kRefusal},  // Download problem
    {24, Item(4208), Item(4229), 0, kRefusal},  // Download problem
    {33, Item(4228), Item(4230), 0, kRefusal},  // File problem
    {37, Item(4228), Item(4232), 0, kRefusal},  // File problem
    {38, Item(4228), Item(4233), 0, kRefusal},  // File problem
    {39, Item(4228), Item(4234), 0, kRefusal},  // File problem
    {44, Item(4228), Item(4235), 0, kRefusal},  // File problem
    {1, Item(4236), Item(4237), 0, kNotice},  // Imported document
    {12, Item(4231), Item(4238), 0, kNotice},  // File note
    {32, Item(4228), Item(4239), 0, kRefusal},  // File problem
    {41, Item(4228), Item(4240), 0, kRefusal},  // File problem
    {42, Item(4228), Item(4241), 0, kRefusal},  // File problem
    {22, Item(4228), Item(4255), 0, kRefusal},  // File problem
    {27, Item(4228), Item(4274), 0, kRefusal},  // File problem: no room on the disk
    {45, Item(4228), Item(4275), 0, kRefusal},  // File problem: the folder is missing
    {46, Item(4228), Item(4276), 0, kRefusal},  // File problem: a symbolic-link loop
    {47, Item(4228), Item(4229), 0, kRefusal},  // File problem: a local file not found
    {48, Item(4228), Item(4281), 0, kRefusal},  // File problem: a file too large to open
    {49, Item(4228), Item(4282), 0, kRefusal},  // File problem: a local file that is no collection
    {13, Item(4231), Item(4242), 0, kNotice},  // File note
    {5, Item(4231), Item(4243), 0, kNotice},  // File note
    {16, Item(4300), Item(4244), 0, kNotice},  // Weblet
    {17, Item(4300), Item(4245), 56, kNotice},  // Weblet
    {18, Item(4300), Item(4246), 55, kNotice},  // Weblet
    {19, Item(4300), Item(4248), 55, kNotice},  // Weblet
    {14, Item(4231), Item(4249), 0, kNotice},  // File note
    {6, Item(4231), Item(4250), 0, kNotice},  // File note
    {7, Item(4231), Item(4251), 0, kNotice},  // File note
    {10, Item(4231), Item(4252), 61, kNotice},  // File note
    {11, Item(4231), Item(4253), 0, kNotice},  // File note
    {8, Item(4231), Item(4254), 0, kNotice},  // File note
    {134, Item(4256), Item(4257), 0, kNotice},  // Derivative
    {135, Item(4256), Item(4258), 0, kNotice},  // Derivative
    {136, Item(4256), Item(4259), 0, kNotice},  // Derivative
    {137, Item(4256), Item(4260), 0, kRefusal},  // Derivative
    {138, Item(4150), Item(4261), 0, kRefusal},  // Error
    {139, Item(4262), Item(4263), 0, kNotice},  // Takes effect after restart
    {141, Item(4284), Item(4285), 0, kRefusal},  // Fixed unit length
    {412, Item(4205), Item(4207), 0, kRefusal},  // Link failed
    {142, Item(4264), Item(4265), 0, kNotice},  // Trigonometric functions
    {143, Item(4264), Item(4266), 0, kNotice},  // Trigonometric functions
    {144, Item(4264), Item(4267), 0, kNotice},  // Trigonometric functions
    {4, Item(4231), Item(4286), 0, kNotice},  // File note
    {3, Item(4231), Item(4287), 0, kNotice},  // File note
    {15, Item(4231), Item(4288), 0, kNotice},  // File note
    {145, Item(4289), Item(4290), 0, kRefusal},  // Invalid target image
    {146, Item(4289), Item(4291), 0, kRefusal},  // Invalid target image
    {147, Item(4289), Item(4292), 0, kRefusal},  // Invalid target image
    {148, Item(4293), Item(4294), 0, kNotice},  // Conflict with the pre-image
    {149, Item(4295), Item(4296), 0, kRefusal},  // Sequence button
    {150, Item(4295), Item(4297), 0, kRefusal},  // Sequence button
    {416, Item(4298), Item(4299), 0, kRefusal},  // Help not found
    {453, Item(4301), Item(4302), 0, kRefusal},  // Printing problem
    {454, Item(4301), Item(4303), 0, kRefusal},  // Printing problem
    {202, Item(4304), Item(4307), 0, kRefusal},  // Step prompt
    {151, Item(4308), Item(4309), 0, kNotice},  // Custom tool
    {439, Item(4311), Item(4312), 0, kRefusal},  // Data function
    {440, Item(4311), Item(4313), 0, kRefusal},  // Data function
    {441, Item(4314), Item(4315), 0, kRefusal},  // Plot table data
    {152, Item(4316), Item(4317), 0, kRefusal},  // Plot points with given values
    {153, Item(4316), Item(4318), 0, kRefusal},  // Plot points with given values
    {154, Item(4316), Item(4319), 0, kRefusal},  // Plot points with given values
    {155, Item(4350), Item(4351), 0, kRefusal},  // Missing functions
    {434, Item(4320), Item(4321), 0, kRefusal},  // Sound problem
    {435, Item(4320), Item(4322), 0, kRefusal},  // Sound problem
    {436, Item(4320), Item(4323), 0, kRefusal},  // Sound problem
    {437, Item(4320), Item(4324), 0, kRefusal},  // Sound problem
    {438, Item(4320), Item(4325), 0, kNotice},  // Sound problem
    {442, Item(4330), Item(4332), 0, kRefusal},  // Custom transformation
    {443, Item(4330), Item(4333), 0, kRefusal},  // Custom transformation
    {444, Item(4330), Item(4334), 0, kRefusal},  // Custom transformation
    {445, Item(4330), Item(4335), 0, kRefusal},  // Custom transformation
    {446, Item(4330), Item(4336), 0, kRefusal},  // Custom transformation
    {447, Item(4330), Item(4337), 0, kRefusal},  // Custom transformation
    {448, Item(4330), Item(4338), 0, kRefusal},  // Custom transformation
    {449, Item(4330), Item(4339), 0, kRefusal},  // Custom transformation
    {450, Item(4330), Item(4340), 0, kNotice},  // Custom transformation
    {452, Item(4341), Item(4342), 0, kRefusal},  // Picture problem
    {451, Item(4343), Item(4344), 0, kNotice},  // Accelerated graphics problem
    {455, Item(4345), Item(4346), 0, kNotice},  // Document access
    {207, Item(4345), Item(4310), 0, kNotice},  // Document access
    {156, Item(4345), Item(4247), 0, kNotice},  // Document access
    {456, Item(4345), Item(4347), 0, kNotice},  // Document access
    {457, Item(4277), Item(4278), 0, kRefusal},  // Clipboard problem
    {458, Item(4341), Item(4279), 0, kRefusal},  // Picture problem: a picture that cannot be read
};
// clang-format on

const ErrorEntry* FindErrorEntry(int32_t code) {
  for (const ErrorEntry& row : kErrorTable) {
    if (static_cast<int64_t>(row.code) == code) return &row;
  }
  return nullptr;
}

std::optional<ErrorEntry> ErrorMessageOf(int32_t code) {
  if (code == kResultOk || code == kResultCancelled) return std::nullopt;
  if (const ErrorEntry* row = FindErrorEntry(code)) return *row;
  return ErrorEntry{static_cast<uint32_t>(code), kGenericErrorTitle, kGenericErrorText, 0, kRefusal};
}

}  // namespace vgp
