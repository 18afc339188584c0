#pragma once
// One JSON-RPC message received from the language server, kept exactly as decoded. The views read
// single members; a "method" that is not a string, or "params" or "error" that is not an object,
// makes that view raise FormatError (the client then drops the message).

#include "core/base/json.h"

#include <QString>
#include <optional>

namespace varnel::lsp {

class LspMessage {
public:
    explicit LspMessage(core::Json object) : json_(std::move(object)) {}

    const core::Json& json() const { return json_; }
    bool has(const char* member) const { return json_.contains(member); }

    // The "id" member unchanged; absent reads as null.
    core::Json id() const { return member("id"); }
    std::optional<QString> method() const;
    std::optional<core::Json> params() const { return objectMember("params"); }
    // The "result" member unchanged; absent reads as null (ask `has("result")` for presence).
    core::Json result() const { return member("result"); }
    std::optional<core::Json> error() const { return objectMember("error"); }

private:
    core::Json member(const char* name) const;
    std::optional<core::Json> objectMember(const char* name) const;

    core::Json json_;
};

} // namespace varnel::lsp
