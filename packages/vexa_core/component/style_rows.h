#pragma once
// Shorthands for writing the constant per-size, per-variant and per-tone rows of style records, so a
// row reads like its table: a radius on every corner, symmetric insets, a token colour.

#include "vexa_core/color/core_color.h"
#include "vexa_core/color/core_color_token.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"

#include <span>

namespace varnel::vexa_core::style_rows {

// A fully round corner wherever a length is compared with the box.
inline constexpr double pill = 9999;

constexpr CoreBorderRadius radius(double corner) { return CoreBorderRadius{corner, corner, corner, corner}; }

constexpr CoreEdgeInsets symmetric(double horizontal, double vertical)
{
    return CoreEdgeInsets(horizontal, vertical, horizontal, vertical);
}

// `fallbacks` must live in static storage, as every colour's fallback list does.
constexpr CoreColor token(const CoreColorToken& name, double opacity = 1.0, std::span<const CoreColorToken> fallbacks = {})
{
    return CoreColor::fromToken(name, opacity, fallbacks);
}

inline constexpr CoreColor transparent{};

} // namespace varnel::vexa_core::style_rows
