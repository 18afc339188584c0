/*
 * Reads the legend's two name lists in the order the server gave them, since tokens refer to names
 * by index; a missing or non-array member, or a value that is no object, gives empty lists.
 */
#include "lsp/client/lsp_semantic_token_legend.h"

namespace varnel::lsp {

namespace {
QList<QString> names(const varnel::Json& legend, const char* member)
{
    QList<QString> out;
    const auto found = legend.find(member);
    if (found == legend.end() || !found->is_array())
        return out;
    for (const auto& element : *found)
        if (element.is_string())
            out.append(varnel::fromStd(element.get<std::string>()));
    return out;
}
} // namespace

LspSemanticTokenLegend LspSemanticTokenLegend::fromJson(const varnel::Json& value)
{
    if (!value.is_object())
        return {};
    return {names(value, "tokenTypes"), names(value, "tokenModifiers")};
}

} // namespace varnel::lsp
