/*
 * Maps each environment to its file name and its label. Development leaves the switch and shares
 * the final return, so both functions return a string for a value outside the enumerators too.
 */
#include "projects_app/environment/project_environment.h"

namespace varnel::projects_app {

QString fileNameOf(ProjectEnvironment environment)
{
    switch (environment) {
    case ProjectEnvironment::staging:
        return QStringLiteral(".env.staging");
    case ProjectEnvironment::production:
        return QStringLiteral(".env.production");
    case ProjectEnvironment::development:
        break;
    }
    return QStringLiteral(".env.development");
}

QString labelOf(ProjectEnvironment environment)
{
    switch (environment) {
    case ProjectEnvironment::staging:
        return QStringLiteral("스테이징");
    case ProjectEnvironment::production:
        return QStringLiteral("운영");
    case ProjectEnvironment::development:
        break;
    }
    return QStringLiteral("개발");
}

} // namespace varnel::projects_app
