#pragma once
// Decides whether a field's newly gained focus shows as keyboard focus: a focus that follows a pointer
// press in the field never shows the ring, even when the platform is in keyboard-highlight mode.
// Owned by one field's focus-ring controller, on the UI thread.

namespace varnel::vexa_core {

class CoreInputFocusModality {
public:
    void pointerDown() { pointerPressed_ = true; }

    // `keyboardHighlight`: the platform's focus highlight is in keyboard mode. Consumes the press.
    bool focus(bool keyboardHighlight)
    {
        const bool keyboard = !pointerPressed_ && keyboardHighlight;
        pointerPressed_ = false;
        return keyboard;
    }

    void blur() { pointerPressed_ = false; }

private:
    bool pointerPressed_ = false;
};

} // namespace varnel::vexa_core
