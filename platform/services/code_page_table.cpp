// The code-page table and the conversion of stored bytes to UTF-16 and back.

#include "platform/services/code_page_table.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace vgp {

// Converts text between stored bytes and UTF-16 for an encoding number. CodePageOfEncoding turns
// the number into a code page, and DecodeBytes or EncodeChars then uses the UTF-8 or 1252 code
// here, or iconv for the code pages named in kIconvNames. The public functions around them add the
// size query with a null buffer, the capacity check and the report of lost characters. Two things
// outlive a call: the default encoding, shared by all threads, and each thread's own cache of open
// converters.
static_assert(std::endian::native == std::endian::little, "UTF-16 is exchanged with iconv as UTF-16LE");

namespace {

// The iconv names of the code pages that this machine converts with iconv.
// UTF-8 and 1252 are converted here directly, to keep the replacement rules of
// the stored formats exactly.
struct IconvName {
  uint32_t codePage;
  const char* name;
};

// A code page that is neither here nor 65001 or 1252 cannot be converted, even if it has a row in
// kCodePageTable: 10001 is such a one. A name here is not enough either, as iconv on the machine
// may not know it.
constexpr IconvName kIconvNames[] = {
    {437, "IBM437"},         {737, "CP737"},
    {775, "IBM775"},         {850, "IBM850"},
    {851, "IBM851"},         {852, "IBM852"},
    {855, "IBM855"},         {857, "IBM857"},
    {860, "IBM860"},         {861, "IBM861"},
    {862, "IBM862"},         {863, "IBM863"},
    {864, "IBM864"},         {865, "IBM865"},
    {866, "IBM866"},         {869, "IBM869"},
    {874, "WINDOWS-874"},    {932, "WINDOWS-31J"},
    {936, "CP936"},          {949, "CP949"},
    {950, "CP950"},          {1250, "CP1250"},
    {1251, "CP1251"},        {1253, "CP1253"},
    {1254, "CP1254"},        {1255, "CP1255"},
    {1256, "CP1256"},        {1257, "CP1257"},
    {1258, "CP1258"},        {1361, "JOHAB"},
    {10000, "MACINTOSH"},    {10007, "MAC-CYRILLIC"},
    {10017, "MACUKRAINIAN"}, {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},       {20866, "KOI8-R"},
    {21866, "KOI8-U"},       {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},   {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},   {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},   {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},   {28599, "ISO-8859-9"},
    {28600, "ISO-8859-10"},  {28603, "ISO-8859-13"},
    {28604, "ISO-8859-14"},  {28605, "ISO-8859-15"},
    {50220, "ISO-2022-JP"},  {50225, "ISO-2022-KR"},
    {50227, "ISO-2022-CN"},  {54936, "GB18030"},
};

constexpr uint32_t kUtf8 = 65001;
constexpr uint32_t kWestern = 1252;

// Code page 1252 at 0x80..0x9F; the five unassigned bytes stand for the C1
// controls of the same value, as the stored documents expect.
constexpr char16_t kWestern80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The names are string literals, so the pointer stays valid for as long as CachedIconv keeps it.
const char* IconvNameOf(uint32_t codePage) {
  for (const auto& n : kIconvNames)
    if (n.codePage == codePage) return n.name;
  return nullptr;
}

// Atomic, because one thread may set it while others decode.
std::atomic<int> gDefaultEncoding{kFallbackTextEncoding};

// --- bytes to UTF-16 -----------------------------------------------------------

// Answers false (strict only) at the first invalid sequence.
bool DecodeUtf8(const uint8_t* b, size_t n, bool strict, std::u16string& out) {
  size_t i = 0;
  while (i < n) {
    uint8_t c = b[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int more = 0;
    uint32_t cp = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms of characters below
    // 0x80; lead bytes above F4 would go past 0x10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      cp = c & 0x0F;
      // The limits on the second byte refuse overlong forms after E0 and F0, and values above
      // 0x10FFFF after F4.
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      cp = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    if (more == 0) {  // not a lead byte
      if (strict) return false;
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The lead byte and its valid continuation bytes, when cut short, become
    // one replacement character.
    size_t k = 1;
    bool ok = true;
    for (int m = 0; m < more; ++m) {
      if (i + k >= n) {
        ok = false;
        break;
      }
      uint8_t t = b[i + k];
      uint8_t tlo = m == 0 ? lo : 0x80, thi = m == 0 ? hi : 0xBF;
      // The byte that does not fit is not counted in k, so decoding resumes with it: E2 82 41
      // gives one U+FFFD and then "A".
      if (t < tlo || t > thi) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (t & 0x3F);
      ++k;
    }
    if (!ok) {
      if (strict) return false;
      out.push_back(0xFFFD);
      i += k;
      continue;
    }
    i += k;
    if (cp >= 0x10000) {
      // Characters past 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits
      // give D83D and whose low ten bits give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return true;
}

// Every byte gives exactly one character, so this direction has no failure and no replacement.
// Outside 0x80 to 0x9F the character has the byte's own value.
void DecodeWestern(const uint8_t* b, size_t n, std::u16string& out) {
  for (size_t i = 0; i < n; ++i) out.push_back(b[i] >= 0x80 && b[i] < 0xA0 ? kWestern80[b[i] - 0x80] : b[i]);
}

// Owns one iconv converter and closes it when destroyed. It cannot be copied, since two owners
// would close the same converter twice.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (ok()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  // iconv_open reports failure as -1, not as null.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Opening a converter costs far more than converting a short text, and a
// document holds thousands of them, so each thread keeps the converters it
// has opened until it ends. A failed open is kept too and answers again.
// Answers null when the pair cannot be converted.
iconv_t CachedIconv(const char* to, const char* from) {
  struct Entry {
    // The pointers are kept, not the text, so both names must live as long as the thread's cache.
    const char* to;
    const char* from;
    std::unique_ptr<IconvHandle> handle;
  };
  // One cache for each thread, because a converter carries shift state between calls and must not
  // be used by two threads at once. No lock is needed this way.
  thread_local std::vector<Entry> cache;
  for (Entry& entry : cache) {
    if (std::strcmp(entry.to, to) == 0 && std::strcmp(entry.from, from) == 0) {
      if (!entry.handle->ok()) return nullptr;
      // Back to the initial shift state a previous text may have left.
      iconv(entry.handle->get(), nullptr, nullptr, nullptr, nullptr);
      return entry.handle->get();
    }
  }
  // The handle sits behind a unique_ptr so that entries can move when the vector grows, although
  // the handle itself cannot.
  cache.push_back(Entry{to, from, std::make_unique<IconvHandle>(to, from)});
  return cache.back().handle->ok() ? cache.back().handle->get() : nullptr;
}

// Runs iconv over the whole input. At an invalid unit the callback decides:
// it answers how many input bytes to skip (and appends a replacement), or 0 to
// give up. Answers false when the conversion gave up.
template <typename Replace>
bool RunIconv(iconv_t cd, const char* in, size_t inLeft, std::string& out, Replace replace) {
  char buffer[1024];
  char* src = const_cast<char*>(in);
  while (true) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    // Nothing may be left here, for empty input or after a bad last unit was skipped. The call
    // then gets null input and only returns the converter to its initial state.
    size_t r = iconv(cd, inLeft ? &src : nullptr, inLeft ? &inLeft : nullptr, &dst, &room);
    // Kept even when iconv stopped with an error: src has already moved past the input that
    // produced these bytes.
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1)) {
      if (inLeft == 0) {
        // Flush the shift state of stateful encodings.
        dst = buffer;
        room = sizeof buffer;
        iconv(cd, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return true;
      }
      continue;
    }
    // The buffer was merely full. iconv has advanced src and inLeft, so the next turn goes on from
    // there with an empty buffer.
    if (errno == E2BIG) continue;
    // What remains is an invalid unit or one cut off at the end of the input; both go to the
    // callback.
    size_t skip = replace(out, src, inLeft);
    if (skip == 0) return false;
    // inLeft is unsigned, so a skip larger than what is left would wrap it round to a huge count.
    skip = std::min(skip, inLeft);
    src += skip;
    inLeft -= skip;
  }
}

bool DecodeWithIconv(const char* name, const uint8_t* b, size_t n, bool strict, std::u16string& out) {
  iconv_t cd = CachedIconv("UTF-16LE", name);
  if (cd == nullptr) return false;
  std::string raw;
  // Decoding through iconv replaces with a question mark, whereas DecodeUtf8 uses U+FFFD.
  char16_t unicodeDefault = u'?';
  bool ok = RunIconv(cd, reinterpret_cast<const char*>(b), n, raw, [&](std::string& o, const char*, size_t) -> size_t {
    // Skipping 0 bytes makes RunIconv give up, which is how a strict decode fails.
    if (strict) return 0;
    o.append(reinterpret_cast<const char*>(&unicodeDefault), 2);
    // Just one byte is skipped, so the byte after a bad lead byte gets its own chance to be
    // decoded.
    return 1;
  });
  if (!ok) return false;
  size_t start = out.size();
  out.resize(start + raw.size() / 2);
  // raw holds UTF-16LE bytes, two to a unit. They are copied because a byte string need not be
  // aligned for char16_t.
  std::memcpy(out.data() + start, raw.data(), raw.size() / 2 * 2);
  return true;
}

// Answers false when the bytes are invalid and strict was asked, or when the
// code page cannot be converted here at all.
bool DecodeBytes(uint32_t codePage, const uint8_t* b, size_t n, bool strict, std::u16string& out) {
  // MultiByteToWideChecked calls again with the same string after a strict failure, and DecodeUtf8
  // may have left half a text in it.
  out.clear();
  if (codePage == kUtf8) return DecodeUtf8(b, n, strict, out);
  if (codePage == kWestern) {
    DecodeWestern(b, n, out);
    return true;
  }
  const char* name = IconvNameOf(codePage);
  if (name == nullptr) return false;
  return DecodeWithIconv(name, b, n, strict, out);
}

// --- UTF-16 to bytes -------------------------------------------------------------

void EncodeUtf8(const char16_t* t, size_t n, std::string& out) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = t[i];
    // A high surrogate joins a low one that follows it: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. The extra step of i passes over the second half.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // Written as the bytes EF BF BD. This function has no way to report the replacement, so
      // usedDefault stays false for UTF-8.
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

void EncodeWestern(const char16_t* t, size_t n, std::string& out, bool& usedDefault) {
  for (size_t i = 0; i < n; ++i) {
    char16_t c = t[i];
    // These characters have the same value as their byte. The gap from 0x80 to 0x9F goes through
    // the table below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // The place in the table gives the byte: U+20AC at 0 becomes 0x80, and U+0178 at 31 becomes
    // 0x9F. A control that is not in the table, such as U+0080, ends as a question mark.
    const char16_t* hit = std::find(std::begin(kWestern80), std::end(kWestern80), c);
    if (hit != std::end(kWestern80)) {
      out.push_back(static_cast<char>(0x80 + (hit - std::begin(kWestern80))));
      continue;
    }
    // A surrogate pair is one character, so it gets one question mark, not two.
    if ((c & 0xFC00) == 0xD800 && i + 1 < n && (t[i + 1] & 0xFC00) == 0xDC00) ++i;
    out.push_back('?');
    usedDefault = true;
  }
}

bool EncodeWithIconv(const char* name, const char16_t* t, size_t n, std::string& out, bool& usedDefault) {
  iconv_t cd = CachedIconv(name, "UTF-16LE");
  if (cd == nullptr) return false;
  // iconv counts bytes, hence twice the number of UTF-16 units.
  return RunIconv(cd, reinterpret_cast<const char*>(t), n * 2, out,
                  [&](std::string& o, const char* at, size_t left) -> size_t {
                    o.push_back('?');
                    usedDefault = true;
                    char16_t first;
                    // Two bytes are there to read: the input length is even, and the skips below
                    // are 2 or 4.
                    std::memcpy(&first, at, 2);
                    if ((first & 0xFC00) == 0xD800 && left >= 4) {
                      char16_t second;
                      std::memcpy(&second, at + 2, 2);
                      // Skipping both halves of a pair gives one question mark for the character;
                      // a lone surrogate skips 2 bytes.
                      if ((second & 0xFC00) == 0xDC00) return 4;
                    }
                    return 2;
                  });
}

bool EncodeChars(uint32_t codePage, const char16_t* t, size_t n, std::string& out, bool& usedDefault) {
  out.clear();
  usedDefault = false;
  if (codePage == kUtf8) {
    EncodeUtf8(t, n, out);
    return true;
  }
  if (codePage == kWestern) {
    EncodeWestern(t, n, out, usedDefault);
    return true;
  }
  const char* name = IconvNameOf(codePage);
  if (name == nullptr) return false;
  return EncodeWithIconv(name, t, n, out, usedDefault);
}

}  // namespace

CodePageRow CodePageTableRow(int encoding) {
  // A number outside the table looks the same as an empty row, so callers have one case to handle.
  if (encoding < 0 || encoding >= kCodePageRowCount) return {0, 0};
  return kCodePageTable[encoding];
}

int CodePageRowOf(uint32_t codePage) {
  // Empty rows hold 0, so a search for 0 would find one of them. For a code page listed twice the
  // lowest row is answered: 10010 gives 21, not 48.
  if (codePage == 0) return -1;
  for (int n = 0; n < kCodePageRowCount; ++n)
    if (kCodePageTable[n].codePage == codePage) return n;
  return -1;
}

// Tries the encoding's own row, then the default encoding's row, then the fallback row. Encoding 0
// has an empty row, for example, and so takes the code page of the document default.
uint32_t CodePageOfEncoding(int encoding) {
  uint32_t cp = CodePageTableRow(encoding).codePage;
  if (cp != 0) return cp;
  cp = CodePageTableRow(GetDocumentDefaultEncoding()).codePage;
  return cp != 0 ? cp : kCodePageTable[kFallbackTextEncoding].codePage;
}

// The number is stored unchecked; CodePageOfEncoding copes with one that has no code page.
void SetDocumentDefaultEncoding(int encoding) { gDefaultEncoding.store(encoding); }

int GetDocumentDefaultEncoding() { return gDefaultEncoding.load(); }

int EncodingOfSystemCodePage(uint32_t codePage) {
  int row = CodePageRowOf(codePage);
  return row >= 0 ? row : kFallbackTextEncoding;
}

// Decides how much loss is reported. For a code page that answers false, MultiByteToWideChecked
// leaves out the strict pass and EncodeText does not set usedDefault. The range at the end takes
// in both 57002 and 57011.
bool CodePageAcceptsFlags(uint32_t codePage) {
  switch (codePage) {
    case 42:
    case 50220:
    case 50221:
    case 50222:
    case 50225:
    case 50227:
    case 50229:
    case 52936:
    case 54936:
    case 65000:
    case 65001:
      return false;
    default:
      return !(codePage >= 57002 && codePage <= 57011);
  }
}

bool IsCodePageConvertible(uint32_t codePage) {
  if (codePage == kUtf8 || codePage == kWestern) return true;
  const char* name = IconvNameOf(codePage);
  if (name == nullptr) return false;
  // Opens the converter to find out, and the cache keeps it for later decoding. The direction from
  // UTF-16 to bytes is not tried.
  return CachedIconv("UTF-16LE", name) != nullptr;
}

// Answers null for a code page without a name here. A name does not prove that iconv can open it;
// IsCodePageConvertible tests that.
const char* CodePageCharsetName(uint32_t codePage) {
  if (codePage == kUtf8) return "UTF-8";
  if (codePage == kWestern) return "CP1252";
  return IconvNameOf(codePage);
}

bool IsCodePageAvailable(int encoding) {
  // Reads the row directly, without the fallback of CodePageOfEncoding, so an encoding with an
  // empty row counts as unavailable.
  uint32_t cp = CodePageTableRow(encoding).codePage;
  return cp != 0 && IsCodePageConvertible(cp);
}

namespace detail {

// Brings the zeros of the decoded text into line with those of the bytes, without changing the
// length. If no byte is zero, zero characters become question marks. If the last byte is zero but
// the last character is not, that character is overwritten with zero so the text keeps its
// terminator. Either change sets lossy.
void TidyDecodedText(const uint8_t* bytes, size_t count, char16_t* text, size_t length, int* lossy) {
  if (length == 0) return;
  bool hasZeroByte = std::find(bytes, bytes + count, 0) != bytes + count;
  if (!hasZeroByte) {
    bool replaced = false;
    for (size_t i = 0; i < length; ++i) {
      if (text[i] == 0) {
        text[i] = u'?';
        replaced = true;
      }
    }
    if (replaced && lossy) *lossy = 1;
  } else if (bytes[count - 1] == 0 && text[length - 1] != 0) {
    text[length - 1] = 0;
    if (lossy) *lossy = 1;
  }
}

}  // namespace detail

// Answers the number of UTF-16 units, or 0 for empty input, a code page that cannot be converted,
// or a buffer that is too small. lossy is read as well as written, so the caller must give it a
// value first.
size_t MultiByteToWideChecked(char16_t* buffer, uint32_t codePage, const uint8_t* bytes, size_t count, size_t capacity,
                              int* lossy) {
  if (count == 0 || bytes == nullptr) return 0;
  std::u16string text;
  bool converted;
  // Loss is found by decoding strictly first and leniently if that fails. Once *lossy is 1 the
  // strict pass could tell nothing new and is skipped.
  if (lossy != nullptr && *lossy != 1 && CodePageAcceptsFlags(codePage)) {
    converted = DecodeBytes(codePage, bytes, count, true, text);
    if (!converted) {
      converted = DecodeBytes(codePage, bytes, count, false, text);
      if (converted) *lossy = 1;
    }
  } else {
    converted = DecodeBytes(codePage, bytes, count, false, text);
  }
  if (!converted || text.empty()) return 0;
  // A size query ends before TidyDecodedText, which would not alter the size; a loss found there
  // shows up when the buffer is filled.
  if (buffer == nullptr) return text.size();
  if (text.size() > capacity) return 0;  // never write past the caller's buffer
  std::copy(text.begin(), text.end(), buffer);
  detail::TidyDecodedText(bytes, count, buffer, text.size(), lossy);
  return text.size();
}

size_t DecodeText(int encoding, const uint8_t* bytes, size_t count, char16_t* buffer, size_t capacity, int* lossy) {
  if (lossy) *lossy = 0;
  return MultiByteToWideChecked(buffer, CodePageOfEncoding(encoding), bytes, count, capacity, lossy);
}

std::u16string DecodeText(int encoding, const uint8_t* bytes, size_t count, int* lossy) {
  if (lossy) *lossy = 0;
  uint32_t cp = CodePageOfEncoding(encoding);
  // The first call measures and the second fills. lossy carries over between them, so text already
  // found faulty is not decoded strictly again.
  size_t need = MultiByteToWideChecked(nullptr, cp, bytes, count, 0, lossy);
  if (need == 0) return {};
  std::u16string text(need, u'\0');
  size_t got = MultiByteToWideChecked(text.data(), cp, bytes, count, need, lossy);
  text.resize(got);
  return text;
}

// Follows the same pattern as decoding: a null buffer asks for the size, and 0 stands for empty
// input, failure or too little room. Nothing is written when the bytes do not fit.
size_t EncodeText(int encoding, const char16_t* text, size_t count, uint8_t* buffer, size_t capacity,
                  int* usedDefault) {
  if (usedDefault) *usedDefault = 0;
  if (count == 0 || text == nullptr) return 0;
  uint32_t cp = CodePageOfEncoding(encoding);
  std::string bytes;
  bool defaulted = false;
  if (!EncodeChars(cp, text, count, bytes, defaulted) || bytes.empty()) return 0;
  // Set ahead of the size query and the capacity check, so usedDefault is reported in those cases
  // too.
  if (defaulted && usedDefault && CodePageAcceptsFlags(cp)) *usedDefault = 1;
  if (buffer == nullptr) return bytes.size();
  if (bytes.size() > capacity) return 0;
  std::memcpy(buffer, bytes.data(), bytes.size());
  return bytes.size();
}

std::string EncodeText(int encoding, const char16_t* text, size_t count, int* usedDefault) {
  if (usedDefault) *usedDefault = 0;
  if (count == 0 || text == nullptr) return {};
  uint32_t cp = CodePageOfEncoding(encoding);
  std::string bytes;
  bool defaulted = false;
  // An empty string can therefore mean a failed conversion as well as empty input.
  if (!EncodeChars(cp, text, count, bytes, defaulted)) return {};
  if (defaulted && usedDefault && CodePageAcceptsFlags(cp)) *usedDefault = 1;
  return bytes;
}

}  // namespace vgp
