#pragma once
// One saved screen capture of the user's app: its file name, display title and PNG bytes, and the
// device it was taken on, read from the name's "<order>_<kind>_" prefix.

#include "base/enum_text.h"

#include <QByteArray>
#include <QString>

namespace varnel::projects_app {

VARNEL_ENUM(ProjectScreenKind, phone, tablet, landscape)

struct ProjectScreenCapture {
    QString fileName;
    QString title;
    QByteArray bytes;
    // A name without the prefix counts as a phone capture.
    ProjectScreenKind kind() const;
    bool operator==(const ProjectScreenCapture&) const = default;
};

// The title a capture file shows: the name without its extension and prefix, underscores as blanks.
QString projectScreenTitleOf(const QString& fileName);

} // namespace varnel::projects_app
