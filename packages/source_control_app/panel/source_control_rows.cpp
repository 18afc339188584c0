/*
 * Makes the list's rows from status entries in two passes, the first counting names and the second
 * building rows in the order given. Also picks the panel's pictures by the luminance of the
 * surface under them.
 */
#include "source_control_app/panel/source_control_rows.h"

#include "source_control_app/badges/change_badges.h"

#include <QHash>

namespace varnel::source_control_app {
namespace {

// Compared with a strict "greater than", so a luminance of exactly 0.5 still gets the pictures for
// a dark surface.
constexpr double kLightSurfaceLuminance = 0.5;

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole path: "README.md" stays as it
// is, and "a/b.txt" gives "b.txt".
QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : path.left(slash);
}

} // namespace

QList<SourceControlRow> sourceControlRowsOf(const QList<workspace::GitStatusEntry>& entries)
{
    // All names are counted before a row is made, since the first of two equal names could not yet
    // know of the second.
    QHash<QString, int> names;
    for (const workspace::GitStatusEntry& entry : entries)
        ++names[nameOf(entry.path)];
    QList<SourceControlRow> rows;
    rows.reserve(entries.size());
    for (const workspace::GitStatusEntry& entry : entries) {
        // "a/pubspec.yaml" and "b/pubspec.yaml" share a name with count 2, so their rows get the
        // folders "a" and "b"; a lone "README.md" has count 1 and gets none.
        const QString name = nameOf(entry.path);
        rows.append(SourceControlRow{
                .path = entry.path,
                .name = name,
                .folder = names.value(name) > 1 ? std::optional(folderOf(entry.path)) : std::nullopt,
                .status = changeStatusOf(entry.kind),
                .isDirectory = entry.isDirectory,
                .pressable = !entry.isDirectory && entry.kind != workspace::GitChangeKind::deleted,
        });
    }
    return rows;
}

QString sourceControlRefreshPicture(double surfaceLuminance)
{
    return surfaceLuminance > kLightSurfaceLuminance ? QStringLiteral("assets/workspace/source-control-refresh-light.svg")
                                                     : QStringLiteral("assets/workspace/source-control-refresh.svg");
}

QString sourceControlFilePicture(double surfaceLuminance)
{
    return surfaceLuminance > kLightSurfaceLuminance ? QStringLiteral("assets/workspace/source-control-file-light.svg")
                                                     : QStringLiteral("assets/workspace/file.svg");
}

} // namespace varnel::source_control_app
