#pragma once
// A problem the gutter marks on a line: its severity (with the mark shown after the line number) and
// its message. The workbench gives each editor a map of 0-based line → entry.

#include "base/enum_text.h"

#include <QMap>
#include <QString>
#include <iosfwd>

namespace varnel::editor {

VARNEL_ENUM(VarnelGutterSeverity, error, warning)

// "E" for an error, "W" for a warning: letters read without colour and fit the mono font's cell.
QString gutterMarkOf(VarnelGutterSeverity severity);

struct VarnelGutterDiagnostic {
    VarnelGutterSeverity severity = VarnelGutterSeverity::error;
    QString message;
    bool operator==(const VarnelGutterDiagnostic&) const = default;
    // "VarnelGutterDiagnostic(severity: VarnelGutterSeverity.error, message: Missing ;)"
    QString toString() const;
};

using VarnelGutterDiagnostics = QMap<int, VarnelGutterDiagnostic>;

size_t qHash(const VarnelGutterDiagnostic& diagnostic, size_t seed = 0);
void PrintTo(const VarnelGutterDiagnostic& diagnostic, std::ostream* out);

} // namespace varnel::editor
