#pragma once
// Text and JSON of the light/dark value pairs of surface tokens, shared by their two types.

#include "base/json.h"

#include <QString>

namespace varnel::vexa_core::detail {

// "<Name>.same(v)" when both agree, else "<Name>(light: l, dark: d)".
QString modePairText(const char* name, double light, double dark);
varnel::Json modePairJson(double light, double dark);

} // namespace varnel::vexa_core::detail
