#pragma once
// One request of the user about one widget picked in the previewed app. Only the inspect controller
// makes them: it numbers them 1..n in list order and replaces them (never changes them) when they
// turn stale or are found again.

#include "base/enum_text.h"
#include "preview_inspector/selection/preview_selection.h"

#include <QString>
#include <ostream>

namespace varnel::run_app {

VARNEL_ENUM(PreviewAnnotationIntent, change, question)

// The short word shown on the intent selector and in the list rows.
QString labelOf(PreviewAnnotationIntent intent);

struct PreviewAnnotation {
    int number = 1;
    PreviewAnnotationIntent intent = PreviewAnnotationIntent::change;
    // Trimmed, never empty.
    QString request;
    preview_inspector::PreviewSelection selection;
    // The app restarted or the connection was lost since the pick, so the widget may have moved.
    bool stale = false;

    PreviewAnnotation withStale(bool value) const;
    PreviewAnnotation withNumber(int value) const;
    // "PreviewAnnotation(<n>, PreviewAnnotationIntent.<intent>, \"<request>\", <selection>[, stale])"
    QString toString() const;
    bool operator==(const PreviewAnnotation&) const = default;
};

size_t qHash(const PreviewAnnotation& annotation, size_t seed = 0);
void PrintTo(const PreviewAnnotation& annotation, std::ostream* out);

} // namespace varnel::run_app
