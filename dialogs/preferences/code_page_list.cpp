// The system page's code-page list.

#include "dialogs/preferences/code_page_list.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "VGPCore/document/preferences/pref_group_table.h"
#include "platform/services/code_page_table.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Turns the code-page table into a sorted list of named entries, built once and then shared. The
// core gets its order from that same list, reduced to table rows, so both sides agree on the
// sequence.
std::vector<CodePageEntry> MakeList() {
  std::vector<CodePageEntry> entries;
  for (int32_t row = 0; row < kCodePageRowCount; ++row) {
    const CodePageRow& r = kCodePageTable[row];
    // Rows that fail a test are skipped but still counted, so an entry's encoding is its place in
    // the full table, not in the list. Sorting can then move entries without changing what a
    // document stores.
    if (r.codePage == 0 || r.offered == 0 || !IsCodePageConvertible(r.codePage)) continue;
    const char* charset = CodePageCharsetName(r.codePage);
    QString name = QString::number(r.codePage);
    if (charset) name += QStringLiteral(" (%1)").arg(QString::fromLatin1(charset));
    entries.push_back({row, r.codePage, name});
  }
  return SortCodePageEntries(std::move(entries));
}

std::vector<int32_t> CoreOrder() {
  std::vector<int32_t> rows;
  for (const CodePageEntry& entry : CodePageList()) rows.push_back(entry.encoding);
  return rows;
}

}  // namespace

std::vector<CodePageEntry> SortCodePageEntries(std::vector<CodePageEntry> entries) {
  // The program's own language: the C locale compares digit runs as text.
  QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // A stable sort keeps entries whose names compare equal in table order.
  std::stable_sort(entries.begin(), entries.end(), [&collator](const CodePageEntry& a, const CodePageEntry& b) {
    return collator.compare(a.name, b.name) < 0;
  });
  return entries;
}

const std::vector<CodePageEntry>& CodePageList() {
  // The list is built on the first call and never rebuilt, so the returned reference stays good
  // and the order fixed while the program runs.
  static const std::vector<CodePageEntry> list = MakeList();
  return list;
}

void InstallCodePageListOrder() { SetCodePageListOrder(&CoreOrder); }

}  // namespace vgp
