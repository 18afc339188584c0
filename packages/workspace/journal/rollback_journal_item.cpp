/*
 * Builds, checks and prints one entry of a rollback. Reading JSON only decodes the fields, while
 * the constructor enforces the rules that tie them together, so an item made in code passes the
 * same checks as one read from a journal. An absent file is an empty hash throughout, stored as
 * null and printed as 부재.
 */
#include "workspace/journal/rollback_journal_item.h"

#include "base/failures.h"
#include "workspace/journal/journal_file.h"
#include "workspace/layout/path_key.h"

#include <ostream>

namespace varnel::workspace {

using varnel::FormatError;
using varnel::Json;

namespace {

// Puts the path before the reason, so the message shows which of an item's two paths was refused.
void requireJournalPath(const QString& path)
{
    if (auto reason = PathKeyNormalizer(false).invalidReasonOf(path))
        throw FormatError(path + QStringLiteral(" — ") + *reason);
}

void requireOutsideMetadata(const QString& path)
{
    // Only the whole first segment counts, compared after normalization to NFC: .varnel/x is
    // refused here, while src/.varnel/x and .varnelrc are not.
    const QString first = toRelativePathKey(path).normalized(QString::NormalizationForm_C).section(QLatin1Char('/'), 0, 0);
    if (first == QLatin1String(".varnel"))
        throw FormatError(path + QStringLiteral(" — <workspace>/") + QStringLiteral(".varnel") + QStringLiteral("/** 는 저널 항목이 될 수 없다"));
}

Json optionalHashJson(const std::optional<core::ContentHash>& hash)
{
    return hash ? Json(varnel::toStd(hash->encoded())) : Json(nullptr);
}

// Anything but null or a "sha256:" hash, strings or not, is the same hash-format error here.
std::optional<core::ContentHash> readJournalHash(const Json& object, const char* key)
{
    // A missing key reads as null, so leaving the field out and storing null both mean an absent
    // file.
    const Json value = object.contains(key) ? object.at(key) : Json(nullptr);
    if (value.is_null())
        return std::nullopt;
    if (value.is_string()) {
        // A string that does not parse as a hash falls through to the throw below, together with
        // numbers, arrays and objects.
        if (auto hash = core::ContentHash::tryParse(varnel::fromStd(value.get<std::string>())))
            return hash;
    }
    throw FormatError(QStringLiteral("저널 필드 `%1` 의 해시 형식이 다르다: %2").arg(QLatin1String(key), detail::jsonValueText(value)));
}

QString hashText(const std::optional<core::ContentHash>& hash)
{
    return hash ? hash->encoded() : QStringLiteral("부재");
}

} // namespace

RollbackJournalItem::RollbackJournalItem(QString path, std::optional<core::ContentHash> expected,
                                         std::optional<core::ContentHash> target, std::optional<QString> staging)
    : path_(std::move(path)), expected_(std::move(expected)), target_(std::move(target)), staging_(std::move(staging))
{
    // Both empty means the file ends absent, and both set means staged content takes its place.
    // Only one of them set throws, before either path is looked at.
    if (target_.has_value() != staging_.has_value())
        throw FormatError(QStringLiteral("target 과 staging 은 함께 있거나 함께 없다"));
    requireJournalPath(path_);
    if (staging_)
        requireJournalPath(*staging_);
    requireOutsideMetadata(path_);
    if (staging_)
        requireOutsideMetadata(*staging_);
}

Json RollbackJournalItem::toJson() const
{
    Json out = Json::object();
    out["path"] = varnel::toStd(path_);
    out["expected"] = optionalHashJson(expected_);
    out["target"] = optionalHashJson(target_);
    out["staging"] = staging_ ? Json(varnel::toStd(*staging_)) : Json(nullptr);
    return out;
}

RollbackJournalItem RollbackJournalItem::fromJson(const Json& object)
{
    // Separate statements fix which bad field is reported first: path, expected, target, then
    // staging. Inside one call's argument list the order would be open.
    QString path = varnel::jsonField<QString>(object, "path");
    auto expected = readJournalHash(object, "expected");
    auto target = readJournalHash(object, "target");
    auto staging = varnel::jsonField<std::optional<QString>>(object, "staging");
    return RollbackJournalItem(std::move(path), std::move(expected), std::move(target), std::move(staging));
}

QString RollbackJournalItem::toString() const
{
    return QStringLiteral("RollbackJournalItem(") + path_ + QStringLiteral(": ") + hashText(expected_) + QStringLiteral(" → ")
        + hashText(target_) + QLatin1Char(')');
}

size_t qHash(const RollbackJournalItem& item, size_t seed)
{
    // Uses the fields that equality compares, so equal items hash alike. A missing hash or staging
    // path goes in as an empty string, and the last flag tells a missing staging path from an
    // empty one.
    return qHashMulti(seed, item.path(), item.expected() ? item.expected()->hex() : QString(),
                      item.target() ? item.target()->hex() : QString(), item.staging().value_or(QString()),
                      item.staging().has_value());
}

void PrintTo(const RollbackJournalItem& item, std::ostream* out) { *out << item.toString().toStdString(); }

} // namespace varnel::workspace
