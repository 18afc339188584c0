#pragma once
// A project's store screenshots as the gallery and the preview will show them, held as given until
// those views land: the project folder and the screens folder relative to it.

#include <QString>

namespace varnel::projects_app {

// The folder the app keeps a project's store screenshots in, relative to the project.
inline const QString projectScreensFolder = QStringLiteral("store-assets/screens");

struct ProjectScreenGallery {
    QString folder;
    QString screensFolder;
    bool operator==(const ProjectScreenGallery&) const = default;
};

struct ProjectScreenPreview {
    QString folder;
    QString screensFolder;
    bool operator==(const ProjectScreenPreview&) const = default;
};

} // namespace varnel::projects_app
