/*
 * Decides when focus arrives whether the ring is due, and checks that decision against the current
 * highlight mode at drawing time.
 */
#include "vexa_kit/interaction/input_focus_ring.h"

#include "vexa_kit/interaction/focus_highlight.h"

namespace varnel::vexa_kit {

void InputFocusRing::adopt(const QQuickItem* node)
{
    modality_.blur();
    // An item adopted with focus already on it starts with the ring due.
    lastFocus_ = node && node->hasActiveFocus();
    ring_ = lastFocus_;
}

void InputFocusRing::focusChanged(const QQuickItem* node)
{
    const bool focused = node && node->hasActiveFocus();
    // Only real changes pass, so one focus gain consults the modality once.
    if (focused == lastFocus_)
        return;
    lastFocus_ = focused;
    if (focused) {
        ring_ = modality_.focus(highlightIsKeyboard());
    } else {
        modality_.blur();
        ring_ = false;
    }
}

bool InputFocusRing::shows(const QQuickItem* node) const
{
    return node && node->hasActiveFocus() && ring_ && highlightIsKeyboard();
}

bool InputFocusRing::highlightIsKeyboard() const
{
    return !highlight_ || highlight_->highlightIsKeyboard();
}

} // namespace varnel::vexa_kit
