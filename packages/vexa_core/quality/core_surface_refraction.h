#pragma once
// How a glass surface bends what lies behind it: a refracting rim, a lens over the body, colour
// separation at the rim, and the blur the kit adds instead when it cannot draw refraction.

#include "base/enum_text.h"
#include "base/json.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreRefractionModel, snell)

struct CoreSurfaceRefraction {
    double bezel = 0;
    double strength = 0;
    double refractiveIndex = 1.5;
    double dispersion = 0;
    double lens = 0;
    double fallbackBlurAdd = 0;
    CoreRefractionModel model = CoreRefractionModel::snell;

    struct Changes {
        std::optional<double> dispersion = std::nullopt;
        std::optional<double> lens = std::nullopt;
        std::optional<double> strength = std::nullopt;
    };
    CoreSurfaceRefraction copyWith(const Changes& changes) const;

    // At fade progress t (1 = fully present): strength and lens shrink with t, the rest is kept.
    CoreSurfaceRefraction dissolvedAt(double t) const;

    // "CoreSurfaceRefraction(bezel: …, strength: …, index: …, dispersion: …, lens: …, fallbackBlurAdd: …,
    // model: snell)".
    QString toString() const;
    // Every number in field order; the model is not written.
    varnel::Json toJson() const;
    bool operator==(const CoreSurfaceRefraction&) const = default;
};

size_t qHash(const CoreSurfaceRefraction& refraction, size_t seed = 0);
void PrintTo(const CoreSurfaceRefraction& refraction, std::ostream* out);

} // namespace varnel::vexa_core
