/*
 * Builds the tree by recursion: each call groups the paths by their next segment after `prefix`,
 * and every folder group goes into a further call with a longer prefix.
 */
#include "customer_app/source/customer_source_tree.h"

#include <QMap>

namespace varnel::customer_app {

QList<vexa_core::CoreTreeNode> customerSourceNodes(const QStringList& paths, const QString& prefix)
{
    struct Group {
        QStringList paths;
        bool folder = false;
    };
    // QMap orders its keys by QString's <, which compares UTF-16 code units.
    QMap<QString, Group> groups;
    for (const QString& path : paths) {
        const QString rest = path.mid(prefix.size());
        const qsizetype slash = rest.indexOf(u'/');
        // With an empty prefix, "lib/a.dart" and "lib/b.dart" share the group "lib", while
        // "main.dart" gets a group of its own.
        Group& group = groups[slash < 0 ? rest : rest.left(slash)];
        group.paths.append(path);
        group.folder = group.folder || slash >= 0;
    }
    QList<vexa_core::CoreTreeNode> folders;
    QList<vexa_core::CoreTreeNode> files;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        vexa_core::CoreTreeNode node{.value = it.key(), .expanded = true, .key = prefix + it.key()};
        if (it->folder) {
            // Full paths are passed on, so the prefix must end in "/" for mid() to cut exactly at
            // the next segment.
            node.children = customerSourceNodes(it->paths, node.key + u'/');
            folders.append(std::move(node));
        } else {
            files.append(std::move(node));
        }
    }
    return folders + files;
}

} // namespace varnel::customer_app
