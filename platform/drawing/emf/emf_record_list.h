#pragma once
// An enhanced metafile built in memory, record by record, with the record
// makers of libuemf: the header first, then whatever the picture's writer
// appends, and the closing record with the header's totals set last. The
// metafile is only ever bytes here; whoever asked for it writes them.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vgp {

struct EmfHeaderFields {
  int32_t widthPixels = 0;  // the picture's size on its reference device
  int32_t heightPixels = 0;
  int32_t frameWidth = 0;  // the frame in 0.01 mm
  int32_t frameHeight = 0;
  double dotsPerInch = 96;          // the reference device's resolution
  std::u16string_view description;  // the program's name
};

class EmfRecordList {
 public:
  explicit EmfRecordList(const EmfHeaderFields& header);
  EmfRecordList(const EmfRecordList&) = delete;
  EmfRecordList& operator=(const EmfRecordList&) = delete;

  // Takes a record made by one of libuemf's U_EMR*_set makers (and frees
  // it); a null record, as the makers answer when memory is short, marks the
  // metafile failed.
  void Append(char* record);
  // The comment record around data (the bytes are copied).
  void AppendComment(std::span<const uint8_t> data);
  // The number of object handles the records use, counted into the header
  // (handle 0 is the metafile's own).
  void UseHandles(uint32_t count);

  bool Failed() const { return failed_; }
  // Appends the closing record, sets the header's size, record and handle
  // counts and hands the bytes over; empty when a record could not be made.
  std::vector<uint8_t> Finish();

 private:
  std::vector<uint8_t> bytes_;
  size_t records_ = 0;
  uint32_t handles_ = 1;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace vgp
