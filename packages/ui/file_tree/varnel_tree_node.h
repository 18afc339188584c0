#pragma once
// One entry of the explorer: a file, a folder, or a folder whose listing failed, by its
// workspace-relative path ("/"-separated; the empty path is the root). Nodes are told apart by path
// and kind only, so a status change keeps a node equal to itself.

#include "ui/file_tree/varnel_change_status.h"

#include "base/enum_text.h"

#include <QMetaType>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::ui {

// `unreadable`: a folder whose listing failed, shown as one placeholder row.
VARNEL_ENUM(VarnelNodeKind, directory, file, unreadable)

struct VarnelTreeNode {
    Q_GADGET
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString reason READ reasonText)

public:
    QString path;
    VarnelNodeKind kind = VarnelNodeKind::file;
    VarnelChangeStatus status = VarnelChangeStatus::none;
    // Why the listing failed, for an unreadable node.
    std::optional<QString> reason;

    // After the last "/"; the whole path without one.
    QString name() const;
    // Before the last "/"; none without one, or when that "/" is the first character.
    std::optional<QString> parentPath() const;
    bool isRoot() const { return path.isEmpty(); }
    QString kindName() const { return enumName(kind); }
    QString reasonText() const { return reason.value_or(QString()); }
    // "VarnelTreeNode(<path>)".
    QString toString() const;

    bool operator==(const VarnelTreeNode& other) const { return path == other.path && kind == other.kind; }
};

size_t qHash(const VarnelTreeNode& node, size_t seed = 0);
void PrintTo(const VarnelTreeNode& node, std::ostream* out);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelTreeNode)
