/*
 * Flattens picks and annotations into QVariant maps and lists that QML can read. The builders
 * nest: the annotation list is made entry by entry, each annotation embeds the map of its
 * selection, and each selection embeds the list of its path nodes. They are free functions without
 * shared state, and their results are copies, so a later change to a source value shows only after
 * a fresh call.
 */
#include "run_app/inspect/preview_inspect_view_data.h"

#include <cmath>

namespace varnel::run_app {

using namespace varnel::preview_inspector;

QVariantMap pathNodeData(const PreviewPathNode& node)
{
    return {{QStringLiteral("valueId"), node.valueId}, {QStringLiteral("widgetType"), node.widgetType}};
}

QVariantList pathData(const QList<PreviewPathNode>& path)
{
    QVariantList out;
    out.reserve(path.size());
    for (const PreviewPathNode& node : path)
        out.append(pathNodeData(node));
    return out;
}

namespace {

// Half away from zero, as the size is shown elsewhere in the program.
QString roundedSizeText(double value)
{
    // Going through an integer keeps QString::number from writing decimals or an exponent: 119.5
    // becomes "120".
    return QString::number(static_cast<long long>(std::llround(value)));
}

} // namespace

QVariantMap selectionData(const PreviewSelection& selection)
{
    // Absent optionals become empty strings, so these keys always exist. Bounds of 119.5 by 48.2
    // give the size "120×48".
    QVariantMap out{
            {QStringLiteral("valueId"), selection.valueId},
            {QStringLiteral("widgetType"), selection.widgetType},
            {QStringLiteral("text"), selection.text.value_or(QString())},
            {QStringLiteral("size"), selection.bounds ? roundedSizeText(selection.bounds->width) + QStringLiteral("×") + roundedSizeText(selection.bounds->height) : QString()},
            {QStringLiteral("substitutedFrom"), selection.substitutedFrom.value_or(QString())},
            {QStringLiteral("hasLocation"), selection.location.has_value()},
            {QStringLiteral("path"), pathData(selection.path)},
    };
    if (const auto& location = selection.location) {
        // For "lib/main.dart" the last slash is at 3, so the name starts at 4: "main.dart".
        // Without a slash lastIndexOf gives -1, and the start of 0 keeps the whole path.
        const QString fileName = location->path.mid(location->path.lastIndexOf(QLatin1Char('/')) + 1);
        out.insert(QStringLiteral("location"), location->toString());
        out.insert(QStringLiteral("fileLine"), fileName + QLatin1Char(':') + QString::number(location->line));
        out.insert(QStringLiteral("sourcePath"), location->path);
        out.insert(QStringLiteral("line"), location->line);
        out.insert(QStringLiteral("column"), location->column);
    } else {
        out.insert(QStringLiteral("location"), QString());
        out.insert(QStringLiteral("fileLine"), QString());
    }
    return out;
}

QVariantMap annotationData(const PreviewAnnotation& annotation)
{
    return {
            {QStringLiteral("number"), annotation.number},
            {QStringLiteral("intent"), enumName(annotation.intent)},
            {QStringLiteral("intentLabel"), labelOf(annotation.intent)},
            {QStringLiteral("request"), annotation.request},
            {QStringLiteral("stale"), annotation.stale},
            {QStringLiteral("selection"), selectionData(annotation.selection)},
    };
}

QVariantList annotationsData(const QList<PreviewAnnotation>& annotations)
{
    QVariantList out;
    out.reserve(annotations.size());
    for (const PreviewAnnotation& annotation : annotations)
        out.append(annotationData(annotation));
    return out;
}

} // namespace varnel::run_app
