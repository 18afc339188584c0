#pragma once
// Reads the store-screenshot captures of a project back: the PNG files directly in one folder of
// the project, in file-name order. One file that breaks a rule fails the whole folder, so the views
// show an error rather than a silently shorter list. Nothing here writes.

#include "core/contract/human_document_port.h"
#include "projects_app/screens/project_screen_capture.h"

#include <QCoroTask>
#include <QList>
#include <functional>
#include <memory>

namespace varnel::projects_app {

// The most a capture file may hold (32 MiB), and the most pixels its header may claim.
inline constexpr qint64 kMaxProjectScreenBytes = 33554432;
inline constexpr qint64 kMaxProjectScreenPixels = 32000000;

// Makes the reader that checks each capture against the path rules of the (resolved) root; the
// human-edit writer of that root unless a test wraps it.
using ProjectScreenReaderFactory = std::function<std::unique_ptr<core::HumanDocumentPort>(const QString& root)>;

class ProjectScreenCatalog {
public:
    // `folder` is relative to `root` (the app always passes "store-assets/screens").
    ProjectScreenCatalog(QString root, QString folder, ProjectScreenReaderFactory makeReader = {});

    // A missing folder is an empty list. Raises FileSystemError for a folder outside the project and
    // an unreadable or oversized file, FormatError for a file that is no PNG or claims too many pixels.
    QCoro::Task<QList<ProjectScreenCapture>> load() const;

private:
    QString root_;
    QString folder_;
    ProjectScreenReaderFactory makeReader_;
};

} // namespace varnel::projects_app
