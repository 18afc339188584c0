/*
 * Resolves a device from the inputs held here and pushes the body's style into a container
 * whenever the value changes or a container is set. A style can also follow another one: it copies
 * that style's inputs at once and again on each of its `inputsChanged` signals, then resolves them
 * against its own theme.
 */
#include "vexa_kit/mockup/mockup_device_look.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

MockupDeviceStyle::MockupDeviceStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    connect(this, &ResolvedStyle::valueChanged, this, &MockupDeviceStyle::handOver);
}

std::optional<bool> MockupDeviceStyle::switchOf(const QVariant& value)
{
    // Undefined and null both mean "not set", which is kept apart from an explicit false.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toBool();
}

void MockupDeviceStyle::setContainer(OutlinedContainerStyle* container)
{
    if (container_ == container)
        return;
    container_ = container;
    handOver();
    emit inputsChanged();
}

void MockupDeviceStyle::setInputsFrom(MockupDeviceStyle* source)
{
    if (inputsFrom_ == source)
        return;
    // Without this, the former source would still trigger copies after being replaced.
    disconnect(sourceChanges_);
    inputsFrom_ = source;
    if (source)
        sourceChanges_ = connect(source, &MockupDeviceStyle::inputsChanged, this, &MockupDeviceStyle::copyInputs);
    // With a null source this copies nothing, so the inputs keep their last values.
    copyInputs();
    emit inputsChanged();
}

void MockupDeviceStyle::copyInputs()
{
    // The container is not among the copied inputs. Each input that differs emits `inputsChanged`
    // by itself, so a style following this one is updated in turn.
    const MockupDeviceStyle* s = inputsFrom_;
    if (!s)
        return;
    set(device_, s->device_);
    set(orientation_, s->orientation_);
    set(width_, s->width_);
    set(finish_, s->finish_);
    set(showCamera_, s->showCamera_);
    set(showStatusBar_, s->showStatusBar_);
    set(showGestureBar_, s->showGestureBar_);
    set(style_, s->style_);
}

void MockupDeviceStyle::handOver()
{
    if (container_)
        container_->setStyle(value().device.bodyStyle);
}

MockupDeviceLook MockupDeviceStyle::resolve(const ThemeData& theme) const
{
    // The enums are cast by number, here and below, so their order in the header must match that
    // of the core enums.
    const MockupDeviceOptions options{.finish = CoreMockupDeviceFinish(int(finish_)),
                                      .showCamera = showCamera_,
                                      .showStatusBar = showStatusBar_,
                                      .showGestureBar = showGestureBar_,
                                      .mockupDeviceStyle = style_,
                                      .frameColor = std::nullopt};
    return mockupDeviceLookOf(resolveMockupDevice(theme, CoreMockupDevice(int(device_)),
                                                  CoreMockupOrientation(int(orientation_)), width_, options));
}

} // namespace varnel::vexa_kit
