/*
 * Derives changed copies of one tab entry and gives entries a text form and a hash, so that
 * failures can be carried from one session state to the next.
 */
#include "editor_app/bloc/editor_document_summary.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::editor_app {

EditorDocumentSummary EditorDocumentSummary::copyWith(const Changes& changes) const
{
    // Each failure is picked in the order clear flag, new message, old message: with "disk full"
    // stored, empty changes keep it and a given "denied" replaces it.
    return {.pathKey = pathKey,
            .displayName = changes.displayName.value_or(displayName),
            .openFailure = std::nullopt,
            .saveFailure = changes.clearSaveFailure ? std::nullopt : changes.saveFailure ? changes.saveFailure : saveFailure,
            .reloadFailure = changes.clearReloadFailure ? std::nullopt
                             : changes.reloadFailure   ? changes.reloadFailure
                                                       : reloadFailure,
            .imagePath = imagePath};
}

QString EditorDocumentSummary::toString() const
{
    // The two-argument arg() fills both places in one pass, so a path like "%2.txt" is not taken
    // for a placeholder.
    QString text = QStringLiteral("EditorDocumentSummary(%1, name: %2").arg(pathKey, displayName);
    const auto add = [&text](const char* name, const std::optional<QString>& value) {
        if (value)
            text += QStringLiteral(", %1: %2").arg(QLatin1String(name), *value);
    };
    add("openFailure", openFailure);
    add("saveFailure", saveFailure);
    add("reloadFailure", reloadFailure);
    add("imagePath", imagePath);
    return text + QLatin1Char(')');
}

size_t qHash(const EditorDocumentSummary& summary, size_t seed)
{
    // The hash covers the same six fields as the defaulted equality, so equal summaries hash
    // alike; an absent value counts as 0.
    const auto optional = [](const std::optional<QString>& value) { return value ? qHash(*value) + 1 : 0; };
    return qHashMulti(seed, summary.pathKey, summary.displayName, optional(summary.openFailure),
                      optional(summary.saveFailure), optional(summary.reloadFailure), optional(summary.imagePath));
}

void PrintTo(const EditorDocumentSummary& summary, std::ostream* out) { *out << summary.toString().toStdString(); }

} // namespace varnel::editor_app
