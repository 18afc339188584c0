#pragma once
// What the command search lists for a search text: the projects and sessions whose names hold it,
// the commands whose keyword phrase holds it, and with an empty search the fixed commands.

#include "projects_app/registry/project_entry.h"
#include "renewal_app/shell/renewal_session.h"

#include <QList>
#include <QString>

namespace varnel::renewal_app {

enum class RenewalCommandKind { project, session, deploy, storeScreenshots, resources, workspaceSearch, home, settings };

struct RenewalCommandEntry {
    RenewalCommandKind kind = RenewalCommandKind::home;
    QString label;
    // The automation key, empty where the entry has none.
    QString key;
    bool enabled = true;
    // The project's or session's place in its list; -1 for a command.
    int index = -1;
    bool operator==(const RenewalCommandEntry&) const = default;
};

// The text the search compares: names are lower-cased the same way. Korean has no case and passes
// unchanged.
QString renewalCommandSearchText(const QString& typed);

// `search` is already lower-cased. The workspace search is listed, disabled, without a callback.
QList<RenewalCommandEntry> renewalCommandEntries(const QList<projects_app::ProjectEntry>& projects,
                                                 const QList<RenewalSession>& sessions, const QString& search,
                                                 bool workspaceSearchAvailable);

void PrintTo(const RenewalCommandEntry& entry, std::ostream* out);

} // namespace varnel::renewal_app
