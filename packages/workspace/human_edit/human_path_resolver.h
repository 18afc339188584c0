#pragma once
// Confines a person's workspace-relative path to the workspace: no absolute paths, no `..` left after
// lexical normalisation, nothing inside `.varnel` except `.varnel/editor`, and no symbolic link that
// leads out of the real root. The first failing rule gives the refusal.

#include "core/entity/human_write_result.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace varnel::workspace {

struct HumanPathRefusal {
    core::HumanWriteRefusal kind;
    QString message;
    bool operator==(const HumanPathRefusal&) const = default;
};

struct ResolvedHumanPath {
    // Lexically normalised, '/'-separated, never empty: the file change watcher's key form.
    QString relative;
    // `relative` joined to the root, links not resolved: where operations act.
    QString target;
    // The target with every symbolic link resolved (of its nearest existing folder when absent).
    QString realPath;
    // The root with its links resolved, as it was at resolution.
    QString realRoot;

    // `realPath` relative to `realRoot`.
    QString realRelative() const;
};

class HumanPathResolver {
public:
    // `root` is made absolute and lexically normalised; its links are resolved on each use.
    explicit HumanPathResolver(const QString& root);

    const QString& root() const { return root_; }
    // The root with its links resolved when it exists as a folder, else the root itself.
    QString realRoot() const;

    // Raises the file-system error of a failed existence test; refusals are values.
    std::variant<ResolvedHumanPath, HumanPathRefusal> resolve(const QString& path) const;

    // Drops `.` segments and doubled separators and cancels a segment against a following `..`; the
    // segments left (a `..` remains when the path climbs above its start).
    static QStringList normalizedSegments(const QString& path);
    // The `.varnel` rule for normalised segments; the first segment is compared ignoring ASCII case,
    // because on a case-folding volume `.VARNEL` is the metadata folder too.
    static std::optional<HumanPathRefusal> varnelRefusal(const QStringList& segments);

private:
    QString root_;
};

// The folder joined with a name; the workspace root (empty folder) gives the name alone.
QString joinWorkspacePath(const QString& folder, const QString& name);

} // namespace varnel::workspace
