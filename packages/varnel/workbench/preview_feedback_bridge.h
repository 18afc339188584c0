#pragma once
// Annotations made on the previewed screen, in the form the chats take screen feedback in: one
// selection per annotation, the screen facts as the feedback's context, and the text that both make
// together (what copying puts on the clipboard). Whether an annotation had gone stale is not carried.

#include "run_app/preview/preview_screen_info.h"
#include "project_builder/feedback/builder_selection.h"
#include "run_app/inspect/preview_annotation.h"

#include <QList>
#include <QString>

namespace varnel::app {

using run_app::PreviewScreenInfo;

struct PreviewFeedbackBridge {
    static project_builder::ScreenFeedbackContext context(const PreviewScreenInfo& screen);
    static QList<project_builder::BuilderSelection> selections(const QList<run_app::PreviewAnnotation>& annotations);
    static QString text(const QList<run_app::PreviewAnnotation>& annotations, const PreviewScreenInfo& screen);
};

} // namespace varnel::app
