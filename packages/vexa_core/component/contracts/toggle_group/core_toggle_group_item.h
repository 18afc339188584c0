#pragma once
// One option of a ToggleGroup. The selected option is the one whose value equals the group's value;
// `showLabel` false makes an icon-only option. `Visual` is the kit's view type, so the design core
// does not depend on the toolkit.

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace varnel::vexa_core {

template <class Value, class Visual>
struct CoreToggleGroupItem {
    Value value;
    QString label;
    std::optional<Visual> icon = std::nullopt;
    bool showLabel = true;

    bool operator==(const CoreToggleGroupItem&) const = default;
};

template <class Value, class Visual>
size_t qHash(const CoreToggleGroupItem<Value, Visual>& item, size_t seed = 0)
{
    return qHashMulti(seed, item.value, item.label, item.icon ? qHash(*item.icon) : size_t(0), item.showLabel);
}

} // namespace varnel::vexa_core
