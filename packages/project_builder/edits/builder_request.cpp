/*
 * Copies the whole request first and then overwrites, so a field added later is kept without a
 * change here.
 */
#include "project_builder/edits/builder_request.h"

namespace varnel::project_builder {

BuilderRequest BuilderRequest::copyWith(QString newRequest, Changes changes) const
{
    BuilderRequest copy = *this;
    copy.request = std::move(newRequest);
    if (changes.selections)
        copy.selections = std::move(*changes.selections);
    // The outer optional says whether to change the context; an inner empty one clears it.
    if (changes.feedbackContext)
        copy.feedbackContext = std::move(*changes.feedbackContext);
    if (changes.includeScreenshots)
        copy.includeScreenshots = *changes.includeScreenshots;
    return copy;
}

} // namespace varnel::project_builder
