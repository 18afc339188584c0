#pragma once
// Style records: the plain values that style every component of the kit, and the chain that folds
// them. A resolver folds base style, component-theme entries and the caller's style with
// `resolveStyleChain`; later entries win field by field and nested records merge rather than replace.
//
// Declaring a record takes one field table and two macro lines. In the header:
//
//   #define VARNEL_CORE_GAP_STYLE_FIELDS(X) X(size, double, replace) X(crossSize, double, replace)
//   struct CoreGapStyle {
//       VARNEL_STYLE_RECORD(CoreGapStyle, VARNEL_CORE_GAP_STYLE_FIELDS)
//   };
//
// and in the .cpp (after including "vexa_core/component/core_style_impl.h"):
//
//   VARNEL_STYLE_DEFINE(CoreGapStyle, VARNEL_CORE_GAP_STYLE_FIELDS)
//
// A row is X(name, Type, kind), in declaration order; real tables put one row per line, continued
// with backslashes. Kinds:
//   replace          std::optional<Type>; merge takes the other's value when it is set.
//   nested           std::optional<Type> of a type with `merge`: one side absent gives the other side,
//                    both set gives `mine->merge(*theirs)`.
//   required         plain Type, always present; merge always takes the other's value.
//   requiredNested   plain Type with `merge`; merge gives `mine.merge(theirs)`.
//   optional         std::optional<Type> in value records, which have no merge.
// Types containing commas need an alias first (`CoreShadowLayers`).
//
// The record is an aggregate, so it is built with designated initialisers:
// `CoreGapStyle{.size = 4}` (fields in declaration order). It gets:
//   merge(other) / merge(optional)  absent gives this record back (a copy: records are values, and
//                                   copying one allocates nothing); field-less records merge to a new
//                                   empty record.
//   copyWith({.field = value, ...}) given fields replace, nested ones too; an absent field keeps the
//                                   current value, so copyWith cannot clear. Not declared by
//                                   VARNEL_STYLE_RECORD_WITHOUT_COPY, for records with required fields.
//   ==, qHash                       over every field in declaration order; equal records hash alike.
//                                   An absent list adds nothing of its own to the hash.
//   PrintTo                         field dump for test output; style records have no text form.
//
// A record with its own merge rule uses VARNEL_STYLE_DEFINE_EXCEPT_MERGE in its .cpp and writes
// `merge(const Name&)` itself, usually starting from the generated field-wise `mergeFields(other)`.
//
// Per-variant rows and other plain records without merge use VARNEL_VALUE_RECORD and
// VARNEL_VALUE_DEFINE with the kinds `optional` and `required`.
//
// Some neighbours name these fields differently; the names here are the ones to use:
//   CoreGapStyle mainAxisExtent/crossAxisExtent → size/crossSize; CoreFocusOutlineStyle radius →
//   borderRadius, opacity → borderOpacity; focusOutline → focusOutlineStyle (clickable, text field);
//   CoreToggleStyle trackOn/OffColor → on/offTrackColor, thumbOn/OffColor → on/offThumbColor, gap →
//   gapStyle; CoreToggleVariantStyle disabledTrackOn/Off… → disabledOn/OffTrack…, disabledThumbOn/Off…
//   → disabledOn/OffThumb…; CoreToggleGroupStyle containerColor → backgroundColor, containerRadius →
//   borderRadius, itemRadius → itemBorderRadius, containerPadding → padding, itemSize → itemHeight, gap
//   → itemSpacing; CoreCheckboxStyle iconSize → checkSize, mixedMarkWidth → indeterminateWidth,
//   disabledIconColor → disabledCheckColor, gap → gapStyle, iconStyle → checkIconStyle;
//   CoreRadioGroupStyle borderWidth → ringWidth, selectedBorderWidth → selectedRingWidth,
//   indicatorSize → radioSize, gap → gapStyle, spacing → itemSpacing, descriptionGap → textGapStyle,
//   cardRadius → cardBorderRadius; CoreSwitchFieldStyle trackOnColor → onColor; CoreTextFieldStyle
//   focusBorderColor/Width → focusedBorderColor/Width, messagePadding → supportingPadding, gap →
//   featureGap, focusOutline → focusOutlineStyle, labelTextStyle → labelStyle, placeholderTextStyle →
//   placeholderStyle, valueTextStyle → valueStyle, supportTextStyle → supportingStyle, errorTextStyle →
//   errorStyle, affixButtonStyle → buttonStyle; CoreTextFieldVariantStyle background/foreground/border/
//   placeholder/hoverBorder/hoverBackground/focusBorder → backgroundColor/textColor/borderColor/
//   placeholderColor/hoverBorderColor/hoverBackgroundColor/focusColor, disabledBackground/Foreground/
//   Border → disabledBackgroundColor/TextColor/BorderColor (likewise CoreTextAreaVariantStyle);
//   CoreThemeOption key/color/secondaryColor → label/primaryColor/surfaceColor;
//   CoreThemeControllerStyle tile size/disc size/label gap → outerSize/swatchSize/gapStyle.

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <type_traits>

namespace varnel::vexa_core {

// What every style record offers: `merge` with a record of its own type (or none) gives its own type.
template <class T>
concept CoreStyle = requires(const T& record, const std::optional<T>& other) {
    { record.merge(other) } -> std::same_as<T>;
};

// Folds `chain` over `base` from first to last; absent entries are skipped.
template <CoreStyle T>
T resolveStyleChain(const T& base, std::span<const std::optional<T>> chain)
{
    T result = base;
    for (const std::optional<T>& entry : chain) {
        if (entry)
            result = result.merge(*entry);
    }
    return result;
}

template <CoreStyle T>
T resolveStyleChain(const T& base, std::type_identity_t<std::initializer_list<std::optional<T>>> chain)
{
    return resolveStyleChain(base, std::span<const std::optional<T>>(chain.begin(), chain.size()));
}

} // namespace varnel::vexa_core

#define VARNEL_STYLE_MEMBER_replace(Type, name) std::optional<Type> name = std::nullopt;
#define VARNEL_STYLE_MEMBER_nested(Type, name) std::optional<Type> name = std::nullopt;
#define VARNEL_STYLE_MEMBER_optional(Type, name) std::optional<Type> name = std::nullopt;
#define VARNEL_STYLE_MEMBER_required(Type, name) Type name{};
#define VARNEL_STYLE_MEMBER_requiredNested(Type, name) Type name{};
#define VARNEL_STYLE_MEMBER(name, Type, kind) VARNEL_STYLE_MEMBER_##kind(Type, name)

// qHash and PrintTo are hidden friends: found by argument lookup only, and as plain functions they
// win over Qt's generic two-argument qHash template.
#define VARNEL_VALUE_RECORD(Name, FIELDS)                                                                \
    FIELDS(VARNEL_STYLE_MEMBER)                                                                          \
    bool operator==(const Name& other) const;                                                            \
    std::size_t fieldHash(std::size_t seed) const;                                                       \
    void printFields(std::ostream* out) const;                                                           \
    friend std::size_t qHash(const Name& record, std::size_t seed = 0) { return record.fieldHash(seed); } \
    friend void PrintTo(const Name& record, std::ostream* out) { record.printFields(out); }

#define VARNEL_STYLE_RECORD_WITHOUT_COPY(Name, FIELDS)                                                   \
    VARNEL_VALUE_RECORD(Name, FIELDS)                                                                    \
    Name merge(const Name& other) const;                                                                 \
    Name merge(const std::optional<Name>& other) const { return other ? merge(*other) : *this; }        \
    Name mergeFields(const Name& other) const;

#define VARNEL_STYLE_RECORD(Name, FIELDS)                                                                \
    VARNEL_STYLE_RECORD_WITHOUT_COPY(Name, FIELDS)                                                       \
    Name copyWith(const Name& changes) const;
