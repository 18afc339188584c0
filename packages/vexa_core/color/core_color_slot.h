/*
 * Turns one macro list into the slot enumeration, its count and a compile-time test for the slots
 * that must be filled. Each user passes its own macro as X, which takes the arguments it needs and
 * drops the rest. A slot's position becomes its integer value, and that value indexes plain arrays
 * elsewhere, such as the token array and the 80-row table of the semantic mapping. Indices 0 to 79
 * are the base slots, 80 to 83 the syntax colours and 84 to 128 nine category hues of five slots
 * each, so inserting a slot shifts all those after it.
 */
#pragma once
// The 129 slots of the colour scheme, in record order, each with its token name and whether a scheme
// must fill it. One list drives the slot enumeration, the token catalogue and the scheme's accessors,
// so the three can never disagree on order.
//
// X(slot, "token-name", Required|Optional) /* index */

#define VARNEL_CORE_COLOR_SLOTS(X) \
    X(surface, "surface", Optional) /* 0 */ \
    X(surfaceDim, "surface-dim", Optional) /* 1 */ \
    X(surfaceBright, "surface-bright", Optional) /* 2 */ \
    X(surfaceContainerLowest, "surface-container-lowest", Optional) /* 3 */ \
    X(surfaceContainerLow, "surface-container-low", Optional) /* 4 */ \
    X(surfaceContainer, "surface-container", Optional) /* 5 */ \
    X(surfaceContainerHigh, "surface-container-high", Optional) /* 6 */ \
    X(surfaceContainerHighest, "surface-container-highest", Optional) /* 7 */ \
    X(onSurface, "on-surface", Optional) /* 8 */ \
    X(onSurfaceVariant, "on-surface-variant", Optional) /* 9 */ \
    X(placeholder, "placeholder", Optional) /* 10 */ \
    X(link, "link", Optional) /* 11 */ \
    X(onSurfaceSubtle, "on-surface-subtle", Optional) /* 12 */ \
    X(surfaceRaised, "surface-raised", Optional) /* 13 */ \
    X(surfaceTint, "surface-tint", Optional) /* 14 */ \
    X(primary, "primary", Required) /* 15 */ \
    X(onPrimary, "on-primary", Optional) /* 16 */ \
    X(primaryContainer, "primary-container", Optional) /* 17 */ \
    X(onPrimaryContainer, "on-primary-container", Optional) /* 18 */ \
    X(primaryFixed, "primary-fixed", Optional) /* 19 */ \
    X(primaryFixedDim, "primary-fixed-dim", Optional) /* 20 */ \
    X(onPrimaryFixed, "on-primary-fixed", Optional) /* 21 */ \
    X(onPrimaryFixedVariant, "on-primary-fixed-variant", Optional) /* 22 */ \
    X(primaryText, "primary-text", Optional) /* 23 */ \
    X(primaryTextLarge, "primary-text-large", Optional) /* 24 */ \
    X(secondary, "secondary", Required) /* 25 */ \
    X(onSecondary, "on-secondary", Optional) /* 26 */ \
    X(secondaryContainer, "secondary-container", Optional) /* 27 */ \
    X(onSecondaryContainer, "on-secondary-container", Optional) /* 28 */ \
    X(secondaryFixed, "secondary-fixed", Optional) /* 29 */ \
    X(secondaryFixedDim, "secondary-fixed-dim", Optional) /* 30 */ \
    X(onSecondaryFixed, "on-secondary-fixed", Optional) /* 31 */ \
    X(onSecondaryFixedVariant, "on-secondary-fixed-variant", Optional) /* 32 */ \
    X(tertiary, "tertiary", Optional) /* 33 */ \
    X(onTertiary, "on-tertiary", Optional) /* 34 */ \
    X(tertiaryContainer, "tertiary-container", Optional) /* 35 */ \
    X(onTertiaryContainer, "on-tertiary-container", Optional) /* 36 */ \
    X(tertiaryFixed, "tertiary-fixed", Optional) /* 37 */ \
    X(tertiaryFixedDim, "tertiary-fixed-dim", Optional) /* 38 */ \
    X(onTertiaryFixed, "on-tertiary-fixed", Optional) /* 39 */ \
    X(onTertiaryFixedVariant, "on-tertiary-fixed-variant", Optional) /* 40 */ \
    X(error, "error", Required) /* 41 */ \
    X(onError, "on-error", Optional) /* 42 */ \
    X(errorContainer, "error-container", Optional) /* 43 */ \
    X(onErrorContainer, "on-error-container", Optional) /* 44 */ \
    X(errorStrong, "error-strong", Optional) /* 45 */ \
    X(focusRing, "focus-ring", Optional) /* 46 */ \
    X(primaryHover, "primary-hover", Optional) /* 47 */ \
    X(primaryPressed, "primary-pressed", Optional) /* 48 */ \
    X(secondaryHover, "secondary-hover", Optional) /* 49 */ \
    X(secondaryPressed, "secondary-pressed", Optional) /* 50 */ \
    X(errorPressed, "error-pressed", Optional) /* 51 */ \
    X(success, "success", Required) /* 52 */ \
    X(onSuccess, "on-success", Optional) /* 53 */ \
    X(successContainer, "success-container", Optional) /* 54 */ \
    X(onSuccessContainer, "on-success-container", Optional) /* 55 */ \
    X(warning, "warning", Required) /* 56 */ \
    X(onWarning, "on-warning", Optional) /* 57 */ \
    X(warningContainer, "warning-container", Optional) /* 58 */ \
    X(onWarningContainer, "on-warning-container", Optional) /* 59 */ \
    X(info, "info", Required) /* 60 */ \
    X(onInfo, "on-info", Optional) /* 61 */ \
    X(infoContainer, "info-container", Optional) /* 62 */ \
    X(onInfoContainer, "on-info-container", Optional) /* 63 */ \
    X(errorIcon, "error-icon", Optional) /* 64 */ \
    X(successIcon, "success-icon", Optional) /* 65 */ \
    X(warningIcon, "warning-icon", Optional) /* 66 */ \
    X(infoIcon, "info-icon", Optional) /* 67 */ \
    X(outline, "outline", Optional) /* 68 */ \
    X(outlineVariant, "outline-variant", Optional) /* 69 */ \
    X(outlineSubtle, "outline-subtle", Optional) /* 70 */ \
    X(inverseSurface, "inverse-surface", Optional) /* 71 */ \
    X(inverseOnSurface, "inverse-on-surface", Optional) /* 72 */ \
    X(inversePrimary, "inverse-primary", Optional) /* 73 */ \
    X(shadow, "shadow", Optional) /* 74 */ \
    X(surfaceHighlight, "surface-highlight", Optional) /* 75 */ \
    X(scrim, "scrim", Optional) /* 76 */ \
    X(disabledContent, "disabled-content", Optional) /* 77 */ \
    X(disabledContainer, "disabled-container", Optional) /* 78 */ \
    X(disabledOutline, "disabled-outline", Optional) /* 79 */ \
    X(syntaxKeyword, "syntax-keyword", Optional) /* 80 */ \
    X(syntaxType, "syntax-type", Optional) /* 81 */ \
    X(syntaxFunction, "syntax-function", Optional) /* 82 */ \
    X(syntaxString, "syntax-string", Optional) /* 83 */ \
    X(categoryRed, "category-red", Optional) /* 84 */ \
    X(onCategoryRed, "on-category-red", Optional) /* 85 */ \
    X(categoryRedContainer, "category-red-container", Optional) /* 86 */ \
    X(onCategoryRedContainer, "on-category-red-container", Optional) /* 87 */ \
    X(categoryRedOutline, "category-red-outline", Optional) /* 88 */ \
    X(categoryOrange, "category-orange", Optional) /* 89 */ \
    X(onCategoryOrange, "on-category-orange", Optional) /* 90 */ \
    X(categoryOrangeContainer, "category-orange-container", Optional) /* 91 */ \
    X(onCategoryOrangeContainer, "on-category-orange-container", Optional) /* 92 */ \
    X(categoryOrangeOutline, "category-orange-outline", Optional) /* 93 */ \
    X(categoryYellow, "category-yellow", Optional) /* 94 */ \
    X(onCategoryYellow, "on-category-yellow", Optional) /* 95 */ \
    X(categoryYellowContainer, "category-yellow-container", Optional) /* 96 */ \
    X(onCategoryYellowContainer, "on-category-yellow-container", Optional) /* 97 */ \
    X(categoryYellowOutline, "category-yellow-outline", Optional) /* 98 */ \
    X(categoryGreen, "category-green", Optional) /* 99 */ \
    X(onCategoryGreen, "on-category-green", Optional) /* 100 */ \
    X(categoryGreenContainer, "category-green-container", Optional) /* 101 */ \
    X(onCategoryGreenContainer, "on-category-green-container", Optional) /* 102 */ \
    X(categoryGreenOutline, "category-green-outline", Optional) /* 103 */ \
    X(categoryBlue, "category-blue", Optional) /* 104 */ \
    X(onCategoryBlue, "on-category-blue", Optional) /* 105 */ \
    X(categoryBlueContainer, "category-blue-container", Optional) /* 106 */ \
    X(onCategoryBlueContainer, "on-category-blue-container", Optional) /* 107 */ \
    X(categoryBlueOutline, "category-blue-outline", Optional) /* 108 */ \
    X(categoryPurple, "category-purple", Optional) /* 109 */ \
    X(onCategoryPurple, "on-category-purple", Optional) /* 110 */ \
    X(categoryPurpleContainer, "category-purple-container", Optional) /* 111 */ \
    X(onCategoryPurpleContainer, "on-category-purple-container", Optional) /* 112 */ \
    X(categoryPurpleOutline, "category-purple-outline", Optional) /* 113 */ \
    X(categoryPink, "category-pink", Optional) /* 114 */ \
    X(onCategoryPink, "on-category-pink", Optional) /* 115 */ \
    X(categoryPinkContainer, "category-pink-container", Optional) /* 116 */ \
    X(onCategoryPinkContainer, "on-category-pink-container", Optional) /* 117 */ \
    X(categoryPinkOutline, "category-pink-outline", Optional) /* 118 */ \
    X(categoryBrown, "category-brown", Optional) /* 119 */ \
    X(onCategoryBrown, "on-category-brown", Optional) /* 120 */ \
    X(categoryBrownContainer, "category-brown-container", Optional) /* 121 */ \
    X(onCategoryBrownContainer, "on-category-brown-container", Optional) /* 122 */ \
    X(categoryBrownOutline, "category-brown-outline", Optional) /* 123 */ \
    X(categoryGray, "category-gray", Optional) /* 124 */ \
    X(onCategoryGray, "on-category-gray", Optional) /* 125 */ \
    X(categoryGrayContainer, "category-gray-container", Optional) /* 126 */ \
    X(onCategoryGrayContainer, "on-category-gray-container", Optional) /* 127 */ \
    X(categoryGrayOutline, "category-gray-outline", Optional) /* 128 */

namespace varnel::vexa_core {

// No enumerator has an explicit value, so numbering starts at 0 with surface and follows the list:
// primary is 15 and categoryGrayOutline 128. Within the category block a hue's first slot is 84 +
// 5 * hue, which puts blue, the fifth hue (index 4), at 104. The fixed underlying type int makes a
// cast from any int well defined, even one that matches no slot, which is why index checks can be
// done before or after the cast.
enum class CoreColorSlot : int {
// Keeps the name and ignores token and kind. The comma belongs to the macro because the list
// itself puts nothing between its entries; the one left after the last enumerator is legal.
#define VARNEL_COLOR_SLOT_ENUM(name, token, kind) name,
    // A slot name listed twice stops the build here as a redefined enumerator.
    VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_SLOT_ENUM)
#undef VARNEL_COLOR_SLOT_ENUM
};

// Counts from the last enumerator: 128 + 1 = 129. This holds only while categoryGrayOutline stays
// last; a slot appended after it would not be counted, so this line has to name the new last slot
// whenever the end of the list changes. As an inline constexpr it can size arrays in any source
// that includes the header.
inline constexpr int kCoreColorSlotCount = int(CoreColorSlot::categoryGrayOutline) + 1;
// Stops the build when a slot is added or removed ahead of the last one, a reminder to update
// whatever is laid out by slot index. It sees the total only: two swapped entries still give 129
// and pass, while the rows of a table indexed by slot would then belong to the wrong slots.
static_assert(kCoreColorSlotCount == 129);

// The six slots every scheme holds: primary, secondary, error, success, warning, info.
constexpr bool isRequiredColorSlot(CoreColorSlot slot)
{
    // The case labels are generated from the list, so changing a slot between Required and
    // Optional there changes the answer here with no second edit.
    switch (slot) {
// Yields a bare case label with no statement, so the labels of all required slots stack up and
// share the single return true below.
#define VARNEL_COLOR_SLOT_Required(name) case CoreColorSlot::name:
// Expands to nothing, which leaves optional slots without a label and sends them to default.
#define VARNEL_COLOR_SLOT_Optional(name)
// Pastes the kind onto the prefix to choose one of the two macros above. For primary, kind is
// Required, giving VARNEL_COLOR_SLOT_Required(primary) and then `case CoreColorSlot::primary:`.
// For surface, kind is Optional and nothing is left. The list may therefore use only these two
// words as kind; another word would paste into an undefined name and fail to compile.
#define VARNEL_COLOR_SLOT_CASE(name, token, kind) VARNEL_COLOR_SLOT_##kind(name)
        // All three helper macros must still be defined at this point, since the pasted names are
        // looked up when the list expands and not when the helpers are written. The #undef lines
        // can follow at once because the preprocessor is done with them before the switch is
        // compiled.
        VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_SLOT_CASE)
#undef VARNEL_COLOR_SLOT_CASE
#undef VARNEL_COLOR_SLOT_Optional
#undef VARNEL_COLOR_SLOT_Required
        return true;
    // Also catches integers cast to CoreColorSlot that lie outside 0 to 128, so those count as not
    // required.
    default:
        return false;
    }
}

} // namespace varnel::vexa_core
