#include "vexa_kit/theme/resolved_style.h"

namespace varnel::vexa_kit {

ResolvedStyle::ResolvedStyle(QObject* parent) : QObject(parent) {}

void ResolvedStyle::componentComplete()
{
    complete_ = true;
    readAt(parent());
    reresolve();
}

void ResolvedStyle::reresolve()
{
    if (!complete_)
        return;
    const ThemeObject* theme = link() ? link()->value().data() : nullptr;
    if (resolveWith(theme ? &theme->themeData() : nullptr))
        emit valueChanged();
    // Only after the first themed value has reached the bindings.
    if (theme && !settled_) {
        settled_ = true;
        emit settledChanged();
    }
}

} // namespace varnel::vexa_kit
