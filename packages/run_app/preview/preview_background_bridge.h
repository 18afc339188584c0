#pragma once
// Reads the previewed page's background colour, so the frame around the page can match it.

#include "run_app/preview/preview_evaluate.h"

#include <QColor>
#include <optional>

namespace varnel::run_app {

class PreviewBackgroundBridge {
public:
    explicit PreviewBackgroundBridge(PreviewEvaluate evaluate);

    QCoro::Task<std::optional<QColor>> read() const;

    // Only a text gives a colour: JSON-quoted text is unwrapped first; then "#RRGGBB", or rgb() /
    // rgba() with components up to 255 and no alpha or an alpha of exactly 1, give an opaque colour.
    static std::optional<QColor> parse(const QVariant& value);

private:
    PreviewEvaluate evaluate_;
};

} // namespace varnel::run_app
