#pragma once
// What the package's benchmarks share: the "--runs N" switch and the median of paired figures.

#include <QList>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace varnel::project_builder::bench {

// N of "--runs N", at least 1; 5 without the switch.
inline int runsFrom(int argc, char** argv)
{
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    return runs;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace varnel::project_builder::bench
