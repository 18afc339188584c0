/*
 * Creates the gallery and the preview through the shared view factory, each from its own QML file,
 * with the project directory and folder as initial properties under the same names.
 */
#include "projects_app/screens/project_screens.h"

#include "projects_app/views/project_view_factory.h"

namespace varnel::projects_app {

QQuickItem* createProjectScreenGallery(QQuickItem* parent, const QString& projectDirectory, const QString& folder)
{
    return createProjectView(parent, QStringLiteral("ProjectScreenGallery.qml"),
                             {{QStringLiteral("projectDirectory"), projectDirectory}, {QStringLiteral("folder"), folder}});
}

QQuickItem* createProjectScreenPreview(QQuickItem* parent, const QString& projectDirectory, const QString& folder)
{
    return createProjectView(parent, QStringLiteral("ProjectScreenPreview.qml"),
                             {{QStringLiteral("projectDirectory"), projectDirectory}, {QStringLiteral("folder"), folder}});
}

} // namespace varnel::projects_app
