// Feeds arbitrary bytes and UTF-16 text to the code-page conversions of every
// row of the encoding table (and numbers outside it). What must hold: the
// length asked for without a buffer is the length written into a buffer of
// exactly that size, a buffer one short gets nothing, both forms of a
// conversion agree, the flags are 0 or 1, nothing is written past a buffer,
// and clean UTF-8 and 1252 text comes back byte for byte.
//
// Input: an encoding byte, then the bytes to decode; the same bytes read as
// UTF-16 (little-endian) are the text to encode.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/services/code_page_table.h"

using namespace vgp;
using vgp::fuzz::Require;

namespace {

void Decode(int encoding, const uint8_t* bytes, size_t count) {
  int lossy = 7;
  const size_t need = DecodeText(encoding, bytes, count, nullptr, 0, &lossy);
  Require(lossy == 0 || lossy == 1);
  const std::u16string text = DecodeText(encoding, bytes, count, &lossy);
  Require(lossy == 0 || lossy == 1);
  Require(text.size() == need);
  if (need == 0) return;

  // Exactly sized heap buffers, so that a write past them is caught.
  auto exact = std::make_unique<char16_t[]>(need);
  int lossyAgain = 0;
  Require(DecodeText(encoding, bytes, count, exact.get(), need, &lossyAgain) == need);
  Require(std::memcmp(exact.get(), text.data(), need * sizeof(char16_t)) == 0);
  Require(lossyAgain == lossy);
  auto shorter = std::make_unique<char16_t[]>(need);
  Require(DecodeText(encoding, bytes, count, shorter.get(), need - 1, nullptr) == 0);

  // Clean text of the two code pages this system converts by itself reads back.
  // UTF-8 takes no flags, so its invalid bytes show only as replacement
  // characters, never in the lossy flag.
  const uint32_t codePage = CodePageOfEncoding(encoding);
  const bool clean = codePage == 1252 ? lossy == 0 : text.find(u'\uFFFD') == std::u16string::npos;
  if ((codePage == 65001 || codePage == 1252) && clean && std::memchr(bytes, 0, count) == nullptr) {
    int usedDefault = 0;
    const std::string back = EncodeText(encoding, text.data(), text.size(), &usedDefault);
    Require(usedDefault == 0);
    Require(back.size() == count && std::memcmp(back.data(), bytes, count) == 0);
  }
}

void Encode(int encoding, const char16_t* text, size_t count) {
  int usedDefault = 7;
  const size_t need = EncodeText(encoding, text, count, nullptr, 0, &usedDefault);
  Require(usedDefault == 0 || usedDefault == 1);
  const std::string bytes = EncodeText(encoding, text, count, &usedDefault);
  Require(usedDefault == 0 || usedDefault == 1);
  Require(bytes.size() == need);
  if (need == 0) return;
  auto exact = std::make_unique<uint8_t[]>(need);
  Require(EncodeText(encoding, text, count, exact.get(), need, nullptr) == need);
  Require(std::memcmp(exact.get(), bytes.data(), need) == 0);
  auto shorter = std::make_unique<uint8_t[]>(need);
  Require(EncodeText(encoding, text, count, shorter.get(), need - 1, nullptr) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Rows 0 to 134, a few numbers past the table, and negative ones.
  const int encoding = data[0] < 140 ? data[0] : 139 - data[0];
  const uint8_t* bytes = data + 1;
  const size_t count = size - 1;
  Decode(encoding, bytes, count);

  std::u16string text(count / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  Encode(encoding, text.data(), text.size());
  return 0;
}
