#pragma once
// One knowledge document as it crosses the publication port: offered by the user, part of a draft
// under review, or part of a published bundle (which carries no ids).

#include "base/json.h"

#include <QString>
#include <optional>
#include <ostream>

namespace varnel::renewal_app {

struct KnowledgePublicationDocument {
    // The document's project-relative, "/"-separated path ending in ".md"; absent when published.
    std::optional<QString> id;
    QString title;
    QString content;
    // Open-questions documents: offered unselected and labelled for internal use only.
    bool internalRecommended = false;

    // {"id", "title", "content"} with the texts unchanged; FormatError "Invalid publication document"
    // for an id that could climb out of the project or is no Markdown path, or for blank text.
    Json toRequest() const;
    bool operator==(const KnowledgePublicationDocument&) const = default;
    QString toString() const;
};

void PrintTo(const KnowledgePublicationDocument& document, std::ostream* out);

} // namespace varnel::renewal_app
