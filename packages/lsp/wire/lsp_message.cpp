/*
 * Looks up single members of the stored JSON on demand and returns copies; the typed views treat
 * an absent member and an explicit null alike and check the type only when called.
 */
#include "lsp/wire/lsp_message.h"

#include "base/failures.h"

namespace varnel::lsp {

varnel::Json LspMessage::member(const char* name) const
{
    const auto found = json_.find(name);
    return found == json_.end() ? varnel::Json() : *found;
}

std::optional<QString> LspMessage::method() const
{
    const auto found = json_.find("method");
    if (found == json_.end() || found->is_null())
        return std::nullopt;
    // Checked before the conversion so that a wrong type surfaces as FormatError rather than as
    // the JSON library's own exception.
    if (!found->is_string())
        throw varnel::FormatError(QStringLiteral("LSP message \"method\" must be a string."));
    return varnel::fromStd(found->get<std::string>());
}

std::optional<varnel::Json> LspMessage::objectMember(const char* name) const
{
    const auto found = json_.find(name);
    if (found == json_.end() || found->is_null())
        return std::nullopt;
    if (!found->is_object())
        throw varnel::FormatError(QStringLiteral("LSP message \"%1\" must be an object.").arg(QLatin1String(name)));
    return *found;
}

} // namespace varnel::lsp
