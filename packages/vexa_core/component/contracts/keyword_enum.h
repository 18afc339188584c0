#pragma once
// VARNEL_ENUM for enumerations with a value named like a C++ keyword: the enumerator takes a trailing
// underscore (`inline_`) while its text form and parsed name stay the plain word, given here as the
// spelled list:
//
//   VARNEL_KEYWORD_ENUM(CoreAlertLayout, "stacked, inline", stacked, inline_)

#include "base/enum_text.h"

#define VARNEL_KEYWORD_ENUM(Name, spelled, ...)                                                         \
    enum class Name { __VA_ARGS__ };                                                                    \
    inline const ::varnel::EnumNames& enumNames(Name)                                             \
    {                                                                                                   \
        static const ::varnel::EnumNames names(#Name, spelled);                                   \
        return names;                                                                                   \
    }                                                                                                   \
    inline QString toString(Name value) { return enumNames(value).text(int(value)); }                   \
    inline QString enumName(Name value) { return enumNames(value).name(int(value)); }
