#pragma once
// The application's "Settings" values, kept with QSettings under the
// program's organisation and name.

#include <QString>

namespace vgp {

// "1" gives true, "0" false; anything else, absent included, keeps current.
bool GetProfileFlag(const QString& name, bool current);
void WriteProfileFlag(const QString& name, bool value);

inline constexpr const char* kMaximizeDocuments = "MaximizeDocuments";
inline constexpr const char* kMaximizeApplication = "MaximizeApplication";

}  // namespace vgp
