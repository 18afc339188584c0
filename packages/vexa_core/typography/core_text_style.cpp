/*
 * Combines text styles field by field: a value that is present wins over the fallback, and a field
 * absent on both sides stays absent. Copying, merging and scaling each return a new style and
 * leave their source unmodified. Merging goes further than copying, since it also takes over the
 * role and the line-height multiple and drops measures that no longer fit the result.
 */
#include "vexa_core/typography/core_text_style.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

namespace {

template <class T>
std::optional<T> either(const std::optional<T>& preferred, const std::optional<T>& fallback)
{
    return preferred ? preferred : fallback;
}

QString text(const std::optional<double>& value) { return value ? varnel::realText(*value) : QStringLiteral("null"); }

template <class T>
size_t hashOptional(const std::optional<T>& value)
{
    // A present value is hashed with seed 1 and an absent one gives 0, so an explicit 0.0 tends to
    // hash differently from an unset field.
    return value ? qHashMulti(1, *value) : 0;
}

} // namespace

CoreTextStyle CoreTextStyle::copyWith(const Changes& changes) const
{
    CoreTextStyle style = *this;
    style.color = either(changes.color, color);
    style.fontFamily = either(changes.fontFamily, fontFamily);
    style.fontSize = either(changes.fontSize, fontSize);
    style.fontWeight = either(changes.fontWeight, fontWeight);
    style.letterSpacing = either(changes.letterSpacing, letterSpacing);
    style.lineHeightPx = either(changes.lineHeightPx, lineHeightPx);
    return style;
}

CoreTextStyle CoreTextStyle::merge(const std::optional<CoreTextStyle>& other) const
{
    if (!other)
        return *this;
    CoreTextStyle base = *this;
    // Both styles must name a role and the roles must differ. A style without a role adopts the
    // other's role and keeps its own measures as overrides.
    const bool replacesRole = role && other->role && *role != *other->role;
    if (replacesRole) {
        base.fontSize.reset();
        base.lineHeight.reset();
        base.lineHeightPx.reset();
    }
    CoreTextStyle merged;
    merged.role = either(other->role, role);
    merged.fontSize = either(other->fontSize, base.fontSize);
    merged.lineHeight = either(other->lineHeight, base.lineHeight);
    // A multiple in `other` suppresses the inherited pixel height, which a consumer would
    // otherwise prefer. A base of 21 pixels under a multiple of 1.5 gives 1.5 and no pixel height;
    // under a style with neither, the 21 stays.
    if (other->lineHeightPx)
        merged.lineHeightPx = other->lineHeightPx;
    else if (!other->lineHeight)
        merged.lineHeightPx = base.lineHeightPx;
    merged.fontWeight = either(other->fontWeight, base.fontWeight);
    merged.letterSpacing = either(other->letterSpacing, base.letterSpacing);
    merged.fontFamily = either(other->fontFamily, base.fontFamily);
    merged.color = either(other->color, base.color);
    return merged;
}

CoreTextStyle CoreTextStyle::scale(double factor) const
{
    CoreTextStyle style = *this;
    if (style.fontSize)
        *style.fontSize *= factor;
    if (style.lineHeightPx)
        *style.lineHeightPx *= factor;
    return style;
}

QString CoreTextStyle::toString() const
{
    return QStringLiteral("CoreTextStyle(fontSize: %1, fontWeight: %2, lineHeight: %3, lineHeightPx: %4, color: %5)")
            .arg(text(fontSize), fontWeight ? QString::number(*fontWeight) : QStringLiteral("null"), text(lineHeight),
                 text(lineHeightPx), color ? color->toString() : QStringLiteral("null"));
}

bool CoreTextStyle::operator==(const CoreTextStyle& other) const
{
    return this == &other
            || (fontSize == other.fontSize && lineHeight == other.lineHeight && lineHeightPx == other.lineHeightPx
                && fontWeight == other.fontWeight && letterSpacing == other.letterSpacing
                && fontFamily == other.fontFamily && color == other.color && role == other.role);
}

size_t qHash(const CoreTextStyle& style, size_t seed)
{
    // These are the same eight fields that operator== compares, so equal styles hash equally.
    return qHashMulti(seed, hashOptional(style.fontSize), hashOptional(style.lineHeight),
                      hashOptional(style.lineHeightPx), hashOptional(style.fontWeight),
                      hashOptional(style.letterSpacing), hashOptional(style.fontFamily), hashOptional(style.color),
                      hashOptional(style.role));
}

void PrintTo(const CoreTextStyle& style, std::ostream* out) { *out << style.toString().toStdString(); }

} // namespace varnel::vexa_core
