#pragma once
// Which git-listed files may be shown to the model: app sources under a "lib" or "src" folder, never
// hidden, built, vendored or generated files nor anything whose name suggests secrets, and nothing
// the project's ".ignore" file names.

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace varnel::project_builder {

// Whether a project-relative path passes the fixed filter.
bool isSourceCandidate(const QString& path);

// The rules of a ".ignore" file: each line a gitignore-like pattern searched anywhere in a path at
// segment boundaries ("**" any text, "*" any text within a segment, "?" one character); comments and
// negations ("#", "!") are skipped.
class IgnoreRules {
public:
    IgnoreRules() = default;
    explicit IgnoreRules(const QList<QString>& lines);
    // The rules of "<root>/.ignore", none when there is no such file.
    static IgnoreRules ofRoot(const QString& root);

    bool ignores(const QString& path) const;

private:
    QList<QRegularExpression> patterns_;
};

} // namespace varnel::project_builder
