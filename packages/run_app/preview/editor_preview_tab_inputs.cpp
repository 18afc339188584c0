/*
 * Stores each input before emitting, so a directly connected slot reads the new value; equal
 * values are announced too, and setting several inputs emits once for each.
 */
#include "run_app/preview/editor_preview_tab_inputs.h"

namespace varnel::run_app {

void EditorPreviewTabInputs::setRunTargets(const QList<runner::RunTarget>& targets)
{
    runTargets_ = targets;
    emit changed();
}

void EditorPreviewTabInputs::setSelectedTargetId(const std::optional<QString>& id)
{
    selectedTargetId_ = id;
    emit changed();
}

void EditorPreviewTabInputs::setRunState(const runner::PreviewRunState& state)
{
    runState_ = state;
    emit changed();
}

void EditorPreviewTabInputs::setKeepLastGood(bool keep)
{
    keepLastGood_ = keep;
    emit changed();
}

void EditorPreviewTabInputs::setCallbacks(EditorPreviewTabCallbacks callbacks)
{
    callbacks_ = std::move(callbacks);
    emit changed();
}

void EditorPreviewTabInputs::setInspectRequests(PreviewInspectRequests* requests)
{
    // Held through a QPointer, so it reads as null once the requests object is destroyed, without
    // a further signal.
    inspectRequests_ = requests;
    emit changed();
}

} // namespace varnel::run_app
