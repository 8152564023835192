#pragma once
// The application's "Settings" values, kept with QSettings under the
// program's organisation and name.

#include <QString>

namespace vgp {

// "1" gives true, "0" false; anything else, absent included, keeps current.
bool GetProfileFlag(const QString& name, bool current);
void WriteProfileFlag(const QString& name, bool value);

// The value as text; empty when absent.
QString GetProfileText(const QString& name);

inline constexpr const char* kMaximizeDocuments = "MaximizeDocuments";
inline constexpr const char* kMaximizeApplication = "MaximizeApplication";
// The host the online commands' links go to instead of their templates' own.
inline constexpr const char* kOnlineServiceHost = "OnlineServiceHost";

}  // namespace vgp
