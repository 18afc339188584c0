#include "vexa_core/icon/icon_svg_data.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

varnel::vexa_core::Json IconSvgData::toJson() const
{
    varnel::vexa_core::Json json = varnel::vexa_core::Json::object();
    json["body"] = varnel::vexa_core::toStd(body);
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
