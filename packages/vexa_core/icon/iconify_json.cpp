/*
 * Reads an icon set from JSON and resolves a name in it to SVG data. `fromJson` keeps the set's
 * defaults, icons and aliases apart and leaves absent box fields empty, so that a given 0 still
 * overrides. `resolve` follows alias parents to an icon, merging properties on the way, puts the
 * defaults beneath and lets `toSvgData` turn offset, flips and rotation into one matrix. Numbers
 * remember whether they were integers or reals, which decides how the matrix prints them.
 */
#include "vexa_core/icon/iconify_json.h"

#include "base/failures.h"
#include "base/number_text.h"

#include <QStringList>

namespace varnel::vexa_core {

using varnel::FormatError;
using varnel::Json;
using detail::IconNumber;
using detail::IconProperties;

namespace {

// Ends the walk when aliases point at each other in a circle.
constexpr int kMaxAliasHops = 10;

QString member(const QString& where, const QString& name)
{
    return where.isEmpty() ? name : where + QLatin1Char('.') + name;
}

std::optional<IconNumber> numberField(const Json& object, const char* key, const QString& where)
{
    const auto it = object.find(key);
    // An explicit null counts as absent, so a lower layer's value shows through.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_number_integer() || it->is_number_unsigned())
        return IconNumber{double(it->get<qint64>()), false};
    if (it->is_number_float())
        return IconNumber{it->get<double>(), true};
    // Same wording as the shared field reader, which has no integer-or-real kind.
    throw FormatError::at(where, QStringLiteral("필드 `%1` 의 형식이 다르다: %2 (기대 num?)")
                                         .arg(QLatin1String(key), varnel::jsonTypeName(*it)));
}

std::optional<int> intField(const Json& object, const char* key, const QString& where)
{
    const auto value = varnel::jsonField<std::optional<qint64>>(object, key, where);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

IconProperties readProperties(const Json& object, const QString& where)
{
    IconProperties properties;
    properties.left = numberField(object, "left", where);
    properties.top = numberField(object, "top", where);
    properties.width = intField(object, "width", where);
    properties.height = intField(object, "height", where);
    // Only a JSON `true` sets a flip; 1, "true" or null read as false without an error, unlike a
    // wrongly typed number field.
    const auto isTrue = [&object](const char* key) {
        const auto it = object.find(key);
        return it != object.end() && it->is_boolean() && it->get<bool>();
    };
    properties.hFlip = isTrue("hFlip");
    properties.vFlip = isTrue("vFlip");
    properties.rotate = intField(object, "rotate", where).value_or(0);
    return properties;
}

// `over` wins for the view box; flips toggle and rotations add up.
IconProperties merge(const IconProperties& under, const IconProperties& over)
{
    IconProperties merged;
    merged.left = over.left ? over.left : under.left;
    merged.top = over.top ? over.top : under.top;
    merged.width = over.width ? over.width : under.width;
    merged.height = over.height ? over.height : under.height;
    // Two flips cancel out: an alias that flips an already flipped icon shows it unflipped.
    merged.hFlip = under.hFlip != over.hFlip;
    merged.vFlip = under.vFlip != over.vFlip;
    // Rotation counts quarter turns, and the mask keeps it in 0..3: 3 + 2 gives 1, and -1 gives 3.
    merged.rotate = (under.rotate + over.rotate) & 3;
    return merged;
}

// Members of an optional object member, each checked to be an object.
template <class Read>
void readMembers(const Json& json, const char* key, Read read)
{
    const auto entries = varnel::jsonField<std::optional<Json>>(json, key);
    if (!entries)
        return;
    const QString where = QString::fromLatin1(key);
    for (const auto& [name, value] : entries->items()) {
        const Json& entry = varnel::jsonField<Json>(*entries, name, where);
        read(varnel::fromStd(name), entry, member(where, varnel::fromStd(name)));
    }
}

// One real operand makes the result real, so a matrix built from integers alone prints without
// decimals.
IconNumber operator-(IconNumber a, IconNumber b) { return {a.value - b.value, a.isReal || b.isReal}; }
IconNumber operator*(IconNumber a, IconNumber b) { return {a.value * b.value, a.isReal || b.isReal}; }
IconNumber operator-(IconNumber a) { return {-a.value, a.isReal}; }

QString numberText(IconNumber n)
{
    return n.isReal ? varnel::realText(n.value) : QString::number(qint64(n.value));
}

IconSvgData toSvgData(const IconProperties& props, const QString& body)
{
    const IconNumber zero{0, false};
    const IconNumber w{double(props.width.value_or(16)), false};
    const IconNumber h{double(props.height.value_or(16)), false};
    const IconNumber left = props.left.value_or(zero);
    const IconNumber top = props.top.value_or(zero);
    const IconNumber sx{props.hFlip ? -1.0 : 1.0, false};
    const IconNumber sy{props.vFlip ? -1.0 : 1.0, false};
    // Moves the box to start at 0 after the flip. With width 24 and left 2, no flip gives tx = -2;
    // a horizontal flip gives 24 + 2 = 26, taking x = 2 to 24 and x = 26 to 0.
    const IconNumber tx = (props.hFlip ? w : zero) - sx * left;
    const IconNumber ty = (props.vFlip ? h : zero) - sy * top;

    // In SVG's order, x' = m0 x + m2 y + m4 and y' = m1 x + m3 y + m5. Each case applies the flip
    // and shift first, then the turn, and moves the result back to start at 0. For a 24 by 16 box
    // at the origin, one turn takes (0, 0) to (16, 0) and (24, 16) to (0, 24).
    IconNumber m[6];
    switch (props.rotate & 3) {
    case 0: m[0] = sx, m[1] = zero, m[2] = zero, m[3] = sy, m[4] = tx, m[5] = ty; break;
    case 1: m[0] = zero, m[1] = sx, m[2] = -sy, m[3] = zero, m[4] = h - ty, m[5] = tx; break;
    case 2: m[0] = -sx, m[1] = zero, m[2] = zero, m[3] = -sy, m[4] = w - tx, m[5] = h - ty; break;
    default: m[0] = zero, m[1] = -sx, m[2] = sy, m[3] = zero, m[4] = ty, m[5] = w - tx; break;
    }
    // An odd number of quarter turns swaps the sides: 24 by 16 becomes 16 by 24.
    const bool quarterTurn = (props.rotate & 1) != 0;
    IconSvgData data{body, int(quarterTurn ? h.value : w.value), int(quarterTurn ? w.value : h.value)};
    // Compares values only, so a real 0.0 offset also leaves the body unwrapped.
    const bool identity = m[0].value == 1 && m[1].value == 0 && m[2].value == 0 && m[3].value == 1 && m[4].value == 0
            && m[5].value == 0;
    if (!identity) {
        QStringList numbers;
        for (const IconNumber& n : m)
            numbers << numberText(n);
        data.body = QStringLiteral("<g transform=\"matrix(%1)\">%2</g>").arg(numbers.join(QLatin1Char(' ')), body);
    }
    return data;
}

} // namespace

IconifyJson IconifyJson::fromJson(const Json& json)
{
    if (!json.is_object())
        throw FormatError(QStringLiteral("아이콘 세트는 JSON 객체여야 한다: %1").arg(varnel::jsonTypeName(json)));
    IconifyJson set;
    set.defaults_ = readProperties(json, QString());
    readMembers(json, "icons", [&set](const QString& name, const Json& value, const QString& where) {
        set.icons_.insert(name, Icon{varnel::jsonField<QString>(value, "body", where), readProperties(value, where)});
    });
    // Parents are not looked up here; an alias without a valid parent loads, and `resolve` returns
    // nothing for it.
    readMembers(json, "aliases", [&set](const QString& name, const Json& value, const QString& where) {
        set.aliases_.insert(name, Alias{varnel::jsonField<QString>(value, "parent", where), readProperties(value, where)});
    });
    return set;
}

std::optional<IconSvgData> IconifyJson::resolve(const QString& requested) const
{
    IconProperties props;
    QString name = requested;
    for (int hops = 0;; ++hops) {
        const auto icon = icons_.constFind(name);
        // The icon lies under the collected alias properties and the defaults under both, so a
        // width comes from the alias, else the icon, else the set, else 16. Icons are looked up
        // first and win over an alias of the same name.
        if (icon != icons_.cend())
            return toSvgData(merge(defaults_, merge(icon->properties, props)), icon->body);
        // Checked after the icon lookup, so an icon reached by the tenth hop is still found.
        if (hops == kMaxAliasHops)
            return std::nullopt;
        const auto alias = aliases_.constFind(name);
        if (alias == aliases_.cend())
            return std::nullopt;
        // What was collected so far goes on top, since it is nearer to the requested name. Two
        // chained aliases with one quarter turn each add up to a half turn.
        props = merge(alias->properties, props);
        name = alias->parent;
    }
}

} // namespace varnel::vexa_core
