#pragma once
// A colour for every syntax role, with the background and foreground of the code. The editor uses
// the dark scheme under a dark theme and the light one otherwise; both colour every role.

#include "editor/theme/varnel_syntax_role.h"

#include <QColor>
#include <QHash>

namespace varnel::editor {

class VarnelSyntaxScheme {
public:
    VarnelSyntaxScheme(QColor background, QColor foreground, QHash<VarnelSyntaxRole, QColor> roles);

    static const VarnelSyntaxScheme& dark();
    static const VarnelSyntaxScheme& light();

    const QColor& background() const { return background_; }
    const QColor& foreground() const { return foreground_; }
    std::optional<QColor> colorOf(VarnelSyntaxRole role) const;

    bool operator==(const VarnelSyntaxScheme&) const = default;

private:
    QColor background_;
    QColor foreground_;
    QHash<VarnelSyntaxRole, QColor> roles_;
};

} // namespace varnel::editor
