#pragma once
// The application's focus highlight mode: keyboard after a key press, pointer after a mouse, touch or
// tablet press. Focus rings follow it, so keyboard focus shows a ring and focus that a click gave
// does not. One per application (it watches every event through an application event filter); the
// engine's services own it, and views find it there.

#include <QObject>

namespace varnel::vexa_kit {

class FocusHighlight : public QObject {
    Q_OBJECT

public:
    // Watches the application's events until destroyed.
    explicit FocusHighlight(QObject* parent = nullptr);
    ~FocusHighlight() override;

    // True until the first pointer press: desktops start in keyboard mode.
    bool highlightIsKeyboard() const { return keyboard_; }
    // What an input event says about the mode (tests feed events by hand).
    void observe(const QEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void highlightModeChanged();

private:
    bool keyboard_ = true;
};

} // namespace varnel::vexa_kit
