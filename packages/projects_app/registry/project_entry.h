#pragma once
// One project folder of a scope's registry. `path`, `source` and `addedAt` never change once the
// entry exists; `missing` is never stored.

#include "base/iso_time.h"
#include "base/json.h"

#include <QHashFunctions>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::projects_app {

enum class ProjectSource { local, cloned, created };

// "local", "cloned" or "created".
QString projectSourceName(ProjectSource source);
// "ProjectSource.<name>".
QString toString(ProjectSource source);
// The value of that name; local for anything else.
ProjectSource parseProjectSource(const Json& value);

struct ProjectEntry {
    QString path;
    std::optional<QString> id;
    QString name;
    ProjectSource source = ProjectSource::local;
    Timestamp addedAt;
    std::optional<Timestamp> lastOpenedAt;
    bool missing = false;

    // A none argument keeps the old value.
    ProjectEntry copyWith(std::optional<QString> newId, std::optional<QString> newName, std::optional<Timestamp> newLastOpenedAt,
                          std::optional<bool> newMissing) const;
    // "ProjectEntry(name, path, source[, missing])".
    QString toString() const;
    Json toJson() const;
    // None for an item that is not a valid entry.
    static std::optional<ProjectEntry> fromJson(const Json& item);
    bool operator==(const ProjectEntry&) const = default;
};

size_t qHash(const ProjectEntry& entry, size_t seed = 0);
void PrintTo(const ProjectEntry& entry, std::ostream* out);

} // namespace varnel::projects_app
