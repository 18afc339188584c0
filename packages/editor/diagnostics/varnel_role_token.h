#pragma once
// One semantic token of a document with its role: 0-based line, UTF-16 start and length, and whether
// the server marked it deprecated.

#include "editor/theme/varnel_syntax_role.h"

#include <QtGlobal>
#include <iosfwd>

namespace varnel::editor {

struct VarnelRoleToken {
    qint64 line = 0;
    qint64 startCharacter = 0;
    qint64 length = 0;
    VarnelSyntaxRole role = VarnelSyntaxRole::variable;
    bool deprecated = false;

    bool operator==(const VarnelRoleToken&) const = default;
    // "VarnelRoleToken(2:4 +5 VarnelSyntaxRole.function, deprecated: false)"
    QString toString() const;
};

size_t qHash(const VarnelRoleToken& token, size_t seed = 0);
void PrintTo(const VarnelRoleToken& token, std::ostream* out);

} // namespace varnel::editor
