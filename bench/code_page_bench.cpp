// Decoding and encoding stored text is on the path of every document read.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/services/code_page_table.h"

namespace {

void BM_DecodeGbk(benchmark::State& state) {
  std::string bytes;
  // Each repeat adds six bytes, so arguments 16 and 4096 decode 96 and 24,576 bytes; the letter O
  // ends the last escape because it is no hex digit.
  for (int i = 0; i < state.range(0); ++i) bytes += "\xD4\xB2\xD0\xC4O ";
  for (auto _ : state) {
    std::u16string text = vgp::DecodeText(87, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr);
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeGbk)->Arg(16)->Arg(4096);

void BM_EncodeUtf8(benchmark::State& state) {
  std::u16string text;
  for (int i = 0; i < state.range(0); ++i) text += u"圆心O ";
  for (auto _ : state) {
    std::string bytes = vgp::EncodeText(vgp::kUtf8TextEncoding, text.data(), text.size(), nullptr);
    benchmark::DoNotOptimize(bytes);
  }
  // Items are UTF-16 units of the input, four per repeat (64 at argument 16), so this rate is not
  // comparable with the decoder's bytes per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EncodeUtf8)->Arg(16)->Arg(4096);

}  // namespace
