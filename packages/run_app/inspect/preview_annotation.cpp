/*
 * Gives annotations their label, text form, hash and changed copies. The copying methods leave the
 * source untouched, and the hash covers the same five fields as the defaulted equality, so equal
 * annotations hash alike.
 */
#include "run_app/inspect/preview_annotation.h"

#include <QHashFunctions>

namespace varnel::run_app {

QString labelOf(PreviewAnnotationIntent intent)
{
    switch (intent) {
    case PreviewAnnotationIntent::change:
        return QStringLiteral("변경");
    case PreviewAnnotationIntent::question:
        return QStringLiteral("질문");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

PreviewAnnotation PreviewAnnotation::withStale(bool value) const
{
    PreviewAnnotation copy = *this;
    copy.stale = value;
    return copy;
}

PreviewAnnotation PreviewAnnotation::withNumber(int value) const
{
    PreviewAnnotation copy = *this;
    copy.number = value;
    return copy;
}

QString PreviewAnnotation::toString() const
{
    // The four strings go into one arg() call, so a request that itself contains "%4" is printed
    // as written instead of being substituted.
    return QStringLiteral("PreviewAnnotation(%1, %2, \"%3\", %4%5)")
        .arg(number)
        .arg(run_app::toString(intent), request, selection.toString(), stale ? QStringLiteral(", stale") : QString());
}

size_t qHash(const PreviewAnnotation& annotation, size_t seed)
{
    return qHashMulti(seed, annotation.number, int(annotation.intent), annotation.request, annotation.selection, annotation.stale);
}

void PrintTo(const PreviewAnnotation& annotation, std::ostream* out)
{
    *out << annotation.toString().toStdString();
}

} // namespace varnel::run_app
