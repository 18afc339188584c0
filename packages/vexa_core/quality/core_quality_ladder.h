#pragma once
// The quality ladder: which backdrop effects each lower quality tier gives up, and the settling rules
// that apply it to a surface token and a refraction. The system always runs at the `full` tier.

#include "base/enum_text.h"
#include "vexa_core/quality/core_surface_refraction.h"
#include "vexa_core/surface/core_surface_token.h"

#include <QList>
#include <QSet>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreQualityTier, full, noRefraction, solid)
VARNEL_ENUM(CoreQualityEffect, refraction, backdropPass)

inline size_t qHash(CoreQualityEffect effect, size_t seed = 0) { return ::qHash(int(effect), seed); }

struct CoreQualityStep {
    CoreQualityTier tier = CoreQualityTier::full;
    // The effects given up from this tier on.
    QSet<CoreQualityEffect> drops;

    // "CoreQualityStep(CoreQualityTier.noRefraction, drops: {CoreQualityEffect.refraction})".
    QString toString() const;
    bool operator==(const CoreQualityStep&) const = default;
};

size_t qHash(const CoreQualityStep& step, size_t seed = 0);
void PrintTo(const CoreQualityStep& step, std::ostream* out);

struct CoreQualityLadder {
    QList<CoreQualityStep> steps;

    // full (drops nothing), noRefraction (drops refraction), solid (drops the backdrop pass).
    static const CoreQualityLadder& standard();
    // The tier every surface is drawn at.
    static constexpr CoreQualityTier tierInForce = CoreQualityTier::full;

    QList<CoreQualityTier> tiers() const;
    // Everything dropped by the steps up to and including the tier's step.
    QSet<CoreQualityEffect> withheldAt(CoreQualityTier tier) const;
    // Whether the effect is withheld at the tier in force.
    bool withholds(CoreQualityEffect effect) const;

    // A transparent token made opaque when the backdrop pass is withheld; otherwise unchanged.
    std::optional<CoreSurfaceToken> settle(const std::optional<CoreSurfaceToken>& token) const;
    // The same at `tier` (a window drawn without shaders runs at `solid`).
    std::optional<CoreSurfaceToken> settle(const std::optional<CoreSurfaceToken>& token, CoreQualityTier tier) const;
    // None when refraction is withheld.
    std::optional<CoreSurfaceRefraction> settleRefraction(const std::optional<CoreSurfaceRefraction>& refraction) const;
    std::optional<CoreSurfaceRefraction> settleRefraction(const std::optional<CoreSurfaceRefraction>& refraction,
                                                          CoreQualityTier tier) const;

    // "CoreQualityLadder((full, noRefraction, solid))".
    QString toString() const;
    bool operator==(const CoreQualityLadder&) const = default;
};

size_t qHash(const CoreQualityLadder& ladder, size_t seed = 0);
void PrintTo(const CoreQualityLadder& ladder, std::ostream* out);

} // namespace varnel::vexa_core
