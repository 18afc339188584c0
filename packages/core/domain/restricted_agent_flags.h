#pragma once
// The codex configuration override that marks a restricted run's folders as untrusted, so codex
// ignores what those folders supply.

#include <QList>
#include <QString>

namespace varnel::core {

class RestrictedAgentFlags {
public:
    // 'projects={"<p1>"={trust_level="untrusted"},…}' with duplicates removed, first occurrence kept.
    static QString codexProjects(const QList<QString>& paths);
    // A TOML basic string: quotes, backslashes and control characters escaped.
    static QString tomlString(const QString& text);
};

} // namespace varnel::core
