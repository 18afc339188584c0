/*
 * Gives a gutter entry its mark, its text form, a hash over the same two fields that equality
 * compares, and a printer that reuses the text form.
 */
#include "editor/view/varnel_gutter_diagnostic.h"

#include <ostream>

namespace varnel::editor {

QString gutterMarkOf(VarnelGutterSeverity severity)
{
    // Whatever is not an error gets W, so a severity added to the enum would too.
    return severity == VarnelGutterSeverity::error ? QStringLiteral("E") : QStringLiteral("W");
}

QString VarnelGutterDiagnostic::toString() const
{
    return QStringLiteral("VarnelGutterDiagnostic(severity: %1, message: %2)").arg(varnel::editor::toString(severity), message);
}

size_t qHash(const VarnelGutterDiagnostic& diagnostic, size_t seed)
{
    return qHashMulti(seed, int(diagnostic.severity), diagnostic.message);
}

void PrintTo(const VarnelGutterDiagnostic& diagnostic, std::ostream* out)
{
    *out << diagnostic.toString().toStdString();
}

} // namespace varnel::editor
