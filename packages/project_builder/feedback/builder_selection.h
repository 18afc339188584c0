#pragma once
// A widget the user picked in the live preview, with the request written for it, and the screen
// facts of where it was seen. Immutable values with member-wise equality.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::project_builder {

VARNEL_ENUM(BuilderSelectionIntent, change, question)

// "변경" or "질문": the text form's and the chat badges' word for the intent.
QString label(BuilderSelectionIntent intent);

// A picked widget's size in logical pixels.
struct BuilderSelectionBounds {
    double width = 0;
    double height = 0;

    bool operator==(const BuilderSelectionBounds&) const = default;
};

struct ScreenFeedbackContext {
    QString appName;
    QString device;
    // 0 or non-finite when the preview has no size.
    double viewportWidth = 0;
    double viewportHeight = 0;
    QString theme;

    bool operator==(const ScreenFeedbackContext&) const = default;
};

struct BuilderSelection {
    // 1-based position in its set.
    int number = 1;
    BuilderSelectionIntent intent = BuilderSelectionIntent::change;
    QString request;
    QString widgetType;
    std::optional<QString> text;
    std::optional<QString> sourcePath;
    std::optional<int> line;
    std::optional<int> column;
    // Ancestor widget names from the root to the target.
    QList<QString> path;
    std::optional<BuilderSelectionBounds> bounds;
    // The toolkit widget first picked, when the pick moved to the project's own widget.
    std::optional<QString> substitutedFrom;

    BuilderSelection withNumber(int newNumber) const;
    bool operator==(const BuilderSelection&) const = default;
};

size_t qHash(const BuilderSelectionBounds& bounds, size_t seed = 0);
size_t qHash(const ScreenFeedbackContext& context, size_t seed = 0);
size_t qHash(const BuilderSelection& selection, size_t seed = 0);
void PrintTo(const BuilderSelection& selection, std::ostream* out);

} // namespace varnel::project_builder
