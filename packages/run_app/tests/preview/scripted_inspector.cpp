/*
 * Answers the inspector calls from coroutines that finish without waiting, with all state kept in
 * the ScriptedInspectors object. make notes the address and hands out an inspector that refers
 * back to that object, which must therefore outlive it. pick emits on the shared events object, so
 * one pick reaches the listeners of every inspector made there.
 */
#include "scripted_inspector.h"

namespace varnel::run_app::testing {

using preview_inspector::PreviewSelection;

namespace {

PreviewSelection projectWidget(const QString& valueId)
{
    const preview_inspector::PreviewSourceLocation location{QStringLiteral("lib/main.dart"), 12, 7};
    return PreviewSelection{.valueId = valueId,
                            .widgetType = QStringLiteral("Greeting"),
                            .location = location,
                            .path = {preview_inspector::PreviewPathNode{valueId, QStringLiteral("Greeting"), location}},
                            .isProject = true};
}

} // namespace

std::unique_ptr<PreviewInspectorPort> ScriptedInspectors::make(const QUrl& uri)
{
    made.append(uri);
    return std::make_unique<ScriptedInspector>(*this);
}

void ScriptedInspectors::pick(const QString& valueId)
{
    emit events.event(preview_inspector::PreviewSelectionChanged{projectWidget(valueId)});
}

QCoro::Task<preview_inspector::PreviewInspectorStatus> ScriptedInspector::connect()
{
    co_return log_.status;
}

QCoro::Task<void> ScriptedInspector::setSelectMode(bool)
{
    co_return;
}

QCoro::Task<std::optional<PreviewSelection>> ScriptedInspector::select(QString valueId)
{
    co_return projectWidget(valueId);
}

QCoro::Task<void> ScriptedInspector::highlight(QString)
{
    co_return;
}

QCoro::Task<std::optional<PreviewSelection>> ScriptedInspector::resolve(preview_inspector::PreviewResolveQuery)
{
    co_return std::nullopt;
}

QMetaObject::Connection ScriptedInspector::listen(QObject* context, Listener listener)
{
    // The connection ends with context or when the caller disconnects it, not with this inspector,
    // because the sender is the shared events object.
    return QObject::connect(&log_.events, &ScriptedEvents::event, context, std::move(listener));
}

} // namespace varnel::run_app::testing
