#pragma once
// The icon and tint of a file, chosen from its name alone: whole names first (".gitignore",
// "Makefile"), then Dart tests, then the last extension. A name without a dot, or whose only dot
// leads it (".bashrc"), is a plain file. Compared after lower-casing, so PUBSPEC.YAML is pubspec.yaml.

#include "vexa_core/icon/icon_name.h"

#include <QColor>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::ui {

struct VarnelFileKind {
    // Prefix "lucide".
    vexa_core::IconName icon;
    // Opaque; none: the view's default tint.
    std::optional<QColor> color;

    // "VarnelFileKind(icon: lucide:file-code, color: #0175C2)", "color: none" without one.
    QString toString() const;
    bool operator==(const VarnelFileKind&) const = default;
};

size_t qHash(const VarnelFileKind& kind, size_t seed = 0);
void PrintTo(const VarnelFileKind& kind, std::ostream* out);

VarnelFileKind varnelFileKindOf(const QString& name);
// Every directory, whatever its name.
VarnelFileKind varnelDirectoryKind();

} // namespace varnel::ui
