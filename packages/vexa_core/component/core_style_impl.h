/*
 * Turns a record's field table into its member functions. The DEFINE macros emit functions for
 * equality, hashing, dumping, merging and copying, and inside each one the table is expanded with
 * a per-field macro that pastes one statement or term. Most of those statements call the
 * style_detail templates, which choose by the field's type what to do. The pasted code relies on
 * names fixed by the enclosing function (seed, other, changes, result, out, first), so renaming
 * one means changing both sides.
 */
#pragma once
// Definitions behind the record macros of core_style.h. Included by the records' .cpp files only, so
// the field-wise templates are instantiated once per record and stay out of every other header.

#include "vexa_core/component/core_style.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <chrono>
#include <ostream>

namespace varnel::vexa_core::style_detail {

// The record types' own qHash overloads hide Qt's for plain numbers otherwise.
using ::qHash;

// The shifted seed enters the sum, so the result depends on order: two values swapped between
// fields normally give another hash. A bare xor would ignore order and let equal values cancel
// out.
inline std::size_t combine(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// The branch is picked at compile time by what the type offers. Asking for period next to count()
// keeps lists, which also have a count(), out of the duration branch. Records reach the last
// branch, where argument lookup finds their own qHash.
template <class T>
std::size_t hashOf(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return qHash(int(value));
    else if constexpr (requires { value.count(); typename T::period; })
        return qHash(qint64(value.count()));
    else if constexpr (requires { value.constBegin(); value.size(); }) {
        // The element count is the starting value, so an empty list still hashes, and elements
        // fold in sequence, so reordered shadow layers normally hash differently.
        std::size_t hash = qHash(qsizetype(value.size()));
        for (const auto& element : value)
            hash = combine(hash, hashOf(element));
        return hash;
    } else
        return qHash(value);
}

// An absent value adds only a marker, so an absent list contributes no element hashes.
template <class T>
std::size_t hashField(std::size_t seed, const std::optional<T>& value)
{
    return value ? combine(seed, hashOf(*value)) : combine(seed, 0x5f3759dfU);
}

template <class T>
std::size_t hashField(std::size_t seed, const T& value)
{
    return combine(seed, hashOf(value));
}

// Presence decides, not content: a set zero, false or empty list in theirs still wins over mine.
template <class T>
std::optional<T> mergeReplace(const std::optional<T>& mine, const std::optional<T>& theirs)
{
    return theirs ? theirs : mine;
}

// With mine {size: 4, crossSize: 2} and theirs {size: 8} both are set, so the inner merge gives
// {size: 8, crossSize: 2}. If only one side is set it is returned whole, and two absent sides stay
// absent.
template <class T>
std::optional<T> mergeNested(const std::optional<T>& mine, const std::optional<T>& theirs)
{
    if (mine && theirs)
        return mine->merge(*theirs);
    return theirs ? theirs : mine;
}

// A plain value cannot say it was left out, so even a default zero in theirs overwrites mine.
template <class T>
T mergeRequired(const T&, const T& theirs)
{
    return theirs;
}

template <class T>
T mergeRequiredNested(const T& mine, const T& theirs)
{
    return mine.merge(theirs);
}

// The order of the branches matters. bool would also pass the integral test and print as 1 or 0,
// and QString would also pass the sequence test and print character by character. Durations are
// converted to microseconds, so 1 ms prints as 1000us; a type that fits no branch prints as a
// question mark.
template <class T>
void print(std::ostream* out, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        *out << (value ? "true" : "false");
    else if constexpr (std::is_floating_point_v<T>)
        *out << varnel::realText(value).toStdString();
    else if constexpr (std::is_integral_v<T>)
        *out << value;
    else if constexpr (std::is_same_v<T, QString>)
        *out << '"' << value.toStdString() << '"';
    else if constexpr (requires { value.count(); typename T::period; })
        *out << std::chrono::duration_cast<std::chrono::microseconds>(value).count() << "us";
    else if constexpr (requires { value.printFields(out); })
        value.printFields(out);
    else if constexpr (requires { value.toString(); })
        *out << value.toString().toStdString();
    else if constexpr (requires { toString(value); })
        *out << toString(value).toStdString();
    else if constexpr (requires { value.constBegin(); value.size(); }) {
        *out << '[';
        bool first = true;
        for (const auto& element : value) {
            *out << (first ? "" : ", ");
            print(out, element);
            first = false;
        }
        *out << ']';
    } else
        *out << "?";
}

template <class T>
void print(std::ostream* out, const std::optional<T>& value)
{
    if (value)
        print(out, *value);
    else
        *out << "null";
}

// Has to stay below both print overloads: ordinary lookup finds them from here, and an optional
// would otherwise go to the generic one and lose its null text. Clearing first makes the next
// field put a comma before itself.
template <class T>
void printField(std::ostream* out, bool& first, const char* name, const T& value)
{
    *out << (first ? "" : ", ") << name << ": ";
    print(out, value);
    first = false;
}

} // namespace varnel::vexa_core::style_detail

#define VARNEL_STYLE_EQUAL_FIELD(name, Type, kind) &&name == other.name
#define VARNEL_STYLE_HASH_FIELD(name, Type, kind) seed = ::varnel::vexa_core::style_detail::hashField(seed, name);
#define VARNEL_STYLE_PRINT_FIELD(name, Type, kind)                                                       \
    ::varnel::vexa_core::style_detail::printField(out, first, #name, name);

#define VARNEL_STYLE_MERGE_replace(name) result.name = ::varnel::vexa_core::style_detail::mergeReplace(name, other.name);
#define VARNEL_STYLE_MERGE_nested(name) result.name = ::varnel::vexa_core::style_detail::mergeNested(name, other.name);
#define VARNEL_STYLE_MERGE_required(name)                                                                \
    result.name = ::varnel::vexa_core::style_detail::mergeRequired(name, other.name);
#define VARNEL_STYLE_MERGE_requiredNested(name)                                                          \
    result.name = ::varnel::vexa_core::style_detail::mergeRequiredNested(name, other.name);
// Pastes the kind into a macro name. There is no merge macro for optional, so tables with that
// kind fit only VARNEL_VALUE_DEFINE.
#define VARNEL_STYLE_MERGE_FIELD(name, Type, kind) VARNEL_STYLE_MERGE_##kind(name)

// Only optional kinds can be left out of a copyWith argument; records with required fields have none.
#define VARNEL_STYLE_COPY_replace(name) result.name = changes.name ? changes.name : name;
// Unlike merge, a given nested record replaces the current one whole: {size: 4, crossSize: 2}
// changed by {size: 8} becomes {size: 8} with crossSize absent.
#define VARNEL_STYLE_COPY_nested(name) result.name = changes.name ? changes.name : name;
#define VARNEL_STYLE_COPY_FIELD(name, Type, kind) VARNEL_STYLE_COPY_##kind(name)

// The leading true gives the first && something to join and makes records without fields equal to
// each other. The type name is mixed into the hash before the fields, so different record types
// holding the same values normally hash apart. A CoreComponentTheme with nothing set dumps as
// CoreComponentTheme(button: null, label: null).
#define VARNEL_VALUE_DEFINE(Name, FIELDS)                                                                \
    bool Name::operator==(const Name& other) const                                                       \
    {                                                                                                    \
        return this == &other || (true FIELDS(VARNEL_STYLE_EQUAL_FIELD));                                \
    }                                                                                                    \
    std::size_t Name::fieldHash(std::size_t seed) const                                                  \
    {                                                                                                    \
        seed = ::varnel::vexa_core::style_detail::combine(seed, qHash(QLatin1StringView(#Name)));        \
        FIELDS(VARNEL_STYLE_HASH_FIELD)                                                                  \
        return seed;                                                                                     \
    }                                                                                                    \
    void Name::printFields(std::ostream* out) const                                                      \
    {                                                                                                    \
        [[maybe_unused]] bool first = true;                                                              \
        *out << #Name "(";                                                                               \
        FIELDS(VARNEL_STYLE_PRINT_FIELD)                                                                 \
        *out << ")";                                                                                     \
    }

// Starts from a default record and assigns only the table's fields, so a member declared outside
// the table would come back with its default value. An empty table never reads other, hence
// maybe_unused.
#define VARNEL_STYLE_DEFINE_MERGE_FIELDS(Name, FIELDS)                                                   \
    Name Name::mergeFields([[maybe_unused]] const Name& other) const                                     \
    {                                                                                                    \
        Name result;                                                                                     \
        FIELDS(VARNEL_STYLE_MERGE_FIELD)                                                                 \
        return result;                                                                                   \
    }

#define VARNEL_STYLE_DEFINE_COPY(Name, FIELDS)                                                           \
    Name Name::copyWith([[maybe_unused]] const Name& changes) const                                      \
    {                                                                                                    \
        Name result;                                                                                     \
        FIELDS(VARNEL_STYLE_COPY_FIELD)                                                                  \
        return result;                                                                                   \
    }

// Every operation of a record that follows the conventions.
#define VARNEL_STYLE_DEFINE(Name, FIELDS)                                                                \
    VARNEL_STYLE_DEFINE_EXCEPT_MERGE(Name, FIELDS)                                                       \
    Name Name::merge(const Name& other) const { return mergeFields(other); }

// All but `merge(const Name&)`, which the record writes itself.
#define VARNEL_STYLE_DEFINE_EXCEPT_MERGE(Name, FIELDS)                                                   \
    VARNEL_VALUE_DEFINE(Name, FIELDS)                                                                    \
    VARNEL_STYLE_DEFINE_MERGE_FIELDS(Name, FIELDS)                                                       \
    VARNEL_STYLE_DEFINE_COPY(Name, FIELDS)

// For records declared with VARNEL_STYLE_RECORD_WITHOUT_COPY.
#define VARNEL_STYLE_DEFINE_WITHOUT_COPY(Name, FIELDS)                                                   \
    VARNEL_VALUE_DEFINE(Name, FIELDS)                                                                    \
    VARNEL_STYLE_DEFINE_MERGE_FIELDS(Name, FIELDS)                                                       \
    Name Name::merge(const Name& other) const { return mergeFields(other); }
