#pragma once
// One option of a Filter; the Filter hands each one on unchanged as a toggle-group option.
// `showLabel` false leaves only the visual. `Visual` is the kit's view type.

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace varnel::vexa_core {

template <class T, class Visual>
struct CoreFilterItem {
    T value;
    QString label;
    std::optional<Visual> icon = std::nullopt;
    bool showLabel = true;

    bool operator==(const CoreFilterItem&) const = default;
};

template <class T, class Visual>
size_t qHash(const CoreFilterItem<T, Visual>& item, size_t seed = 0)
{
    return qHashMulti(seed, item.value, item.label, item.icon ? qHash(*item.icon) : size_t(0), item.showLabel);
}

} // namespace varnel::vexa_core
