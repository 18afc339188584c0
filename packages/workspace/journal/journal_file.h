#pragma once
// What the write journal and the rollback journal read alike: which files of a journal folder are
// journals, the top-level checks of one journal document, and the file-name rule.

#include "base/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace varnel::workspace::detail {

// The text a stored JSON value is quoted with in messages: strings as they are, null as "null".
QString jsonValueText(const varnel::Json& value);

// The regular files (not links, not folders) directly in `folder` whose name ends with ".json",
// sorted by full path in code-unit order; none when the folder does not exist.
QList<QString> journalFilesIn(const QString& folder);

// Reads the file once and decodes it; malformed UTF-8 or JSON, or a top level that is not an
// object, is a FormatError.
QCoro::Task<varnel::Json> readJournalObject(QString file);

// The file's name must be the op id followed by ".json".
void requireNameMatches(const QString& file, const QString& opId);

// Reads one journal file as `J` (which has fromJson and opId) and checks its name.
template <class J>
QCoro::Task<J> readJournalFile(QString file)
{
    const varnel::Json object = co_await readJournalObject(file);
    J journal = J::fromJson(object);
    requireNameMatches(file, journal.opId());
    co_return journal;
}

// `v` must be 1; otherwise FormatError(`mismatchPrefix` + the value found).
void requireVersionOne(const varnel::Json& object, const QString& mismatchPrefix);
// `op_id` as a string that is a safe path segment.
QString readOpId(const varnel::Json& object);
// The element of an item list as an object.
const varnel::Json& requireItemObject(const varnel::Json& element);
// An ISO-8601 string field, or FormatError "필드 `<key>` 가 시각이 아니다".
QString readTimeField(const varnel::Json& object, std::string_view key);

} // namespace varnel::workspace::detail
