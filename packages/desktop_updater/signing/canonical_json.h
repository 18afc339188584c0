#pragma once
// Canonical JSON, the form the feed's documents are signed in: object keys sorted by UTF-16 code
// units at every depth, compact text, UTF-8, with the escapes the release pipeline writes (which
// differ from the runtime's JSON writer: "/" and non-ASCII stay as themselves).

#include "base/json.h"

#include <QByteArray>

namespace varnel::desktop_updater {

// The key-sorted copy of a value.
Json sortJsonValue(const Json& value);

// The compact canonical text of a value, in UTF-8. Keys are written in the value's own order.
QByteArray canonicalJsonBytes(const Json& value);

// A document's signing form: its written JSON with the signature's value blanked (no `signature`
// key when it has none), key-sorted.
template <class Document>
Json toCanonicalSignatureJson(const Document& document)
{
    Json json = document.toJson();
    if (document.signature)
        json["signature"] = document.signature->copyWith().toJson();
    return sortJsonValue(json);
}

template <class Document>
QByteArray canonicalSignatureBytes(const Document& document)
{
    return canonicalJsonBytes(toCanonicalSignatureJson(document));
}

} // namespace varnel::desktop_updater
