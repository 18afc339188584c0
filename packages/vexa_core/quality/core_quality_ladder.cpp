/*
 * Works out which backdrop effects a quality tier gives up and applies the result to surface
 * tokens and refractions. Drops add up along the step list: withheldAt gathers them, and withholds
 * and both settling rules decide from that set. The overloads without a tier pass tierInForce,
 * which is full, so on the standard ladder they hand back their input unchanged.
 */
#include "vexa_core/quality/core_quality_ladder.h"

#include <QStringList>
#include <algorithm>
#include <ostream>

namespace varnel::vexa_core {

QString CoreQualityStep::toString() const
{
    // QSet iterates in no fixed order, so the effects are sorted by enum value to give equal steps
    // the same text.
    QList<CoreQualityEffect> sorted(drops.begin(), drops.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList names;
    for (CoreQualityEffect effect : sorted)
        names.append(varnel::vexa_core::toString(effect));
    return QStringLiteral("CoreQualityStep(%1, drops: {%2})").arg(varnel::vexa_core::toString(tier), names.join(QStringLiteral(", ")));
}

size_t qHash(const CoreQualityStep& step, size_t seed)
{
    // QSet's own hash is order-independent.
    return qHashMulti(seed, int(step.tier), qHash(step.drops));
}

void PrintTo(const CoreQualityStep& step, std::ostream* out) { *out << step.toString().toStdString(); }

const CoreQualityLadder& CoreQualityLadder::standard()
{
    // A step lists just what it adds: solid does not repeat refraction, because withheldAt still
    // collects it from the step before.
    static const CoreQualityLadder ladder{{
            {CoreQualityTier::full, {}},
            {CoreQualityTier::noRefraction, {CoreQualityEffect::refraction}},
            {CoreQualityTier::solid, {CoreQualityEffect::backdropPass}},
    }};
    return ladder;
}

QList<CoreQualityTier> CoreQualityLadder::tiers() const
{
    QList<CoreQualityTier> result;
    for (const CoreQualityStep& step : steps)
        result.append(step.tier);
    return result;
}

QSet<CoreQualityEffect> CoreQualityLadder::withheldAt(CoreQualityTier tier) const
{
    QSet<CoreQualityEffect> withheld;
    // The order of steps carries the meaning. On the standard ladder, solid yields both refraction
    // and backdropPass, while noRefraction stops after the second step. A tier that has no step
    // never reaches the break, so it withholds the drops of the whole ladder.
    for (const CoreQualityStep& step : steps) {
        withheld.unite(step.drops);
        if (step.tier == tier)
            break;
    }
    return withheld;
}

bool CoreQualityLadder::withholds(CoreQualityEffect effect) const { return withheldAt(tierInForce).contains(effect); }

std::optional<CoreSurfaceToken> CoreQualityLadder::settle(const std::optional<CoreSurfaceToken>& token) const
{
    return settle(token, tierInForce);
}

std::optional<CoreSurfaceToken> CoreQualityLadder::settle(const std::optional<CoreSurfaceToken>& token,
                                                          CoreQualityTier tier) const
{
    // An empty or already opaque token skips the set lookup and is returned as it came.
    if (token && token->usesTransparency() && withheldAt(tier).contains(CoreQualityEffect::backdropPass))
        return token->withoutTransparency();
    return token;
}

std::optional<CoreSurfaceRefraction> CoreQualityLadder::settleRefraction(
        const std::optional<CoreSurfaceRefraction>& refraction) const
{
    return settleRefraction(refraction, tierInForce);
}

std::optional<CoreSurfaceRefraction> CoreQualityLadder::settleRefraction(
        const std::optional<CoreSurfaceRefraction>& refraction, CoreQualityTier tier) const
{
    return withheldAt(tier).contains(CoreQualityEffect::refraction) ? std::nullopt : refraction;
}

QString CoreQualityLadder::toString() const
{
    QStringList names;
    for (CoreQualityTier tier : tiers())
        names.append(enumName(tier));
    return QStringLiteral("CoreQualityLadder((%1))").arg(names.join(QStringLiteral(", ")));
}

size_t qHash(const CoreQualityLadder& ladder, size_t seed)
{
    // Chaining the seed makes the hash depend on step order, in line with the list comparison in
    // operator==; an empty ladder hashes to the seed.
    for (const CoreQualityStep& step : ladder.steps)
        seed = qHashMulti(seed, qHash(step));
    return seed;
}

void PrintTo(const CoreQualityLadder& ladder, std::ostream* out) { *out << ladder.toString().toStdString(); }

} // namespace varnel::vexa_core
