/*
 * Keeps one text style per typography role and reaches it by role index through a table of member
 * pointers. Scaling and tier resizing build a changed copy through a mapping step, the first over
 * all roles and the second over the headings alone. Tier resizing takes its reference sizes from
 * the heading tables or, where a tier has none, from the default scale; its tracking comes from
 * the rule read off that same scale.
 */
#include "vexa_core/typography/core_typography.h"

#include "vexa_core/typography/core_heading_sizes.h"
#include "vexa_core/typography/core_tracking_rule.h"

#include <QHashFunctions>
#include <array>
#include <ostream>

namespace varnel::vexa_core {

namespace {

// A function, not a namespace-scope QString: the default scale can be built while other files'
// statics are still being set up, before a QString constant here would be.
QString monoFamily() { return QStringLiteral("Geist Mono"); }

using RoleField = CoreTextStyle CoreTypography::*;

// The table is generated from the role macro, so entry i is the field whose token has index i as
// long as the macro and the token list keep the same order.
const std::array<RoleField, 22>& roleFields()
{
#define VARNEL_TYPOGRAPHY_MEMBER(name) &CoreTypography::name,
    static const std::array<RoleField, 22> fields{VARNEL_CORE_TYPOGRAPHY_ROLES(VARNEL_TYPOGRAPHY_MEMBER)};
#undef VARNEL_TYPOGRAPHY_MEMBER
    return fields;
}

// The heading roles take indexes 0 to 5, ahead of title-large at 6.
constexpr int kHeadingRoles = 6;

CoreTextStyle sans(double size, double lineHeight, int weight, double tracking)
{
    return CoreTextStyle{.fontSize = size, .lineHeight = lineHeight, .fontWeight = weight, .letterSpacing = tracking};
}

CoreTextStyle mono(double size)
{
    // Code text has the same 21 pixel line height at each size, where the sans styles state a
    // multiple of theirs.
    return CoreTextStyle{
            .fontSize = size, .lineHeightPx = 21, .fontWeight = 400, .letterSpacing = 0.0, .fontFamily = monoFamily()};
}

// A heading's reference size at a tier: the tier's heading size, else the default scale's own.
double vexaSizeAt(CoreBreakpointTier tier, const CoreTextStyleToken& role)
{
    if (const auto sizes = CoreHeadingSizes::forTier(tier))
        return sizes->sizeOf(role);
    return *CoreTypography::defaultScale().styleOf(role).fontSize;
}

} // namespace

const CoreTypography& CoreTypography::defaultScale()
{
    // Designated initializers must follow the declaration order of the fields, which the role
    // macro sets.
    static const CoreTypography scale{
            .displayLarge = sans(52, 1.4, 700, -0.02),
            .displayMedium = sans(48, 1.4, 700, -0.02),
            .displaySmall = sans(44, 1.4, 700, -0.02),
            .headlineLarge = sans(32, 1.4, 700, -0.02),
            .headlineMedium = sans(28, 1.4, 700, -0.02),
            .headlineSmall = sans(24, 1.4, 700, -0.02),
            .titleLarge = sans(20, 1.4, 600, -0.02),
            .titleMedium = sans(18, 1.4, 600, -0.01),
            .titleSmall = sans(16, 1.4, 600, -0.01),
            .bodyLarge = sans(15, 1.5, 400, -0.01),
            .bodyMedium = sans(14, 1.5, 400, -0.01),
            .bodySmall = sans(13, 1.5, 400, -0.01),
            .bodyXs = sans(12, 1.5, 400, -0.01),
            .labelXl2 = sans(16, 1.4, 500, -0.01),
            .labelXl = sans(15, 1.4, 500, -0.01),
            .labelLarge = sans(14, 1.4, 500, -0.01),
            .labelMedium = sans(13, 1.4, 500, -0.01),
            .labelSmall = sans(12, 1.4, 500, -0.01),
            .labelXs = sans(11, 1.4, 500, -0.01),
            .codeXs = mono(11),
            .codeSm = mono(12),
            .codeMd = mono(13),
    };
    return scale;
}

const CoreTextStyle& CoreTypography::styleOf(const CoreTextStyleToken& role) const
{
    // The lookup goes by index and ignores the name; at() throws std::out_of_range for an index
    // outside 0 to 21.
    return this->*roleFields().at(size_t(role.index()));
}

CoreTypography CoreTypography::map(const std::function<CoreTextStyle(const CoreTextStyle&)>& fn) const
{
    CoreTypography result = *this;
    for (RoleField field : roleFields())
        result.*field = fn(this->*field);
    return result;
}

CoreTypography CoreTypography::scale(double factor) const
{
    return map([factor](const CoreTextStyle& style) { return style.scale(factor); });
}

CoreTextStyle CoreTypography::resolve(const CoreTextStyle& style) const
{
    if (!style.role)
        return style;
    const CoreTextStyle& roleStyle = styleOf(*style.role);
    return style.color ? roleStyle.copyWith({.color = style.color}) : roleStyle;
}

CoreTypography CoreTypography::mapRoles(
        const std::function<CoreTextStyle(const CoreTextStyleToken&, const CoreTextStyle&)>& fn) const
{
    CoreTypography result = *this;
    for (int i = 0; i < kHeadingRoles; ++i) {
        const RoleField field = roleFields()[size_t(i)];
        result.*field = fn(CoreTextStyleToken::values()[size_t(i)], this->*field);
    }
    return result;
}

CoreTypography CoreTypography::atTier(CoreBreakpointTier tier, CoreBreakpointTier from) const
{
    // Besides saving work, this avoids the rounding that dividing and multiplying by the same size
    // could bring in.
    if (tier == from)
        return *this;
    const CoreTrackingRule& rule = CoreTrackingRule::vexa();
    return mapRoles([&](const CoreTextStyleToken& role, const CoreTextStyle& style) {
        // Without a size there is nothing to apply the ratio to, so the style passes through
        // whole.
        if (!style.fontSize)
            return style;
        // From desktop to mobile, display-large has f = 52 and t = 36: a size of 52 becomes 36,
        // and one scaled earlier by 1.5 to 78 becomes 54.
        const double f = vexaSizeAt(from, role);
        const double t = vexaSizeAt(tier, role);
        // The tracking is tested at the reference size f, not at the style's own size, so an
        // earlier scaling does not hide that it follows the rule. Headline-small goes from 24 to
        // 16 on mobile, which turns its -0.02 into -0.01.
        const bool followsRule =
                style.fontFamily != monoFamily() && style.letterSpacing && *style.letterSpacing == rule.trackingAt(f);
        CoreTextStyle resized = style;
        resized.fontSize = *style.fontSize / f * t;
        if (style.lineHeightPx)
            resized.lineHeightPx = *style.lineHeightPx / f * t;
        if (followsRule)
            resized.letterSpacing = rule.trackingAt(t);
        return resized;
    });
}

bool CoreTypography::operator==(const CoreTypography& other) const
{
    if (this == &other)
        return true;
    for (RoleField field : roleFields()) {
        if (!(this->*field == other.*field))
            return false;
    }
    return true;
}

size_t qHash(const CoreTypography& typography, size_t seed)
{
    // Each style's hash is folded into the running seed, so the result depends on which role holds
    // which style.
    for (const auto& role : CoreTextStyleToken::values())
        seed = qHashMulti(seed, qHash(typography.styleOf(role)));
    return seed;
}

void PrintTo(const CoreTypography& typography, std::ostream* out)
{
    *out << "CoreTypography(";
    for (const auto& role : CoreTextStyleToken::values())
        *out << (role.index() ? ", " : "") << role.nameView() << ": " << typography.styleOf(role).toString().toStdString();
    *out << ")";
}

} // namespace varnel::vexa_core
