// The versions of the document's section kinds that this program writes and
// requires, and the version notices it puts before each section.

#include "VGPCore/document/file/section_versions.h"

#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kNoticeMessageList = 9;

// By section kind 0..5. The written table is also what this reader knows.
constexpr int32_t kWrittenVersions[kSectionKindCount] = {5, 4, 4, 1, 0, 5};
constexpr int32_t kRequiredVersions[kSectionKindCount] = {4, 4, 4, 1, 0, 5};

struct NoticeRow {
  int32_t kind;
  int32_t actions[3];   // unknown kind, too new, newer
  int messageItems[3];  // items of list 9; 0 for no message
};

// The page row's actions are those of a page that shares the document with
// other content; a document's only page refuses instead (see below).
constexpr NoticeRow kNoticeRows[] = {
    {kSectionPage, {kNoticeCopy, kNoticeCopy, kNoticeCopyClearTitle}, {0, 31, 32}},
    {kSectionTool, {kNoticeCopy, kNoticeCopy, kNoticeShowMessage}, {0, 33, 34}},
    {kSectionMenus, {kNoticeShowMessage, kNoticeCopy, kNoticeShowMessage}, {78, 79, 80}},
    {kSectionPictures, {kNoticeCopy, kNoticeCopy, kNoticeShowMessage}, {81, 82, 83}},
};
constexpr int32_t kOnlyPageActions[3] = {kNoticeRefuse, kNoticeRefuse, kNoticeCopyClearTitle};

}  // namespace

int32_t WrittenSectionVersion(int32_t kind, int32_t saveType) {
  if (kind < 0 || kind >= kSectionKindCount) return 0;
  if (saveType == kSaveOldest && kind <= kSectionPage) return 1;
  if (saveType == kSaveVersion4 && kind <= kSectionTool) return 4;
  return kWrittenVersions[kind];
}

int32_t RequiredReaderVersion(int32_t kind, int32_t saveType) {
  if (kind < 0 || kind >= kSectionKindCount) return 0;
  if (saveType == kSaveOldest && kind <= kSectionPage) return 1;
  if (saveType == kSaveVersion4 && kind <= kSectionTool) return 4;
  return kRequiredVersions[kind];
}

int32_t KnownSectionVersion(int32_t kind) {
  if (kind < 0 || kind >= kSectionKindCount) return 0;
  return kWrittenVersions[kind];
}

VersionNotice SectionNotice(int32_t kind, int32_t saveType, bool onlyContent) {
  VersionNotice notice;
  notice.kind = kind;
  notice.written = WrittenSectionVersion(kind, saveType);
  notice.required = RequiredReaderVersion(kind, saveType);
  for (const NoticeRow& row : kNoticeRows) {
    if (row.kind != kind) continue;
    const int32_t* actions = kind == kSectionPage && onlyContent ? kOnlyPageActions : row.actions;
    notice.unknownKindAction = actions[0];
    notice.tooNewAction = actions[1];
    notice.newerAction = actions[2];
    for (int i = 0; i < 3; ++i) {
      if (row.messageItems[i] != 0) notice.messages[i] = GetListString(kNoticeMessageList, row.messageItems[i]);
    }
  }
  return notice;
}

}  // namespace vgp
