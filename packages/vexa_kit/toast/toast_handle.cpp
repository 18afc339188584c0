#include "vexa_kit/toast/toast_handle.h"

#include "vexa_kit/toast/toast_layer.h"

namespace varnel::vexa_kit {

ToastHandle::ToastHandle(std::shared_ptr<const ToastEntry> entry, ToastLayer* layer)
    : entry_(std::move(entry)), layer_(layer)
{
}

void ToastHandle::close()
{
    if (!layer_)
        return;
    closing_ = true;
    emit isClosingChanged();
    // Detached first, so that a close() from inside the rebuild does nothing.
    ToastLayer* layer = std::exchange(layer_, nullptr);
    layer->rebuild(entry_->location);
}

} // namespace varnel::vexa_kit
