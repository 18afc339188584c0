/*
 * Gives a selection its one-line text and a hash that agrees with its defaulted equality; the text
 * shows only the length of the path, not its nodes.
 */
#include "preview_inspector/selection/preview_selection.h"

#include <QHashFunctions>

namespace varnel::preview_inspector {

QString PreviewSelection::toString() const
{
    // With every optional part present this reads PreviewSelection(Text @ lib/a.dart:3:5 (←
    // RichText) "Hi", path 2); an absent part leaves no gap.
    QString out = QStringLiteral("PreviewSelection(") + widgetType;
    if (location)
        out += QStringLiteral(" @ ") + location->toString();
    if (substitutedFrom)
        out += QStringLiteral(" (← ") + *substitutedFrom + QLatin1Char(')');
    if (text)
        out += QStringLiteral(" \"") + *text + QLatin1Char('"');
    return out + QStringLiteral(", path ") + QString::number(path.size()) + QLatin1Char(')');
}

size_t qHash(const PreviewSelection& selection, size_t seed)
{
    constexpr size_t none = 0x9e37;
    // Each field of the struct is mixed in. A new field joins the defaulted equality by itself but
    // has to be added here to count in the hash.
    return qHashMulti(seed, selection.valueId, selection.widgetType, selection.text ? qHash(*selection.text) : none,
                      selection.location ? qHash(*selection.location) : none,
                      qHashRange(selection.path.begin(), selection.path.end()),
                      selection.bounds ? qHash(*selection.bounds) : none, selection.isProject,
                      selection.substitutedFrom ? qHash(*selection.substitutedFrom) : none);
}

void PrintTo(const PreviewSelection& selection, std::ostream* out)
{
    *out << selection.toString().toStdString();
}

} // namespace varnel::preview_inspector
