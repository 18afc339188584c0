/*
 * Converts a resolved icon to JSON, text and a hash, each built from the body and both sizes.
 */
#include "vexa_core/icon/icon_svg_data.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

varnel::Json IconSvgData::toJson() const
{
    varnel::Json json = varnel::Json::object();
    // The body is converted to a standard string for the JSON value, while the sizes stay JSON
    // numbers instead of becoming text.
    json["body"] = varnel::toStd(body);
    json["width"] = width;
    json["height"] = height;
    return json;
}

QString IconSvgData::toString() const
{
    return QStringLiteral("IconSvgData(body: %1, width: %2, height: %3)")
            .arg(body, QString::number(width), QString::number(height));
}

size_t qHash(const IconSvgData& data, size_t seed) { return qHashMulti(seed, data.body, data.width, data.height); }

void PrintTo(const IconSvgData& data, std::ostream* out) { *out << data.toString().toStdString(); }

} // namespace varnel::vexa_core
