#pragma once
// A column width or row height of a table: a share of the space left after fixed and intrinsic sizes
// (in proportion to its factor), an exact length, or the size of the content.

#include <QtGlobal>
#include <variant>

namespace varnel::vexa_core {

struct CoreFlexTableSize {
    double value = 1.0;
    bool operator==(const CoreFlexTableSize&) const = default;
};

struct CoreFixedTableSize {
    // Logical pixels.
    double value = 0;
    bool operator==(const CoreFixedTableSize&) const = default;
};

struct CoreIntrinsicTableSize {
    bool operator==(const CoreIntrinsicTableSize&) const = default;
};

// Equal when of the same kind with an equal value, so flex 1 and fixed 1 differ.
using CoreTableSize = std::variant<CoreFlexTableSize, CoreFixedTableSize, CoreIntrinsicTableSize>;

size_t qHash(const CoreTableSize& size, size_t seed = 0);

} // namespace varnel::vexa_core
