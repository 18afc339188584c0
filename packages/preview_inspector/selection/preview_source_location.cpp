/*
 * Joins path, line and column into text such as lib/main.dart:12:5, and hashes the same three
 * fields that equality compares.
 */
#include "preview_inspector/selection/preview_source_location.h"

#include <QHashFunctions>

namespace varnel::preview_inspector {

QString PreviewSourceLocation::toString() const
{
    // The numbers are printed as stored, with no shift between counting from zero and from one.
    return path + QLatin1Char(':') + QString::number(line) + QLatin1Char(':') + QString::number(column);
}

size_t qHash(const PreviewSourceLocation& location, size_t seed)
{
    return qHashMulti(seed, location.path, location.line, location.column);
}

void PrintTo(const PreviewSourceLocation& location, std::ostream* out)
{
    *out << location.toString().toStdString();
}

} // namespace varnel::preview_inspector
