#pragma once
// The conditions of one measurement or of one requested view: which display, how it is held, the
// system that drew it and the window mode. A selection finds its measured capture by equality of
// conditions, so equality covers all twelve fields and nothing else.

#include "vexa_core/mockup/mockup_enums.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct MockupCondition final {
    MockupDisplay display = MockupDisplay::main;
    MockupRotation rotation = MockupRotation::portrait;
    // As the system reported it.
    QString osBuild;
    // SDK or API level.
    QString sdk;
    // "default" or "zoomed".
    QString displayZoom = QStringLiteral("default");
    // Android system navigation, "gesture" or "3-button"; absent on iOS.
    std::optional<QString> navigation = std::nullopt;
    QString statusBar = QStringLiteral("visible");
    // "fullscreen", "split-left" or "split-right".
    QString windowMode = QStringLiteral("fullscreen");
    // Hinge angle in degrees, 0 shut and 180 flat open; absent for phones.
    std::optional<double> foldAngle = std::nullopt;
    bool splitView = false;
    bool innerCamera = false;
    bool horizontalToolbar = false;

    // What `copyWith` replaces; an absent member keeps the field. The zoom is not among them and an
    // optional field cannot be cleared this way.
    struct Changes {
        std::optional<MockupDisplay> display = std::nullopt;
        std::optional<MockupRotation> rotation = std::nullopt;
        std::optional<QString> osBuild = std::nullopt;
        std::optional<QString> sdk = std::nullopt;
        std::optional<QString> navigation = std::nullopt;
        std::optional<QString> windowMode = std::nullopt;
        std::optional<double> foldAngle = std::nullopt;
        std::optional<bool> splitView = std::nullopt;
        std::optional<bool> innerCamera = std::nullopt;
        std::optional<bool> horizontalToolbar = std::nullopt;
    };

    // The copy keeps `displayZoom` and always shows the status bar ("visible").
    MockupCondition copyWith(const Changes& changes) const;
    MockupCondition copyWith() const { return copyWith(Changes{}); }

    QString toString() const;
    // A fold angle that is not a number equals nothing, as the number itself does.
    bool operator==(const MockupCondition&) const = default;
};

size_t qHash(const MockupCondition& condition, size_t seed = 0);
void PrintTo(const MockupCondition& condition, std::ostream* out);

} // namespace varnel::vexa_core
