/*
 * Turns a support file's index into a pair of names, finds the path of the first and copies that
 * file into the destination folder under the second.
 */
#include "VGPCore/document/web_export/support_file_copy.h"

#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/string_list_table.h"
#include "platform/services/support_files.h"

namespace vgp {

int32_t CopySupportFile(int32_t index, std::u16string_view destinationFolder) {
  if (index < 0) return kResultInvalidArgument;
  const std::u16string source = GetListString(kSupportFileNameList, 2 * index);
  const std::u16string target = GetListString(kSupportFileNameList, 2 * index + 1);
  // Either name being empty ends the call before a path is looked up.
  if (source.empty() || target.empty()) return kResultInvalidArgument;
  const auto path = GetSupportFilePath(source);
  if (!path) return kResultNoSuchFile;
  return CopyFileIntoFolder(destinationFolder, *path, target);
}

}  // namespace vgp
