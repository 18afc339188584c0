#pragma once
// The kinds of code a colour can mark, shared by the language server's semantic tokens and the
// grammars' highlighting. The order is fixed: a token type name finds the first role with that
// protocol name.

#include "base/enum_text.h"

#include <optional>

namespace varnel::editor {

VARNEL_ENUM(VarnelSyntaxRole, namespace_, type, classType, enumType, interface, struct_, typeParameter, parameter,
            variable, property, enumMember, event, function, method, macro, keyword, modifier, comment, string,
            number, regexp, operator_, decorator)

// The semantic token type name of the Language Server Protocol that maps to the role.
QString lspName(VarnelSyntaxRole role);
// The first role whose protocol name is `tokenType`, or none.
std::optional<VarnelSyntaxRole> syntaxRoleOfLspName(const QString& tokenType);

} // namespace varnel::editor
