// Numbers, colours and escaped texts of an SVG document.

#include "app/clipboard/svg_text.h"

#include <QColor>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace vgp {

namespace {

constexpr double kThousandths = 1000;
// Beyond this a number is written as the standard library spells it.
constexpr double kLargestFixed = 1e12;
constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

char* WriteSvgNumber(char* at, double value) {
  char* end = at;
  if (!std::isfinite(value)) {
    *end++ = '0';
  } else if (std::abs(value) >= kLargestFixed) {
    end = std::to_chars(at, at + kSvgNumberMaxChars, value, std::chars_format::general, 6).ptr;
  } else {
    // Rounded half away from zero, as llround does, without its call.
    const double scaled = value * kThousandths;
    const auto thousandths = static_cast<int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
    const uint64_t magnitude = thousandths < 0 ? uint64_t(-thousandths) : uint64_t(thousandths);
    // A number that rounds to zero is written without its sign.
    if (thousandths < 0) *end++ = '-';
    end = std::to_chars(end, at + kSvgNumberMaxChars, magnitude / 1000).ptr;
    if (const uint64_t fraction = magnitude % 1000; fraction != 0) {
      *end++ = '.';
      *end++ = static_cast<char>('0' + fraction / 100);
      *end++ = static_cast<char>('0' + fraction / 10 % 10);
      *end++ = static_cast<char>('0' + fraction % 10);
      while (end[-1] == '0') --end;
    }
  }
  return end;
}

void AppendSvgNumber(QByteArray& out, double value) {
  char text[kSvgNumberMaxChars];
  out.append(text, WriteSvgNumber(text, value) - text);
}

void AppendSvgColour(QByteArray& out, const QColor& colour) {
  const QRgb rgb = colour.rgb();
  const int channels[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
  out += '#';
  for (const int c : channels) {
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 15];
  }
}

void AppendSvgEscaped(QByteArray& out, const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    // XML 1.0 takes tab, line feed and carriage return of the controls,
    // and no surrogates or the two last code points of the first plane.
    if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF ||
        c > 0x10FFFF) {
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      default:
        break;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

void AppendSvgAttribute(QByteArray& out, std::string_view name, double value) {
  out += ' ';
  out.append(name.data(), static_cast<qsizetype>(name.size()));
  out += "=\"";
  AppendSvgNumber(out, value);
  out += '"';
}

}  // namespace vgp
