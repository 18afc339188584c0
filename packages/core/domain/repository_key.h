#pragma once
// The identity of a repository for trust decisions: `key` is the canonical root (normalised, "/"
// separators, case-folded on volumes that ignore case); `path` is the root as shown to the person and
// takes no part in equality.

#include <QString>

namespace varnel::core {

struct RepositoryKey {
    QString key;
    QString path;

    bool operator==(const RepositoryKey& other) const { return key == other.key; }
    // "RepositoryKey(<path>)"
    QString toString() const { return QStringLiteral("RepositoryKey(") + path + QLatin1Char(')'); }
};

inline size_t qHash(const RepositoryKey& repository, size_t seed = 0) { return qHash(repository.key, seed); }
void PrintTo(const RepositoryKey& repository, std::ostream* out);

} // namespace varnel::core
