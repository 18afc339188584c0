#pragma once
// Checks every style or value record of the design core must pass, shared by the record tests.

#include "vexa_core/component/core_style.h"

#include <gtest/gtest.h>

namespace varnel::vexa_core::style_checks {

// `sample` is rebuilt through a copy into fresh storage, so equality cannot lean on identity; `other`
// differs from it in at least one field.
template <class T>
void expectValueSemantics(const char* name, const T& sample, const T& other)
{
    SCOPED_TRACE(name);
    T rebuilt;
    rebuilt = T(sample);
    EXPECT_TRUE(rebuilt == sample);
    EXPECT_EQ(qHash(rebuilt), qHash(sample));
    EXPECT_EQ(qHash(rebuilt, 7), qHash(sample, 7));
    EXPECT_FALSE(sample == other);
    EXPECT_TRUE(T{} == T{});
    EXPECT_EQ(qHash(T{}), qHash(T{}));
    if constexpr (CoreStyle<T>) {
        EXPECT_TRUE(T{}.merge(sample) == sample) << "folding onto the empty record keeps every field";
        EXPECT_TRUE(sample.merge(std::nullopt) == sample);
    }
}

} // namespace varnel::vexa_core::style_checks
