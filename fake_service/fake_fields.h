#pragma once
// Lenient readers of request members for the stand-in's handlers: a handler checks what it needs
// and refuses the request itself, so a missing or mistyped member reads as empty or false here.

#include "base/json.h"

#include <QString>

namespace varnel::fake_service {

inline QString fakeFieldText(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? fromStd(found->get<std::string>()) : QString();
}

inline bool fakeFieldIs(const Json& object, const char* key, Json::value_t type)
{
    const auto found = object.find(key);
    return found != object.end() && found->type() == type;
}

} // namespace varnel::fake_service
