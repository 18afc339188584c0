#pragma once
// The picks and annotations as the QML views read them: plain maps with the texts the views show
// already derived (the rounded size, the location, the row's file and line), so a view never
// formats a value itself and every view shows the same text for the same value.

#include "run_app/inspect/preview_annotation.h"

#include <QVariantList>
#include <QVariantMap>

namespace varnel::run_app {

// valueId, widgetType
QVariantMap pathNodeData(const preview_inspector::PreviewPathNode& node);
QVariantList pathData(const QList<preview_inspector::PreviewPathNode>& path);
// valueId, widgetType, text ("" without), size ("W×H", "" without bounds), substitutedFrom ("" without),
// hasLocation, location ("path:line:column"), fileLine ("<file name>:line"), sourcePath, line, column, path.
QVariantMap selectionData(const preview_inspector::PreviewSelection& selection);
// number, intent (its name), intentLabel, request, stale, selection.
QVariantMap annotationData(const PreviewAnnotation& annotation);
QVariantList annotationsData(const QList<PreviewAnnotation>& annotations);

} // namespace varnel::run_app
