#pragma once
// Whether a text input shows its focus ring: only when focus came from the keyboard. The input calls
// `adopt` when it takes an item to watch, `focusChanged` when that item's active focus changes,
// `pointerDown` on a press in it, and asks `shows` when it draws.

#include "vexa_core/util/core_input_focus_modality.h"

#include <QPointer>
#include <QQuickItem>

namespace varnel::vexa_kit {

class FocusHighlight;

class InputFocusRing {
public:
    // `highlight` (not owned; may be null: keyboard mode) tells the application's highlight mode.
    explicit InputFocusRing(const FocusHighlight* highlight = nullptr) : highlight_(highlight) {}

    void adopt(const QQuickItem* node);
    void focusChanged(const QQuickItem* node);
    void pointerDown() { modality_.pointerDown(); }
    bool shows(const QQuickItem* node) const;
    bool highlightIsKeyboard() const;

private:
    vexa_core::CoreInputFocusModality modality_;
    const FocusHighlight* highlight_;
    bool lastFocus_ = false;
    bool ring_ = false;
};

} // namespace varnel::vexa_kit
