#pragma once
// How App talks to the page: the bridge script it installs, one expression per operation, and the
// wrapping every evaluation gets so a thrown page error comes back as a failure with its message.

#include <QString>
#include <QVariant>
#include <optional>

namespace varnel::editor {

class VarnelMonacoHistory;

// The whole bridge, one expression that answers true.
const QString& varnelMonacoBridgeScript();

// One argument of a call: text, integer or a history.
using VarnelMonacoArgument = std::variant<QString, qint64, const VarnelMonacoHistory*>;

// `text` as a JSON string, escapes included.
QString varnelMonacoJsonString(const QString& text);

// "window.__varnel.<name>(<args as JSON, joined by ", ">)"
QString varnelMonacoCall(const QString& name, const QList<VarnelMonacoArgument>& args);

// `expression` inside a try that answers {ok, v} or {ok: false, e: message}.
QString varnelMonacoWrapped(const QString& expression);
// The value of a wrapped evaluation; a page failure or an answer of another shape throws StateError.
QVariant varnelMonacoUnwrapped(const QVariant& answer);

// A page number as an integer: numbers arrive as doubles, and only integral ones count.
std::optional<qint64> varnelMonacoInteger(const QVariant& value);

} // namespace varnel::editor
