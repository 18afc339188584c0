#pragma once
// The .env dialect these files are read and written in: one assignment per line, `export` allowed,
// comments and blank lines kept byte for byte when a file is rewritten, every written value
// double-quoted so that it reads back to the same string.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace varnel::projects_app {

// Names to values in the order the names appear in the file.
using EnvironmentValues = QList<std::pair<QString, QString>>;
// Names to new values in the order given; no value deletes the name.
using EnvironmentChanges = QList<std::pair<QString, std::optional<QString>>>;

inline const QString kUnsupportedEnvLine = QStringLiteral("지원하지 않는 .env 형식입니다. 코드 편집기에서 확인해 주세요.");
inline const QString kUnclosedEnvValue = QStringLiteral("여러 줄 또는 닫히지 않은 값은 코드 편집기에서 확인해 주세요.");
inline const QString kInvalidEnvChange = QStringLiteral("변수 이름과 값을 확인해 주세요.");

// The file's variables; raises FormatError for a line that is no assignment, a repeated name, an
// unclosed quote or text after a closing quote.
EnvironmentValues parseEnvironmentText(const QString& text);
// One raw value (already trimmed) as the file means it.
QString environmentValueOf(const QString& raw);
// The value double-quoted with its quote, backslash, dollar sign and control characters escaped.
QString quoteEnvironmentValue(const QString& value);
// `text` with `changes` applied in place, new names appended; raises FormatError before anything
// else when a name is not a valid variable name or a value holds NUL.
QString replaceEnvironmentValues(const QString& text, const EnvironmentChanges& changes);

// The value of `name`, if the file holds it.
std::optional<QString> environmentValue(const EnvironmentValues& values, const QString& name);

} // namespace varnel::projects_app
