#pragma once
// The size steps of components and the rule that picks a row of a per-size style table: the exact
// size, else the nearest smaller one, else the nearest larger one.

#include "base/enum_text.h"

#include <map>
#include <memory>
#include <optional>

namespace varnel::vexa_core {

VARNEL_ENUM(CoreComponentSize, xs, sm, md, lg, xl, xl2)

namespace detail {

[[noreturn]] void throwEmptySizeTable();

// A null row (an empty optional, a null pointer) counts as missing; any other row is present, an
// empty string included.
template <class Row>
bool hasRow(const Row&)
{
    return true;
}

template <class Row>
bool hasRow(const std::optional<Row>& row)
{
    return row.has_value();
}

template <class Row>
bool hasRow(Row* row)
{
    return row != nullptr;
}

template <class Row>
bool hasRow(const std::shared_ptr<Row>& row)
{
    return row != nullptr;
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
