#pragma once
// Lets an enclosing trigger (a dropdown's) learn that a clickable inside it was activated: a press
// inside calls the nearest scope's callback; in QML the scope emits `activated`. Readers find the
// scope without following it; a new callback notifies followers, the same one nobody.

#include "vexa_kit/theme/scope_link.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

struct ClickableActivationValue {
    using Value = std::shared_ptr<const std::function<void()>>;
};

class ClickableActivationScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ClickableActivationScope(QQuickItem* parent = nullptr);

    // Replaces `activated` as what an activation does.
    void setCallback(ClickableActivationValue::Value callback);
    const ClickableActivationValue::Value& callback() const { return published_.value(); }

    // Calls the callback of the nearest scope above `item`; nothing without one.
    static void activate(QQuickItem* item);

signals:
    void activated();

private:
    ScopePublication<ClickableActivationValue> published_;
};

} // namespace varnel::vexa_kit
