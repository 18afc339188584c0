/*
 * Keeps a file's text together with the variables parsed from it, so the two cannot disagree.
 */
#include "projects_app/environment/project_environment_document.h"

namespace varnel::projects_app {

// Parses the member `text_`, since the parameter has been moved from by then; `text_` must
// therefore stay declared before `values_`.
ProjectEnvironmentDocument::ProjectEnvironmentDocument(ProjectEnvironment environment, QString text,
                                                       std::optional<Timestamp> modified, std::optional<QString> contentHash)
    : environment_(environment)
    , text_(std::move(text))
    , modified_(modified)
    , contentHash_(std::move(contentHash))
    , values_(parseEnvironmentText(text_))
{
}

} // namespace varnel::projects_app
