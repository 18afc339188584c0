#pragma once
// The system texts of the workspace chat's turns: what the model is told about the reply it must give.

#include <QString>

namespace varnel::project_builder {

// The instructions for a proposal: literal, unique find-and-replace edits in one JSON object.
QString editPrompt();
// Appended after a line feed when picked widgets go with the request.
QString selectionPrompt();
// For a turn without project files: a reply and whether the request needs the open app.
QString answerOnlyPrompt();

} // namespace varnel::project_builder
