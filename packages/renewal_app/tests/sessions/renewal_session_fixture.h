#pragma once
// Sessions for the session tests: the fields the rules read, the rest left empty.

#include "renewal_app/sessions/renewal_session.h"
#include "renewal_app/sessions/renewal_session_status.h"

#include <optional>

namespace varnel::renewal_app::testing {

inline RenewalSession session(const QString& path, const QString& id, const QString& status,
                              std::optional<QString> agent = std::nullopt, const QString& title = {})
{
    return RenewalSession{.id = id,
                          .projectPath = path,
                          .projectName = path.section(u'/', -1),
                          .title = title.isEmpty() ? id : title,
                          .status = status,
                          .agent = std::move(agent)};
}

// The card id of the session with that path and id.
inline QString cardOf(const QString& path, const QString& id)
{
    return sessionCardId(session(path, id, {}));
}

} // namespace varnel::renewal_app::testing
