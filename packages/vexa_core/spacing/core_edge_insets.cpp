/*
 * Gives edge insets their text, hash and test output, where the last simply streams the first.
 */
#include "vexa_core/spacing/core_edge_insets.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

using varnel::realText;

QString CoreEdgeInsets::toString() const
{
    // A directional value keeps start and end in the same two fields as left and right, so only
    // the labels differ.
    if (isDirectional_)
        return QStringLiteral("CoreEdgeInsets.directional(start: %1, top: %2, end: %3, bottom: %4)")
                .arg(realText(left_), realText(top_), realText(right_), realText(bottom_));
    return QStringLiteral("CoreEdgeInsets(%1, %2, %3, %4)")
            .arg(realText(left_), realText(top_), realText(right_), realText(bottom_));
}

size_t qHash(const CoreEdgeInsets& insets, size_t seed)
{
    // The flag is hashed because equality compares it too.
    return qHashMulti(seed, insets.left(), insets.top(), insets.right(), insets.bottom(), insets.isDirectional());
}

void PrintTo(const CoreEdgeInsets& insets, std::ostream* out) { *out << insets.toString().toStdString(); }

} // namespace varnel::vexa_core
