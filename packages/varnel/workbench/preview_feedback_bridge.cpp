/*
 * Converts preview annotations and screen facts into the project builder's feedback types. text()
 * runs both conversions and lets ScreenFeedbackMessage compose the result, so copied text rests on
 * the same data as the structured form. The functions keep no state between calls.
 */
#include "varnel/workbench/preview_feedback_bridge.h"

#include "project_builder/feedback/screen_feedback_message.h"

namespace varnel::app {

using project_builder::BuilderSelection;
using project_builder::BuilderSelectionIntent;

project_builder::ScreenFeedbackContext PreviewFeedbackBridge::context(const PreviewScreenInfo& screen)
{
    return project_builder::ScreenFeedbackContext{.appName = screen.appName,
                                                  .device = screen.device,
                                                  .viewportWidth = screen.width,
                                                  .viewportHeight = screen.height,
                                                  .theme = screen.theme};
}

QList<BuilderSelection> PreviewFeedbackBridge::selections(const QList<run_app::PreviewAnnotation>& annotations)
{
    // The output keeps the annotations' order, and an empty list gives an empty list.
    QList<BuilderSelection> out;
    out.reserve(annotations.size());
    for (const run_app::PreviewAnnotation& annotation : annotations) {
        const preview_inspector::PreviewSelection& picked = annotation.selection;
        // An intent other than question becomes a change request. The number is taken over as it
        // is, not recounted from the list position.
        BuilderSelection selection{
            .number = annotation.number,
            .intent = annotation.intent == run_app::PreviewAnnotationIntent::question ? BuilderSelectionIntent::question
                                                                                      : BuilderSelectionIntent::change,
            .request = annotation.request,
            .widgetType = picked.widgetType,
            .text = picked.text,
            .substitutedFrom = picked.substitutedFrom,
        };
        // Without a source location the path, line and column keep the selection's defaults.
        if (picked.location) {
            selection.sourcePath = picked.location->path;
            selection.line = picked.location->line;
            selection.column = picked.location->column;
        }
        // Only the type names are carried, in the same order: nodes Column, Row, Text become those
        // three strings.
        for (const preview_inspector::PreviewPathNode& node : picked.path)
            selection.path.append(node.widgetType);
        // Only the size is passed on, and a selection without bounds leaves the field unset.
        if (picked.bounds)
            selection.bounds = project_builder::BuilderSelectionBounds{picked.bounds->width, picked.bounds->height};
        out.append(std::move(selection));
    }
    return out;
}

QString PreviewFeedbackBridge::text(const QList<run_app::PreviewAnnotation>& annotations, const PreviewScreenInfo& screen)
{
    return project_builder::ScreenFeedbackMessage(context(screen), selections(annotations)).text();
}

} // namespace varnel::app
