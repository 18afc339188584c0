/*
 * Scales and replays a textual path into a QPainterPath. `toPath` reads a command and then pulls
 * as many points as that command needs from `PathReader`, which advances through one token list
 * shared by commands and numbers. The reading order must therefore match the text exactly. Any
 * malformed token throws, so the half-built path is never returned.
 */
#include "vexa_kit/convert/core_vector_glyph_to_toolkit.h"

#include "base/failures.h"

#include <QStringList>

namespace varnel::vexa_kit {

namespace {

// Splits at each single space, so a doubled space leaves an empty token that is refused as a
// command or number. The full text is kept for the error messages.
class PathReader {
public:
    PathReader(const QString& text, double sx, double sy)
        : text_(text), tokens_(text.trimmed().split(QLatin1Char(' '))), sx_(sx), sy_(sy)
    {
    }

    bool atEnd() const { return index_ >= tokens_.size(); }
    QString next()
    {
        if (atEnd())
            throw varnel::FormatError(QStringLiteral("Path ends inside a command: \"%1\"").arg(text_));
        return tokens_[index_++];
    }
    QPointF point()
    {
        // Two statements: the order of evaluation of constructor arguments is unspecified.
        const double x = number() * sx_;
        const double y = number() * sy_;
        return QPointF(x, y);
    }

private:
    double number()
    {
        const QString token = next();
        bool ok = false;
        const double value = token.toDouble(&ok);
        if (!ok)
            throw varnel::FormatError(QStringLiteral("Invalid number \"%1\" in path \"%2\"").arg(token, text_));
        return value;
    }

    QString text_;
    QStringList tokens_;
    qsizetype index_ = 0;
    double sx_;
    double sy_;
};

} // namespace

QPainterPath CoreVectorGlyphToToolkit::toPath(const vexa_core::CoreVectorGlyph& glyph, const QSizeF& size)
{
    // A 24-wide view drawn 48 wide gives sx = 2, so x = 3 lands at 6. A zero view size would
    // divide by zero; the factor 0 flattens that axis instead.
    const double sx = glyph.viewWidth == 0 ? 0 : size.width() / glyph.viewWidth;
    const double sy = glyph.viewHeight == 0 ? 0 : size.height() / glyph.viewHeight;
    QPainterPath path;
    path.setFillRule(glyph.fillRule == vexa_core::CoreVectorFillRule::nonZero ? Qt::WindingFill : Qt::OddEvenFill);
    PathReader reader(glyph.path, sx, sy);
    while (!reader.atEnd()) {
        // A command letter is expected before each segment: in `L 1 2 3 4` the `3` is read as a
        // command and throws.
        const QString command = reader.next();
        if (command == QLatin1String("M")) {
            path.moveTo(reader.point());
        } else if (command == QLatin1String("L")) {
            path.lineTo(reader.point());
        } else if (command == QLatin1String("C")) {
            // Both control points are read into locals first, since argument evaluation order is
            // unspecified; the end point is the one read left for the call.
            const QPointF c1 = reader.point();
            const QPointF c2 = reader.point();
            path.cubicTo(c1, c2, reader.point());
        } else if (command == QLatin1String("Z")) {
            path.closeSubpath();
        } else {
            throw varnel::FormatError(QStringLiteral("Unsupported path command \"%1\"").arg(command));
        }
    }
    return path;
}

} // namespace varnel::vexa_kit
