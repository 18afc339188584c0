/*
 * Translates between syntax roles and protocol token names; the reverse direction searches through
 * the forward one, so the two cannot disagree.
 */
#include "editor/theme/varnel_syntax_role.h"

namespace varnel::editor {

QString lspName(VarnelSyntaxRole role)
{
    switch (role) {
    case VarnelSyntaxRole::classType:
        return QStringLiteral("class");
    case VarnelSyntaxRole::enumType:
        return QStringLiteral("enum");
    default:
        // The other roles are named as the protocol names them.
        return enumName(role);
    }
}

std::optional<VarnelSyntaxRole> syntaxRoleOfLspName(const QString& tokenType)
{
    // The cast from index to role needs the enumerators to count up from zero without gaps.
    for (int index = 0; index < enumCount<VarnelSyntaxRole>(); ++index)
        if (lspName(VarnelSyntaxRole(index)) == tokenType)
            return VarnelSyntaxRole(index);
    return std::nullopt;
}

} // namespace varnel::editor
