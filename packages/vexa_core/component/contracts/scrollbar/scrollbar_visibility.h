#pragma once
// When a scrollbar shows and how thick it is. The first value prints as "auto", which C++ reserves,
// so the enumerator carries a trailing underscore while its text form keeps the plain name.

#include "base/enum_text.h"

namespace varnel::vexa_core {

enum class CoreScrollbarVisibility { auto_, always, thin, hidden };

inline const ::varnel::EnumNames& enumNames(CoreScrollbarVisibility)
{
    static const ::varnel::EnumNames names("CoreScrollbarVisibility", "auto, always, thin, hidden");
    return names;
}
inline QString toString(CoreScrollbarVisibility value) { return enumNames(value).text(int(value)); }
inline QString enumName(CoreScrollbarVisibility value) { return enumNames(value).name(int(value)); }

} // namespace varnel::vexa_core
