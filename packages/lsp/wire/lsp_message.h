#pragma once
// One JSON-RPC message received from the language server, kept exactly as decoded. The views read
// single members; a "method" that is not a string, or "params" or "error" that is not an object,
// makes that view raise FormatError (the client then drops the message).

#include "base/json.h"

#include <QString>
#include <optional>

namespace varnel::lsp {

class LspMessage {
public:
    explicit LspMessage(varnel::Json object) : json_(std::move(object)) {}

    const varnel::Json& json() const { return json_; }
    bool has(const char* member) const { return json_.contains(member); }

    // The "id" member unchanged; absent reads as null.
    varnel::Json id() const { return member("id"); }
    std::optional<QString> method() const;
    std::optional<varnel::Json> params() const { return objectMember("params"); }
    // The "result" member unchanged; absent reads as null (ask `has("result")` for presence).
    varnel::Json result() const { return member("result"); }
    std::optional<varnel::Json> error() const { return objectMember("error"); }

private:
    varnel::Json member(const char* name) const;
    std::optional<varnel::Json> objectMember(const char* name) const;

    varnel::Json json_;
};

} // namespace varnel::lsp
