/*
 * Forwards the port's operations to a VM service inspector and hands its event signal to a
 * listener; the owning variant also moves its inspector into a detached coroutine when destroyed.
 */
#include "run_app/inspect/preview_inspector_port.h"

#include "base/async.h"
#include "preview_inspector/inspector/vm_service_preview_inspector.h"

namespace varnel::run_app {

using namespace varnel::preview_inspector;

QCoro::Task<PreviewInspectorStatus> VmServiceInspectorPort::connect()
{
    return inspector_.connect();
}

QCoro::Task<void> VmServiceInspectorPort::setSelectMode(bool enabled)
{
    return inspector_.setSelectMode(enabled);
}

QCoro::Task<std::optional<PreviewSelection>> VmServiceInspectorPort::select(QString valueId)
{
    return inspector_.select(std::move(valueId));
}

QCoro::Task<void> VmServiceInspectorPort::highlight(QString valueId)
{
    return inspector_.highlight(std::move(valueId));
}

QCoro::Task<std::optional<PreviewSelection>> VmServiceInspectorPort::resolve(PreviewResolveQuery query)
{
    return inspector_.resolve(std::move(query));
}

QMetaObject::Connection VmServiceInspectorPort::listen(QObject* context, Listener listener)
{
    return QObject::connect(&inspector_, &VmServicePreviewInspector::event, context, std::move(listener));
}

// The inspector must not be null, as it is dereferenced here. Members initialise in declaration
// order, so inspector_ has to stay declared before port_, which binds to the object it holds.
OwningVmServiceInspectorPort::OwningVmServiceInspectorPort(std::unique_ptr<VmServicePreviewInspector> inspector)
    : inspector_(std::move(inspector)), port_(*inspector_)
{
}

OwningVmServiceInspectorPort::~OwningVmServiceInspectorPort()
{
    // The inspector travels as a by-value parameter because the coroutine frame keeps parameters
    // across suspension; a capture would die with this lambda when the destructor returns.
    auto disposing = [](std::unique_ptr<VmServicePreviewInspector> held) -> QCoro::Task<void> {
        QCoro::Task<void> cleaning = held->dispose();
        co_await std::move(cleaning);
    };
    detach(disposing(std::move(inspector_)), QStringLiteral("disposing a preview inspector"));
}

} // namespace varnel::run_app
