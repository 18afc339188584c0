#pragma once
// The editor selection a new session starts from.

#include <QString>

namespace varnel::project_builder_app {

struct ManagedEditorContext {
    static constexpr int kMaxTextLength = 16384;

    QString path;
    QString sourceKey;
    QString text;
    int startLine = 1;
    int startColumn = 1;
    int endLine = 1;
    int endColumn = 1;
    bool operator==(const ManagedEditorContext&) const = default;

    // The context a request may carry: a root-relative path without "..", a text of at most
    // kMaxTextLength characters and a 1-based range whose end is not before its start. Anything
    // else raises FormatError "Invalid editor context.".
    static ManagedEditorContext checked(QString path, QString sourceKey, QString text, int startLine, int startColumn,
                                        int endLine, int endColumn);
    // Same path, source key, text and whole range.
    bool matches(const ManagedEditorContext& other) const;
};

} // namespace varnel::project_builder_app
