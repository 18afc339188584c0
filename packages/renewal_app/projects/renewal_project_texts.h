#pragma once
// The texts the projects table and the project detail both show for an entry.

#include "base/iso_time.h"
#include "projects_app/registry/project_entry.h"

#include <QString>
#include <optional>

namespace varnel::renewal_app {

// "폴더 추가", "URL 복제" or "새로 만들기".
QString renewalProjectOriginText(projects_app::ProjectSource source);
// The local date without leading zeros ("2025.3.7").
QString renewalProjectDate(Timestamp time);
// The date of the last opening, or "아직 열지 않음".
QString renewalProjectLastOpenedText(const std::optional<Timestamp>& lastOpenedAt);

} // namespace varnel::renewal_app
