#pragma once
// Which source files are the project's own: those under the project root, named relative to it.
// Package URIs and files outside the root are never the project's.

#include <QList>
#include <QString>
#include <optional>

namespace varnel::preview_inspector {

class ProjectPaths {
public:
    // `root` must be absolute ("/…" or a drive letter such as "C:\…"); otherwise InvalidArgumentError
    // naming "projectRoot".
    explicit ProjectPaths(const QString& root);

    // The root as a directory file URI, ending with "/".
    const QString& rootUri() const { return rootUri_; }
    // The path of `fileUri` relative to the root, segments joined by "/"; null when the URI is not a
    // file under the root or has an empty segment below it.
    std::optional<QString> relativize(const std::optional<QString>& fileUri) const;

private:
    QString rootUri_;
    QList<QString> segments_;
    // Drive-letter roots compare their segments without case.
    bool driveLetter_ = false;
};

} // namespace varnel::preview_inspector
