/*
 * Finds the journals of a folder and checks what the journal kinds have in common, reporting a
 * broken rule as a FormatError. A document is decoded first, then the journal type's fromJson
 * calls the field checks here, and the file name is compared last, because the op id is known only
 * by then.
 */
#include "workspace/journal/journal_file.h"

#include "base/failures.h"
#include "base/iso_time.h"
#include "base/number_text.h"
#include "base/posix_file.h"
#include "workspace/journal/replace_retry.h"
#include "workspace/layout/safe_segment.h"

#include <QFileInfo>
#include <algorithm>

namespace varnel::workspace::detail {

namespace posix = varnel::posix;
using varnel::FormatError;
using varnel::Json;

QString jsonValueText(const Json& value)
{
    if (value.is_string())
        return varnel::fromStd(value.get<std::string>());
    // Floats go through realText; null, booleans, integers, arrays and objects fall to the JSON
    // dump below.
    if (value.is_number_float())
        return varnel::realText(value.get<double>());
    return QString::fromUtf8(varnel::dumpJson(value));
}

QList<QString> journalFilesIn(const QString& folder)
{
    // The folder itself may be a symbolic link, unlike the entries in it.
    if (!posix::statFollow(folder).exists())
        return {};
    QList<QString> files;
    for (const QString& name : posix::listNames(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1String(".json")) && posix::statNoFollow(path).type == posix::EntryType::file)
            files.append(path);
    }
    // All paths share the folder prefix, so this order is the order of the file names.
    std::sort(files.begin(), files.end());
    return files;
}

QCoro::Task<Json> readJournalObject(QString file)
{
    const QByteArray bytes = co_await readFileWithRetry(file);
    Json object = varnel::parseJson(bytes);
    if (!object.is_object())
        throw FormatError(QStringLiteral("저널 최상위가 객체가 아니다"));
    co_return object;
}

void requireVersionOne(const Json& object, const QString& mismatchPrefix)
{
    const auto found = object.find("v");
    // A missing version is treated as null, so it fails the number test and is quoted as null.
    const Json version = found == object.end() ? Json(nullptr) : *found;
    // Compared as a double, so 1 and 1.0 both pass, while 2 and the string "1" do not.
    if (!(version.is_number() && version.get<double>() == 1.0))
        throw FormatError(mismatchPrefix + jsonValueText(version));
}

QString readOpId(const Json& object)
{
    const QString opId = varnel::jsonField<QString>(object, "op_id");
    if (auto reason = unsafeSegmentReasonOf(opId))
        throw FormatError(QStringLiteral("op_id — ") + *reason);
    return opId;
}

const Json& requireItemObject(const Json& element)
{
    // The result refers to the argument itself, so the element must outlive it.
    if (!element.is_object())
        throw FormatError(QStringLiteral("저널 항목이 객체가 아니다: ") + jsonValueText(element));
    return element;
}

QString readTimeField(const Json& object, std::string_view key)
{
    // The text is returned as stored, letting one caller parse it to a Timestamp and another to an
    // IsoInstant.
    const QString text = varnel::jsonField<QString>(object, key);
    if (!varnel::parseIso(text))
        throw FormatError(QStringLiteral("필드 `%1` 가 시각이 아니다").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return text;
}

void requireNameMatches(const QString& file, const QString& opId)
{
    const QString name = QFileInfo(file).fileName();
    // For op id ab only ab.json passes; a copy named ab-2.json is refused.
    if (name != opId + QStringLiteral(".json"))
        throw FormatError(QStringLiteral("파일 이름(%1)과 op_id(%2)가 다르다").arg(name, opId));
}

} // namespace varnel::workspace::detail
