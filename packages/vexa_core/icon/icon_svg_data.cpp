#include "vexa_core/icon/icon_svg_data.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

core::Json IconSvgData::toJson() const
{
    core::Json json = core::Json::object();
    json["body"] = core::toStd(body);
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
