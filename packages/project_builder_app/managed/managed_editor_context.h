#pragma once
// The editor selection a question or a new session starts from.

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
    // "<file name> · <line>줄" or "<file name> · <first>~<last>줄"; an end at column 1 of a later
    // line does not count that line.
    QString label() const;
    // The question followed by the selection as reference data: path, range and the redacted text.
    // The source key stays on this side.
    QString withQuestion(const QString& question) const;
};

} // namespace varnel::project_builder_app
