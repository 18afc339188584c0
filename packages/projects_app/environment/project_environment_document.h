#pragma once
// One environment file as it was read: its text, its modification time and the content hash the
// writer gave it (both absent for a missing file), and its variables. A document exists only for
// text that parses; the constructor raises the format's FormatError otherwise.

#include "base/iso_time.h"
#include "projects_app/environment/env_file_format.h"
#include "projects_app/environment/project_environment.h"

#include <optional>

namespace varnel::projects_app {

class ProjectEnvironmentDocument {
public:
    ProjectEnvironmentDocument(ProjectEnvironment environment, QString text, std::optional<Timestamp> modified = std::nullopt,
                               std::optional<QString> contentHash = std::nullopt);

    ProjectEnvironment environment() const { return environment_; }
    const QString& text() const { return text_; }
    const std::optional<Timestamp>& modified() const { return modified_; }
    // Bare hex hash of the bytes read; none when the file did not exist.
    const std::optional<QString>& contentHash() const { return contentHash_; }
    const EnvironmentValues& values() const { return values_; }

private:
    ProjectEnvironment environment_;
    QString text_;
    std::optional<Timestamp> modified_;
    std::optional<QString> contentHash_;
    EnvironmentValues values_;
};

} // namespace varnel::projects_app
