#pragma once
// The ordered rules of one `.gitignore` text; the last rule that matches a path decides it. A path
// is judged alone: being inside an ignored folder does not make it ignored here.

#include "workspace/ignore/gitignore_rule.h"

#include <QList>
#include <QString>

namespace varnel::workspace {

class GitignoreRules {
public:
    GitignoreRules() = default;
    explicit GitignoreRules(QList<GitignoreRule> rules) : rules_(std::move(rules)) {}

    // Blank lines and comments are skipped. A line whose pattern does not compile (a bracket text
    // that is no valid class) is skipped too, so that reading a workspace never fails on one line.
    static GitignoreRules parse(const QString& text);
    // The one instance that stands for "no rules".
    static const GitignoreRules& empty();

    bool isIgnored(const QString& path, bool isDirectory) const;
    bool isEmpty() const { return rules_.isEmpty(); }
    const QList<GitignoreRule>& rules() const { return rules_; }

private:
    QList<GitignoreRule> rules_;
};

} // namespace varnel::workspace
