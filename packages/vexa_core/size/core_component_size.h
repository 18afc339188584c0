#pragma once
// The size steps of components and the rule that picks a row of a per-size style table: the exact
// size, else the nearest smaller one, else the nearest larger one.

#include "core/base/enum_text.h"

#include <map>
#include <memory>
#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreComponentSize, xs, sm, md, lg, xl, xl2)

namespace detail {

[[noreturn]] void throwEmptySizeTable();

// A null row (empty optional, null pointer) counts as missing.
template <class Row>
bool hasRow(const Row& row)
{
    if constexpr (requires { row.has_value(); })
        return row.has_value();
    else if constexpr (requires { row == nullptr; })
        return row != nullptr;
    else
        return true;
}

} // namespace detail

// StateError "size table has no entry for any CoreComponentSize" when no size has a row.
template <class Row>
const Row& resolveSizeRow(const std::map<CoreComponentSize, Row>& rows, CoreComponentSize size)
{
    const auto rowAt = [&rows](int index) -> const Row* {
        const auto it = rows.find(CoreComponentSize(index));
        return it != rows.end() && detail::hasRow(it->second) ? &it->second : nullptr;
    };
    for (int index = int(size); index >= 0; --index) {
        if (const Row* row = rowAt(index))
            return *row;
    }
    for (int index = 0; index <= int(CoreComponentSize::xl2); ++index) {
        if (const Row* row = rowAt(index))
            return *row;
    }
    detail::throwEmptySizeTable();
}

} // namespace varnel::vexa_core
