#pragma once
// Masks credentials with "***" in free text the managed agent passes on (editor context, hand-off
// packets): URL user information, vendor token shapes, bearer credentials and the values of
// token/secret/password/key assignments, quoted or not. Never fails.

#include <QString>

namespace varnel::project_builder {

QString redactSecrets(const QString& text);

} // namespace varnel::project_builder
