#pragma once
// The graph's one source of randomness: uniform reals in [0, 1). Injected so that tests replay
// exact draws; the default reads the process-wide generator.

#include <functional>

namespace varnel::graphview_plus {

using UniformRandom = std::function<double()>;

UniformRandom defaultUniformRandom();

// A real drawn uniformly in -half..half.
double drawCentred(const UniformRandom& random, double half);

} // namespace varnel::graphview_plus
