#pragma once
// The phone or tablet for QML, resolved in the theme where it is declared: the device, orientation,
// model width, finish and the three switches (undefined: the finish's default) go in, the parts
// come out as one `MockupDeviceLook`, and the body's style record goes to the outlined container it
// is given (`container`). The caller's style record comes from C++ (`setStyle`). A style given
// `inputsFrom` takes every input from that one and resolves them in its own theme (a screen under a
// forced brightness).

#include "vexa_kit/mockup/mockup_device_parts.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class MockupDeviceStyle : public ResolvedStyleOf<MockupDeviceLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MockupDeviceLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Device device READ device WRITE setDevice NOTIFY inputsChanged)
    Q_PROPERTY(Orientation orientation READ orientation WRITE setOrientation NOTIFY inputsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(Finish finish READ finish WRITE setFinish NOTIFY inputsChanged)
    Q_PROPERTY(QVariant showCamera READ showCamera WRITE setShowCamera NOTIFY inputsChanged)
    Q_PROPERTY(QVariant showStatusBar READ showStatusBar WRITE setShowStatusBar NOTIFY inputsChanged)
    Q_PROPERTY(QVariant showGestureBar READ showGestureBar WRITE setShowGestureBar NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::MockupDeviceStyle* inputsFrom READ inputsFrom WRITE setInputsFrom NOTIFY
                       inputsChanged)

public:
    enum Device { Phone, Tablet };
    Q_ENUM(Device)
    enum Orientation { Portrait, Landscape };
    Q_ENUM(Orientation)
    enum Finish { Realistic, Flat };
    Q_ENUM(Finish)

    explicit MockupDeviceStyle(QObject* parent = nullptr);

    Device device() const { return device_; }
    void setDevice(Device device) { set(device_, device); }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation) { set(orientation_, orientation); }
    double width() const { return width_; }
    void setWidth(double width) { set(width_, width); }
    Finish finish() const { return finish_; }
    void setFinish(Finish finish) { set(finish_, finish); }
    QVariant showCamera() const { return switchValue(showCamera_); }
    void setShowCamera(const QVariant& value) { set(showCamera_, switchOf(value)); }
    QVariant showStatusBar() const { return switchValue(showStatusBar_); }
    void setShowStatusBar(const QVariant& value) { set(showStatusBar_, switchOf(value)); }
    QVariant showGestureBar() const { return switchValue(showGestureBar_); }
    void setShowGestureBar(const QVariant& value) { set(showGestureBar_, switchOf(value)); }
    void setStyle(const std::optional<vexa_core::CoreMockupDeviceStyle>& style) { set(style_, style); }
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    MockupDeviceStyle* inputsFrom() const { return inputsFrom_; }
    void setInputsFrom(MockupDeviceStyle* source);

signals:
    void inputsChanged();

protected:
    MockupDeviceLook resolve(const ThemeData& theme) const override;

private:
    template <class T>
    void set(T& input, const T& value)
    {
        if (input == value)
            return;
        update(input, value);
        emit inputsChanged();
    }
    static std::optional<bool> switchOf(const QVariant& value);
    static QVariant switchValue(const std::optional<bool>& value) { return value ? QVariant(*value) : QVariant(); }
    void handOver();
    void copyInputs();

    Device device_ = Phone;
    Orientation orientation_ = Portrait;
    double width_ = 160;
    Finish finish_ = Realistic;
    std::optional<bool> showCamera_;
    std::optional<bool> showStatusBar_;
    std::optional<bool> showGestureBar_;
    std::optional<vexa_core::CoreMockupDeviceStyle> style_;
    QPointer<OutlinedContainerStyle> container_;
    QPointer<MockupDeviceStyle> inputsFrom_;
    QMetaObject::Connection sourceChanges_;
};

} // namespace varnel::vexa_kit
