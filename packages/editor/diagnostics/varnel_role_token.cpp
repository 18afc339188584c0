/*
 * Gives a role token its printed form and a hash over the same five fields that equality compares,
 * so equal tokens hash alike.
 */
#include "editor/diagnostics/varnel_role_token.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::editor {

QString VarnelRoleToken::toString() const
{
    // The position prints as line:start +length, with the 0-based numbers unchanged.
    return QStringLiteral("VarnelRoleToken(%1:%2 +%3 %4, deprecated: %5)")
        .arg(line).arg(startCharacter).arg(length).arg(editor::toString(role), deprecated ? u"true" : u"false");
}

size_t qHash(const VarnelRoleToken& token, size_t seed)
{
    return qHashMulti(seed, token.line, token.startCharacter, token.length, int(token.role), token.deprecated);
}

void PrintTo(const VarnelRoleToken& token, std::ostream* out)
{
    *out << token.toString().toStdString();
}

} // namespace varnel::editor
