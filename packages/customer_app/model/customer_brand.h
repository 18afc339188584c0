#pragma once
// The checked form of a build plan's brand. Nothing of it is kept: a brand that does not pass the
// check is simply absent, and never fails the plan that carries it.

#include "base/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::customer_app {

struct CustomerBrand {
    QList<QString> colors;
    std::optional<QString> tone;
    std::optional<QString> shape;
    std::optional<QString> depth;
    std::optional<QString> motion;
    QList<QString> keywords;

    // None unless `value` is an object whose "colors" is a non-empty array of "#rrggbb" texts.
    static std::optional<CustomerBrand> fromJson(const Json& value);
    bool operator==(const CustomerBrand&) const = default;
};

} // namespace varnel::customer_app
