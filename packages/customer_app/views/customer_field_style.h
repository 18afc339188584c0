#pragma once
// The customer mode's text field look, resolved in C++ and handed to the kit field it decorates:
// fill by the enabled flag, border by the error flag, a caller's override merged over it.

#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {
class TextFieldStyle;
}

namespace varnel::customer_app {

vexa_core::CoreTextFieldStyle customerFieldStyle(bool enabled, bool error,
                                                 const std::optional<vexa_core::CoreTextFieldStyle>& override = std::nullopt);

class CustomerFieldLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fieldEnabled READ fieldEnabled WRITE setFieldEnabled NOTIFY changed)
    Q_PROPERTY(bool error READ error WRITE setError NOTIFY changed)
    // The kit field's `fieldStyle`.
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY changed)

public:
    using QObject::QObject;

    bool fieldEnabled() const { return enabled_; }
    void setFieldEnabled(bool enabled);
    bool error() const { return error_; }
    void setError(bool error);
    QObject* target() const;
    void setTarget(QObject* target);
    // Set by C++ owners.
    void setOverride(std::optional<vexa_core::CoreTextFieldStyle> override);

signals:
    void changed();

private:
    void handOver();

    bool enabled_ = true;
    bool error_ = false;
    QPointer<vexa_kit::TextFieldStyle> target_;
    std::optional<vexa_core::CoreTextFieldStyle> override_;
};

} // namespace varnel::customer_app
