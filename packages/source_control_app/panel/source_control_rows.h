#pragma once
// The rows of the source-control list, one per status entry in git's order: the name, and the folder
// only where two entries share a name, so a list of many pubspec.yaml files stays readable.

#include "ui/file_tree/varnel_change_status.h"
#include "workspace/git/git_status.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::source_control_app {

struct SourceControlRow {
    QString path;
    // After the last "/".
    QString name;
    // Before the last "/", "." at the top level; none when no other entry has the same name.
    std::optional<QString> folder;
    ui::VarnelChangeStatus status = ui::VarnelChangeStatus::modified;
    bool isDirectory = false;
    // Deleted and folder entries have nothing to open.
    bool pressable = true;

    bool operator==(const SourceControlRow&) const = default;
};

QList<SourceControlRow> sourceControlRowsOf(const QList<workspace::GitStatusEntry>& entries);

// "assets/workspace/source-control-refresh.svg", with "-light" before ".svg" on a light surface
// (relative luminance above 0.5).
QString sourceControlRefreshPicture(double surfaceLuminance);
// "assets/workspace/source-control-file-light.svg" on a light surface, else "assets/workspace/file.svg".
QString sourceControlFilePicture(double surfaceLuminance);

} // namespace varnel::source_control_app
