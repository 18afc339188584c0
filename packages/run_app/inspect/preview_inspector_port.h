#pragma once
// What the inspect controller needs of a preview inspector: its five operations and its events.
// The real one is a VmServicePreviewInspector seen through VmServiceInspectorPort; a scripted one
// stands in where a test must time an answer the stand-in debug service cannot.

#include "preview_inspector/inspector/preview_inspector_events.h"
#include "preview_inspector/selection/preview_resolve_query.h"
#include "preview_inspector/selection/preview_selection.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::preview_inspector {
class VmServicePreviewInspector;
}

namespace varnel::run_app {

class PreviewInspectorPort {
public:
    using Listener = std::function<void(const preview_inspector::PreviewInspectorEvent&)>;

    virtual ~PreviewInspectorPort() = default;
    virtual QCoro::Task<preview_inspector::PreviewInspectorStatus> connect() = 0;
    virtual QCoro::Task<void> setSelectMode(bool enabled) = 0;
    virtual QCoro::Task<std::optional<preview_inspector::PreviewSelection>> select(QString valueId) = 0;
    virtual QCoro::Task<void> highlight(QString valueId) = 0;
    virtual QCoro::Task<std::optional<preview_inspector::PreviewSelection>> resolve(preview_inspector::PreviewResolveQuery query) = 0;
    // Events reach `listener` until the connection is broken or `context` goes.
    virtual QMetaObject::Connection listen(QObject* context, Listener listener) = 0;
};

class VmServiceInspectorPort final : public PreviewInspectorPort {
public:
    explicit VmServiceInspectorPort(preview_inspector::VmServicePreviewInspector& inspector) : inspector_(inspector) {}

    QCoro::Task<preview_inspector::PreviewInspectorStatus> connect() override;
    QCoro::Task<void> setSelectMode(bool enabled) override;
    QCoro::Task<std::optional<preview_inspector::PreviewSelection>> select(QString valueId) override;
    QCoro::Task<void> highlight(QString valueId) override;
    QCoro::Task<std::optional<preview_inspector::PreviewSelection>> resolve(preview_inspector::PreviewResolveQuery query) override;
    QMetaObject::Connection listen(QObject* context, Listener listener) override;

private:
    preview_inspector::VmServicePreviewInspector& inspector_;
};

// A port that owns its inspector. Going away, it disposes the inspector in the background and
// deletes it once the clean-up in the app has ended.
class OwningVmServiceInspectorPort final : public PreviewInspectorPort {
public:
    explicit OwningVmServiceInspectorPort(std::unique_ptr<preview_inspector::VmServicePreviewInspector> inspector);
    ~OwningVmServiceInspectorPort() override;

    QCoro::Task<preview_inspector::PreviewInspectorStatus> connect() override { return port_.connect(); }
    QCoro::Task<void> setSelectMode(bool enabled) override { return port_.setSelectMode(enabled); }
    QCoro::Task<std::optional<preview_inspector::PreviewSelection>> select(QString valueId) override
    {
        return port_.select(std::move(valueId));
    }
    QCoro::Task<void> highlight(QString valueId) override { return port_.highlight(std::move(valueId)); }
    QCoro::Task<std::optional<preview_inspector::PreviewSelection>> resolve(preview_inspector::PreviewResolveQuery query) override
    {
        return port_.resolve(std::move(query));
    }
    QMetaObject::Connection listen(QObject* context, Listener listener) override { return port_.listen(context, std::move(listener)); }

private:
    std::unique_ptr<preview_inspector::VmServicePreviewInspector> inspector_;
    VmServiceInspectorPort port_;
};

} // namespace varnel::run_app
