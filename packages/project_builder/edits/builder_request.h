#pragma once
// One chat request as the editor receives it: the person's message, the project folder as the
// workbench holds it (links not yet resolved) and the widgets picked in the preview, if any.

#include "project_builder/feedback/builder_selection.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::project_builder {

struct BuilderRequest {
    QString request;
    QString projectPath;
    QList<BuilderSelection> selections;
    std::optional<ScreenFeedbackContext> feedbackContext;
    bool includeScreenshots = false;

    struct Changes {
        std::optional<QList<BuilderSelection>> selections;
        std::optional<std::optional<ScreenFeedbackContext>> feedbackContext;
        std::optional<bool> includeScreenshots;
    };
    // A copy with the new message; what `changes` leaves out, and always the project path, is kept.
    BuilderRequest copyWith(QString newRequest, Changes changes = {}) const;

    bool operator==(const BuilderRequest&) const = default;
};

} // namespace varnel::project_builder
