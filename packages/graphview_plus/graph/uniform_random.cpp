/*
 * Reads Qt's global generator by default, and maps a source's [0, 1) draw onto a range centred on
 * 0.
 */
#include "graphview_plus/graph/uniform_random.h"

#include <QRandomGenerator>

namespace varnel::graphview_plus {

UniformRandom defaultUniformRandom()
{
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

double drawCentred(const UniformRandom& random, double half)
{
    // A draw of 0.5 gives exactly 0, and 0.75 gives half / 2.
    return (random() - 0.5) * 2 * half;
}

} // namespace varnel::graphview_plus
