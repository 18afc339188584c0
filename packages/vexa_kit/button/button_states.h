#pragma once
// The interaction states a button's look depends on. Disabled wins over pressed, pressed over
// hovered and focused.

namespace varnel::vexa_kit {

struct ButtonStates {
    bool disabled = false;
    bool hovered = false;
    bool focused = false;
    bool pressed = false;

    bool operator==(const ButtonStates&) const = default;
};

} // namespace varnel::vexa_kit
