#pragma once
// The editor selection a new session starts from.

#include <QString>

namespace varnel::project_builder_app {

struct ManagedEditorContext {
    QString path;
    QString sourceKey;
    QString text;
    int startLine = 1;
    int startColumn = 1;
    int endLine = 1;
    int endColumn = 1;
    bool operator==(const ManagedEditorContext&) const = default;
};

} // namespace varnel::project_builder_app
