/*
 * Builds the JavaScript text sent to the page and reads what comes back. varnelMonacoCall renders
 * an operation, varnelMonacoWrapped puts an expression inside a try, and varnelMonacoUnwrapped
 * relies on the ok, v and e keys which that wrapper writes. Numbers inside a result go through
 * varnelMonacoInteger.
 */
#include "editor/webeditor/varnel_monaco_call.h"

#include "base/failures.h"
#include "base/json.h"
#include "editor/webeditor/varnel_monaco_history.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariantMap>
#include <cmath>

namespace varnel::editor {

namespace {

const char kBridge[] =
#include "varnel_monaco_bridge_script.inc"
    ;

} // namespace

QString varnelMonacoJsonString(const QString& text)
{
    // QJsonDocument wraps only objects and arrays; a one-element array carries any value.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Cuts off the array's own brackets: ["a"] is five bytes, so mid(1, 3) leaves "a" with its
    // quotes.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

const QString& varnelMonacoBridgeScript()
{
    static const QString script = QString::fromUtf8(kBridge);
    return script;
}

// The name goes in verbatim, while arguments are encoded. A history pointer must not be null and
// need only live until this returns, since its JSON is copied into the text.
QString varnelMonacoCall(const QString& name, const QList<VarnelMonacoArgument>& args)
{
    QStringList parts;
    for (const VarnelMonacoArgument& arg : args) {
        if (const auto* text = std::get_if<QString>(&arg))
            parts << varnelMonacoJsonString(*text);
        else if (const auto* number = std::get_if<qint64>(&arg))
            parts << QString::number(*number);
        else
            parts << QString::fromUtf8(dumpJson(std::get<const VarnelMonacoHistory*>(arg)->toJson()));
    }
    // The two-argument form of arg fills both places in one pass, so a %1 or %2 inside a
    // document's text stays as it is. Chained calls would replace it.
    return QStringLiteral("window.__varnel.%1(%2)").arg(name, parts.join(QStringLiteral(", ")));
}

QString varnelMonacoWrapped(const QString& expression)
{
    return QStringLiteral("(function(){try{return {ok:true,v:(%1)}}catch(e){return {ok:false,e:String(e&&e.message||e)}}})()")
        .arg(expression);
}

QVariant varnelMonacoUnwrapped(const QVariant& answer)
{
    const QVariantMap map = answer.toMap();
    // An answer that is no map converts to an empty one and so ends here too.
    if (!map.contains(QStringLiteral("ok")))
        throw StateError(QStringLiteral("The page gave no answer."));
    if (!map.value(QStringLiteral("ok")).toBool())
        throw StateError(map.value(QStringLiteral("e")).toString());
    return map.value(QStringLiteral("v"));
}

std::optional<qint64> varnelMonacoInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // 3.0 gives 3 and 3.5 gives none. The bound lies below 2^53, about 9.007e15, up to which a
        // double holds integers exactly.
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 9.0e15)
            return qint64(number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace varnel::editor
