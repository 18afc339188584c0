#pragma once
// Decides whether the gate may write an absolute path. The gate's own policy allows exactly the
// paths strictly inside the real workspace root; the root itself is not inside.

#include <QHash>
#include <QString>

namespace varnel::workspace {

class WritePathPolicy {
public:
    virtual ~WritePathPolicy() = default;
    virtual bool isWritable(const QString& absolutePath) const = 0;
};

class WorkspaceInteriorOnlyPolicy final : public WritePathPolicy {
public:
    // `root` is the real workspace root, absolute and normalised.
    explicit WorkspaceInteriorOnlyPolicy(QString root) : root_(std::move(root)) {}

    const QString& root() const { return root_; }
    // True when the lexically normalised path lies strictly inside the root.
    bool isWritable(const QString& absolutePath) const override;

    // "WorkspaceInteriorOnlyPolicy(<root>)"
    QString toString() const;
    bool operator==(const WorkspaceInteriorOnlyPolicy& other) const { return root_ == other.root_; }

private:
    QString root_;
};

inline size_t qHash(const WorkspaceInteriorOnlyPolicy& policy, size_t seed = 0) { return qHash(policy.root(), seed); }

// True when the normalised absolute `path` lies strictly inside the normalised absolute `root`.
bool liesStrictlyInside(const QString& path, const QString& root);

} // namespace varnel::workspace
