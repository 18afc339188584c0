#pragma once
// One line of a `.gitignore` subset, compiled to an anchored regular expression. The text search
// parses its exclude patterns with the same rule, so the explorer and the search agree on a pattern.
// A backslash makes the next character literal, as git reads it: `\#` and `\!` at the start, an
// escaped trailing space, `\*`, `\?` and `\[`; a lone trailing backslash matches nothing.

#include <QRegularExpression>
#include <QString>

namespace varnel::workspace {

class GitignoreRule {
public:
    // Raises FormatError (the engine's message) when the translated pattern does not compile, for
    // example a copied bracket text that is not a valid class.
    static GitignoreRule parse(const QString& line);

    bool negated() const { return negated_; }
    bool directoryOnly() const { return directoryOnly_; }
    // Matched against the whole path key only; otherwise against every trailing run of segments.
    bool anchored() const { return anchored_; }
    const QRegularExpression& pattern() const { return pattern_; }

    // `path` is a workspace-relative key with "/" separators.
    bool matches(const QString& path, bool isDirectory) const;

private:
    GitignoreRule() = default;
    bool negated_ = false;
    bool directoryOnly_ = false;
    bool anchored_ = false;
    QRegularExpression pattern_;
};

} // namespace varnel::workspace
