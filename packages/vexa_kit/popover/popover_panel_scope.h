#pragma once
// The focus scope round a floating panel, filling the overlay: it takes the focus when asked (the
// modal one after the first frame), gives it up once the panel closes, and maps Escape (no modifier,
// repeats included) to dismissal when the panel dismisses on outside taps. It publishes the panel's
// state to the content as the overlay handler it sits in.

#include "vexa_kit/popover/overlay_handler_state.h"

#include <QQuickItem>
#include <functional>

namespace varnel::vexa_kit {

class PopoverPanelScope : public QQuickItem {
    Q_OBJECT

public:
    explicit PopoverPanelScope(QQuickItem* parent = nullptr);

    // None: Escape goes on to the items above.
    void setEscapeAction(std::function<void()> action) { escape_ = std::move(action); }
    // Gives the focus up and takes it no more.
    void refuseFocus();
    // Takes the focus unless it refuses it.
    void takeFocus();
    bool refusesFocus() const { return refuses_; }
    void publishHandlerState(QObject* state) { handlerState_.set(state); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> escape_;
    bool refuses_ = false;
    ScopePublication<OverlayHandlerStateValue> handlerState_{this};
};

} // namespace varnel::vexa_kit
