#pragma once
// The source view's file tree, made from the paths of the files alone: a folder for every first
// segment that still has a "/" after it, folders before files, each kind in code-unit order, every
// node expanded and keyed by its path from the top (a file by its whole path).

#include "vexa_core/component/contracts/tree/core_tree_node.h"

#include <QList>
#include <QStringList>

namespace varnel::customer_app {

// `paths` all start with `prefix` (empty, or a folder's key and "/").
QList<vexa_core::CoreTreeNode> customerSourceNodes(const QStringList& paths, const QString& prefix = {});

} // namespace varnel::customer_app
