/*
 * Resolves what an avatar tile draws and which characters stand for its name. resolveAvatar starts
 * from the caller's style and falls back, value by value, to the size and shape defaults;
 * avatarInitials works apart from it and needs no theme.
 */
#include "vexa_kit/display/avatar_style.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

ResolvedAvatar resolveAvatar(const ThemeData& theme, const std::optional<vexa_core::CoreAvatarStyle>& callerStyle,
                             vexa_core::CoreAvatarShape shape, vexa_core::CoreComponentSize size)
{
    using namespace vexa_core;
    const CoreAvatarStyle style = resolveStyleChain(CoreAvatarStyle{}, {std::nullopt, callerStyle});
    const CoreAvatarStyle table = CoreAvatarStyle::defaultsBySize().at(size).merge(CoreAvatarStyle::shapeDefaults(shape));
    ResolvedAvatar r;
    // A caller's diameter is scaled as well: 40 at a scaling of 1.5 draws 60.
    r.diameter = style.diameter.value_or(CoreAvatarStyle::diameterFor(size)) * theme.scaling();
    r.iconSize = CoreAvatarStyle::childIconStyleFor(size).merge(style.iconStyle).size.value_or(0);

    CoreTextStyle text;
    text.fontWeight = 600;
    text.color = CoreColor::fromToken(CoreColorTokens::onPrimaryContainer);
    text = text.merge(CoreAvatarStyle::fallbackRoleFor(size)).merge(style.fallbackTextStyle);
    r.textStyle.style = CoreTextStyleToToolkit::toValue(text, theme);

    CoreOutlinedContainerStyle& box = r.containerStyle;
    box.backgroundColor = style.backgroundColor.value_or(CoreColor::fromToken(CoreColorTokens::primaryContainer));
    box.borderColor = CoreColor(0);
    box.borderRadius = style.borderRadius ? style.borderRadius : table.borderRadius;
    box.borderWidth = 0;
    box.width = r.diameter;
    box.height = r.diameter;
    return r;
}

QString avatarInitials(const std::optional<QString>& name)
{
    if (!name)
        return QStringLiteral("?");
    // An empty name is still a name and gives empty initials, not the question mark.
    QString initials = name->left(2);
    // For a letter followed by an emoji the cut ends in a high surrogate, so the letter alone
    // stays; a leading emoji is a high and a low unit and passes whole.
    if (initials.size() == 2 && !initials.at(0).isHighSurrogate() && initials.at(1).isHighSurrogate())
        initials.truncate(1);
    return initials;
}

} // namespace varnel::vexa_kit
