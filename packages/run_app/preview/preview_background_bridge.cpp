/*
 * Asks the page for its background colour by script and turns the answer into an opaque QColor, or
 * into nothing when parse() does not know the form. read() only waits and hands the value on; an
 * error raised by the evaluation passes through it to the caller.
 */
#include "run_app/preview/preview_background_bridge.h"

#include "base/failures.h"
#include "base/json.h"
#include "run_app/preview/preview_scripts.h"

#include <QRegularExpression>

namespace varnel::run_app {

PreviewBackgroundBridge::PreviewBackgroundBridge(PreviewEvaluate evaluate) : evaluate_(std::move(evaluate)) {}

QCoro::Task<std::optional<QColor>> PreviewBackgroundBridge::read() const
{
    const QVariant result = co_await evaluate_(previewBackgroundScript());
    co_return parse(result);
}

std::optional<QColor> PreviewBackgroundBridge::parse(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString();
    if (text.startsWith(QLatin1Char('"'))) {
        try {
            const Json decoded = parseJson(text.toUtf8());
            if (!decoded.is_string())
                return std::nullopt;
            text = fromStd(decoded.get<std::string>());
        } catch (const VarnelError&) {
            return std::nullopt;
        }
    }
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})$"));
    // "#1a2b3c" becomes 0xff1a2b3c: the digits are parsed as one hexadecimal number and full alpha
    // is set above them.
    if (const QRegularExpressionMatch match = hex.match(text); match.hasMatch())
        return QColor::fromRgb(QRgb(0xff000000u | match.captured(1).toUInt(nullptr, 16)));
    static const QRegularExpression rgb(QStringLiteral(R"(^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)(?:\s*,\s*([\d.]+))?\s*\)$)"));
    const QRegularExpressionMatch match = rgb.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(4)) {
        bool number = false;
        const double alpha = match.captured(4).toDouble(&number);
        if (!number || alpha != 1.0)
            return std::nullopt;
    }
    int components[3];
    for (int i = 0; i < 3; ++i) {
        bool number = false;
        components[i] = match.captured(i + 1).toInt(&number);
        // A number too long for an int fails in toInt; the pattern admits no sign, so only the
        // upper bound is checked.
        if (!number || components[i] > 255)
            return std::nullopt;
    }
    return QColor(components[0], components[1], components[2]);
}

} // namespace varnel::run_app
