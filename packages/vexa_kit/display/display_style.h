#pragma once
// The base of the display views' resolved styles: an input QML sets resolves the style again and
// tells QML that the inputs changed, only when the input differs.

#include "vexa_kit/theme/resolved_style.h"

namespace varnel::vexa_kit {

template <class Result>
class DisplayStyleOf : public ResolvedStyleOf<Result> {
public:
    using ResolvedStyleOf<Result>::ResolvedStyleOf;

protected:
    // Emits the subclass's `inputsChanged` (a template cannot declare signals).
    virtual void announceInputs() = 0;

    template <class T>
    void setInput(T& input, const T& value)
    {
        if (input == value)
            return;
        this->update(input, value);
        announceInputs();
    }
};

} // namespace varnel::vexa_kit
