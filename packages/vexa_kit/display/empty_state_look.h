/*
 * Lets QML choose a variant and a tone and read back the resolved style. Both setters go through
 * setInput, which drops equal values and otherwise updates the field and then calls
 * announceInputs; resolve reads the stored inputs and leaves the work to resolveEmptyState.
 */
#pragma once
// The empty state's resolved style for QML, in the theme where it is declared; a caller's style
// record comes from C++.

#include "vexa_kit/display/empty_state_style.h"
#include "vexa_kit/display/display_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class EmptyStateStyle : public DisplayStyleOf<ResolvedEmptyState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedEmptyState value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(Tone tone READ tone WRITE setTone NOTIFY inputsChanged)

public:
    // In the design core's orders.
    enum Variant { Normal, Compact, Large };
    Q_ENUM(Variant)
    enum Tone { Neutral, Failure, Success };
    Q_ENUM(Tone)

    using DisplayStyleOf::DisplayStyleOf;
    Variant variant() const { return variant_; }
    void setVariant(Variant variant) { setInput(variant_, variant); }
    Tone tone() const { return tone_; }
    void setTone(Tone tone) { setInput(tone_, tone); }
    // Calls update directly rather than setInput, since no QML property exposes the style and so
    // none needs announcing.
    void setStyle(const std::optional<vexa_core::CoreEmptyStateStyle>& style) { update(style_, style); }

signals:
    // Shared by variant and tone, so a change to either makes bindings on both evaluate again.
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedEmptyState resolve(const ThemeData& theme) const override
    {
        // Casts by number: Failure is 1 and becomes the core tone with value 1, so reordering
        // either enum would change the look.
        return resolveEmptyState(theme, style_, vexa_core::CoreEmptyStateTone(int(tone_)),
                                 vexa_core::CoreEmptyStateVariant(int(variant_)));
    }

private:
    Variant variant_ = Normal;
    Tone tone_ = Neutral;
    std::optional<vexa_core::CoreEmptyStateStyle> style_;
};

} // namespace varnel::vexa_kit
