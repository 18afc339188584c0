#pragma once
// A resolved icon: SVG elements without the outer svg element, and the view box they are drawn in
// after the icon's flips and rotation.

#include "base/json.h"

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct IconSvgData {
    QString body;
    int width = 16;
    int height = 16;

    // {"body":…,"width":…,"height":…}
    varnel::Json toJson() const;
    QString toString() const;
    bool operator==(const IconSvgData&) const = default;
};

size_t qHash(const IconSvgData& data, size_t seed = 0);
void PrintTo(const IconSvgData& data, std::ostream* out);

} // namespace varnel::vexa_core
