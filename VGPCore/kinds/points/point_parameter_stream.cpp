// Storing a point-on-path parameter block under its path's class, and the block's code tables.

#include "VGPCore/kinds/points/point_parameter_stream.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/polygons/polygon_path.h"

namespace vgp {

namespace {

// The path of a stored block cannot be told: the block cannot be read.
constexpr int32_t kUnknownPathGenus = kResultNotSaveable;
// A parameter block starts with this many header bytes, so a byte record shorter than this is
// refused before its header is loaded.
constexpr int64_t kBlockHeaderBytes = 4;

// With at least a whole polygon block available, the bytes go through the load and store pair
// rather than a plain copy, so the edge index is not treated as part of a double. A shorter count
// falls back to copying whole doubles.
size_t CopyPolygonBlock(uint8_t* destination, const uint8_t* source, size_t count) {
  if (count < kPolygonBlockBytes) return CopyWholeDoubles(destination, source, count);
  PolygonPath_StoreBlock(PolygonPath_LoadBlock(source), destination);
  return kPolygonBlockBytes;
}

// The genus of the path whose block side A holds; -1 when it cannot be had,
// with the reason in *result.
int32_t PathGenusOfSource(const TransferSide& a, int32_t* result) {
  // In object form the side's address is a ParameterBlockObject, not a byte record, and its genus
  // is already a row number that needs no code lookup.
  if (a.form == kFormObject) {
    const auto* object = reinterpret_cast<const ParameterBlockObject*>(RecordTransfer_SideAddress(a, nullptr));
    if (!object) {
      *result = kResultInternal;
      return -1;
    }
    return object->pathGenus;
  }
  if (!a.data || a.length < kBlockHeaderBytes) {
    *result = kResultDamaged;
    return -1;
  }
  // Outside files the upper half of the little-endian header is the genus row itself: bytes 0F 00
  // 2F 00 load as 0x002F000F and give 47.
  if (a.form != kFormFile) return static_cast<int32_t>(LoadLe32(a.data) >> 16);
  // The oldest records pack their header into bytes.
  const uint32_t code = a.format.recordVersion == 1 ? a.data[2] : LoadLe32(a.data) >> 16;
  // The limit is tested before the table lookup, so an oversized code becomes kNoGenus and fails
  // in the same way as a code without a genus.
  const GenusRow row = code < kGenusCodeLimit ? GenusFromCode(GenusCode{static_cast<int32_t>(code)}) : kNoGenus;
  if (!IsValidGenusRow(row)) {
    *result = kUnknownPathGenus;
    return -1;
  }
  return RawValue(row);
}

// A row that has no code is written as kNoFileCode; the conversion itself reports no error.
uint16_t ConstructionToFile(uint16_t row) {
  const auto code = ConstraintCodeOf(ConstraintRow{row});
  return code ? static_cast<uint16_t>(RawValue(*code)) : kNoFileCode;
}
uint16_t ConstructionFromFile(uint16_t code) {
  return static_cast<uint16_t>(RawValue(ConstraintRowFromCode(ConstraintCode{code})));
}
uint16_t GenusToFile(uint16_t row) {
  const auto code = GenusCodeOf(GenusRow{row});
  return code ? static_cast<uint16_t>(RawValue(*code)) : kNoFileCode;
}
uint16_t GenusFromFile(uint16_t code) { return static_cast<uint16_t>(RawValue(GenusFromCode(GenusCode{code}))); }

}  // namespace

void InstallParameterBlockCodeTables() {
  // All four converters have the same signature, so the compiler would not notice two of them
  // swapped: construction out and in, then genus out and in.
  InstallExternalCodeTables({&ConstructionToFile, &ConstructionFromFile, &GenusToFile, &GenusFromFile});
}

void RemoveParameterBlockCodeTables() { InstallExternalCodeTables({}); }

int32_t PathParameter_TransferDoubles(RecordTransfer& transfer) { return TransferPathParameter(transfer); }

int32_t PathParameter_TransferPolygon(RecordTransfer& transfer) {
  return TransferParameterBlock(transfer, static_cast<int64_t>(kPolygonBlockBytes), true, CopyPolygonBlock);
}

int32_t PointOnPath_StreamParameter(RecordTransfer& transfer) {
  int32_t result = kResultOk;
  const int32_t genus = PathGenusOfSource(transfer.a, &result);
  if (genus < 0) return result;
  const PathMethods* methods = PathMethodsOfClass(PathClassOfGenus(genus));
  // A genus can be valid and still not belong to a path; without this test the call below would go
  // through a null pointer.
  if (!methods || !methods->transferParameter) return kUnknownPathGenus;
  return methods->transferParameter(transfer);
}

bool PointOnPath_BlockObject(const GObj* point, ParameterBlockObject& out) {
  const auto* path = static_cast<const GObj*>(PointerList_At(point->parents, 0));
  const PathMethods* methods = PathMethodsOf(path);
  ParameterBlock block;
  // Both checks come before the first write to out, so a false result leaves it unchanged.
  if (!methods || !ReadParameterBlock(point, block)) return false;
  out.construction = static_cast<uint16_t>(point->constraint);
  out.pathGenus = static_cast<uint16_t>(path->genus);
  // Only the words that the path's class uses are copied, not the whole fixed-size block.
  out.words.assign(block.words, block.words + methods->parameterWords);
  return true;
}

}  // namespace vgp
