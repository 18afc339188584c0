/*
 * Builds the dark and the light colour scheme from one table whose rows pair a group of roles with
 * a colour for each theme. The table is flattened into a hash from role to colour once per scheme,
 * on the first call of its accessor, and lookups then read only that hash.
 */
#include "editor/theme/varnel_syntax_scheme.h"

#include <QList>

namespace varnel::editor {

namespace {

using SchemeRole = VarnelSyntaxRole;

// Roles that share a colour, with that colour in the dark and in the light scheme.
struct SyntaxSchemeRow {
    QList<SchemeRole> roles;
    const char* dark;
    const char* light;
};

// Each role stands in exactly one row. A new role needs a row here, or colorOf finds nothing for
// it in either scheme; a role listed twice would take the colour of its later row, because the
// insert overwrites.
const SyntaxSchemeRow kSyntaxSchemeRows[] = {
    {{SchemeRole::comment}, "#D4D0AB", "#696969"},
    {{SchemeRole::variable, SchemeRole::property}, "#F2F2F5", "#D91E18"},
    {{SchemeRole::enumMember, SchemeRole::event, SchemeRole::regexp}, "#FFA07A", "#D91E18"},
    {{SchemeRole::number}, "#F5AB35", "#AA5D00"},
    {{SchemeRole::type, SchemeRole::classType, SchemeRole::enumType, SchemeRole::interface, SchemeRole::struct_,
      SchemeRole::typeParameter},
     "#FFCB6B", "#AA5D00"},
    {{SchemeRole::parameter}, "#F2F2F5", "#AA5D00"},
    {{SchemeRole::decorator}, "#F5AB35", "#AA5D00"},
    {{SchemeRole::string}, "#C3E88D", "#008000"},
    {{SchemeRole::function, SchemeRole::method}, "#82AAFF", "#007FAA"},
    {{SchemeRole::macro, SchemeRole::namespace_}, "#00E0E0", "#007FAA"},
    {{SchemeRole::keyword, SchemeRole::modifier}, "#C792EA", "#7928A1"},
    {{SchemeRole::operator_}, "#F2F2F5", "#545454"},
};

QHash<SchemeRole, QColor> syntaxSchemeRoles(bool dark)
{
    QHash<SchemeRole, QColor> roles;
    for (const SyntaxSchemeRow& row : kSyntaxSchemeRows)
        for (SchemeRole role : row.roles)
            roles.insert(role, QColor(QLatin1String(dark ? row.dark : row.light)));
    return roles;
}

} // namespace

VarnelSyntaxScheme::VarnelSyntaxScheme(QColor background, QColor foreground, QHash<VarnelSyntaxRole, QColor> roles)
    : background_(background), foreground_(foreground), roles_(std::move(roles))
{
}

// A scheme built with a partial hash is allowed: a role it lacks gives no colour, and the caller
// picks the fallback.
std::optional<QColor> VarnelSyntaxScheme::colorOf(VarnelSyntaxRole role) const
{
    const auto found = roles_.constFind(role);
    return found == roles_.cend() ? std::nullopt : std::optional<QColor>(*found);
}

const VarnelSyntaxScheme& VarnelSyntaxScheme::dark()
{
    // The background and foreground are set apart from the roles, so changing them leaves the rows
    // above untouched.
    static const VarnelSyntaxScheme scheme(QColor(0x0D, 0x10, 0x13), QColor(0xF2, 0xF2, 0xF5), syntaxSchemeRoles(true));
    return scheme;
}

const VarnelSyntaxScheme& VarnelSyntaxScheme::light()
{
    static const VarnelSyntaxScheme scheme(QColor(0xFE, 0xFE, 0xFE), QColor(0x54, 0x54, 0x54), syntaxSchemeRoles(false));
    return scheme;
}

} // namespace varnel::editor
