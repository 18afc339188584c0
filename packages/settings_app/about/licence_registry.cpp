/*
 * Turns the JSON licence list into entries, all or nothing: the first element of the wrong shape
 * raises an error that names its position, so no partial list gets out. The source reads and
 * parses the file when it is called, not when it is made.
 */
#include "settings_app/about/licence_registry.h"

#include "base/failures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace varnel::settings_app {

namespace {

// `index` serves the error's position only: a bad "packages" in the third entry is reported at
// "[2].packages". A missing field is not an array either and raises the same way, while an empty
// list passes.
QStringList textsAt(const QJsonObject& entry, const QString& field, qsizetype index)
{
    const QJsonValue value = entry.value(field);
    if (!value.isArray())
        throw FormatError::at(QStringLiteral("[%1].%2").arg(index).arg(field), QStringLiteral("not a list"));
    QStringList texts;
    for (const QJsonValue& text : value.toArray()) {
        if (!text.isString())
            throw FormatError::at(QStringLiteral("[%1].%2").arg(index).arg(field), QStringLiteral("not a list of texts"));
        texts.append(text.toString());
    }
    return texts;
}

} // namespace

QList<LicenceEntry> parseLicenceRegistry(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON is not enough: an object at the top level is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw FormatError::at(QString(), QStringLiteral("the licence list is not a JSON list"));
    QList<LicenceEntry> entries;
    const QJsonArray array = document.array();
    for (qsizetype index = 0; index < array.size(); ++index) {
        if (!array.at(index).isObject())
            throw FormatError::at(QStringLiteral("[%1]").arg(index), QStringLiteral("not an object"));
        const QJsonObject entry = array.at(index).toObject();
        entries.append({textsAt(entry, QStringLiteral("packages"), index), textsAt(entry, QStringLiteral("paragraphs"), index)});
    }
    return entries;
}

QString licenceRegistryPath()
{
    return QStringLiteral(":/varnel/settings_app/licenses.json");
}

LicenceSource licenceRegistrySource(QString path)
{
    return [path]() -> QCoro::Task<QList<LicenceEntry>> {
        QFile file(path);
        // A throw in this coroutine is kept in its task and reaches the caller at the co_await.
        if (!file.open(QIODevice::ReadOnly))
            throw FormatError::at(path, file.errorString());
        co_return parseLicenceRegistry(file.readAll());
    };
}

} // namespace varnel::settings_app
