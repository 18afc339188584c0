/*
 * Copying, hashing and printing for picked widgets and the screen facts around them. The hashes
 * combine the fields that equality compares, so a field added to one of these structs must be
 * added to its hash too if it is to tell values apart.
 */
#include "project_builder/feedback/builder_selection.h"

#include <QHashFunctions>

namespace varnel::project_builder {

QString label(BuilderSelectionIntent intent)
{
    return intent == BuilderSelectionIntent::question ? QStringLiteral("질문") : QStringLiteral("변경");
}

// Works on a copy and leaves the original alone, so selections held as shared constants can be
// renumbered safely by replacement.
BuilderSelection BuilderSelection::withNumber(int newNumber) const
{
    BuilderSelection copy = *this;
    copy.number = newNumber;
    return copy;
}

size_t qHash(const BuilderSelectionBounds& bounds, size_t seed)
{
    return qHashMulti(seed, bounds.width, bounds.height);
}

size_t qHash(const ScreenFeedbackContext& context, size_t seed)
{
    return qHashMulti(seed, context.appName, context.device, context.viewportWidth, context.viewportHeight, context.theme);
}

size_t qHash(const BuilderSelection& selection, size_t seed)
{
    // An empty optional adds a fixed value, so equal selections with absent fields hash alike. The
    // "::" is needed because this namespace's own qHash overloads hide the global one for plain
    // types such as int.
    const auto optionalHash = [](const auto& value) { return value ? ::qHash(*value) : size_t(0x9e37); };
    return qHashMulti(seed, selection.number, int(selection.intent), selection.request, selection.widgetType,
                      optionalHash(selection.text), optionalHash(selection.sourcePath), optionalHash(selection.line),
                      optionalHash(selection.column), qHashRange(selection.path.begin(), selection.path.end()),
                      selection.bounds ? qHash(*selection.bounds) : size_t(0x9e37), optionalHash(selection.substitutedFrom));
}

void PrintTo(const BuilderSelection& selection, std::ostream* out)
{
    *out << "BuilderSelection(#" << selection.number << ' ' << enumName(selection.intent).toStdString() << ' '
         << selection.widgetType.toStdString() << ": " << selection.request.toStdString() << ')';
}

} // namespace varnel::project_builder
