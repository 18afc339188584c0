#pragma once
// One file of a pending rollback: the content it is expected to hold and the content the rollback
// brings it to, staged at `staging`. Built only with its invariants holding (FormatError otherwise).

#include "base/json.h"
#include "core/domain/content_hash.h"

#include <QHash>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::workspace {

class RollbackJournalItem {
public:
    // Target and staging go together; both paths are safe workspace-relative paths outside .varnel.
    RollbackJournalItem(QString path, std::optional<core::ContentHash> expected, std::optional<core::ContentHash> target,
                        std::optional<QString> staging);

    const QString& path() const { return path_; }
    // None: the file is expected to be absent.
    const std::optional<core::ContentHash>& expected() const { return expected_; }
    // None: the file ends absent.
    const std::optional<core::ContentHash>& target() const { return target_; }
    const std::optional<QString>& staging() const { return staging_; }

    varnel::Json toJson() const;
    static RollbackJournalItem fromJson(const varnel::Json& object);

    // "RollbackJournalItem(<path>: <expected or 부재> → <target or 부재>)"
    QString toString() const;
    bool operator==(const RollbackJournalItem&) const = default;

private:
    QString path_;
    std::optional<core::ContentHash> expected_;
    std::optional<core::ContentHash> target_;
    std::optional<QString> staging_;
};

size_t qHash(const RollbackJournalItem& item, size_t seed = 0);
void PrintTo(const RollbackJournalItem& item, std::ostream* out);

} // namespace varnel::workspace
