// Reading and showing point sizes.

#include "app/frame/bars/size_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace vgp {

int64_t ReadSizeText(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
  qsizetype end = text.size();
  while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  if (start == text.size()) return kNoSizeText;
  const QString number = text.mid(start, end - start);
  static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (!kNumber.match(number).hasMatch()) return kSizeNotANumber;
  if (number.startsWith(u'-')) return 0;
  bool ok = false;
  const double value = QLocale::c().toDouble(number, &ok);
  // The text is a number: failing to read it means it is out of the range of
  // doubles, too small (a size of 0) or too large.
  if (!ok) return number.contains(QStringLiteral("e-"), Qt::CaseInsensitive) ? 0 : kLargestSize + 1;
  if (value <= 0.0) return 0;
  const double scaled = std::trunc(value * 20.0);
  // Anything past the largest size is simply too large.
  if (!(scaled <= static_cast<double>(kLargestSize))) return kLargestSize + 1;
  return static_cast<int64_t>(scaled);
}

uint16_t SizeMessage(int64_t twentieths) {
  if (twentieths == kSizeNotANumber) return kSizeNotANumberMessage;
  if ((twentieths >= 0 && twentieths < 20) || twentieths > kLargestSize) return kSizeOutOfRangeMessage;
  return 0;
}

QString ShownSizeText(int64_t twentieths) {
  const int64_t tenths = (twentieths + 5) / 10;
  if (tenths % 2 == 0) return QString::number((twentieths + 5) / 20);
  return QString::asprintf("%.1f", static_cast<double>(tenths) / 2.0);
}

}  // namespace vgp
