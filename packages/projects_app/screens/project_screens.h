#pragma once
// The store-screen gallery and preview of one project, as the app state hands them to the main
// window: views of the package's module that load the captures by themselves and write nothing.

#include <QQuickItem>
#include <QString>

namespace varnel::projects_app {

// The folder the app keeps a project's store screenshots in, relative to the project.
inline const QString projectScreensFolder = QStringLiteral("store-assets/screens");

// Null without an engine under `parent`.
QQuickItem* createProjectScreenGallery(QQuickItem* parent, const QString& projectDirectory, const QString& folder);
QQuickItem* createProjectScreenPreview(QQuickItem* parent, const QString& projectDirectory, const QString& folder);

} // namespace varnel::projects_app
