#pragma once
// The fake system status bar across the top of a phone or tablet screen: the time on the leading side,
// signal, Wi-Fi and battery on the trailing side, split around the camera island when the device has
// one. The layout is data only; the kit's device mockup view draws it, scaling the status-bar text
// style's font size and letter spacing by `scale`.

#include "vexa_core/component/contracts/layout/core_main_axis_alignment.h"
#include "vexa_core/icon/core_vector_glyph.h"
#include "vexa_core/mockup/core_mockup_style_enums.h"
#include "vexa_core/mockup/mockup_records.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <variant>

namespace varnel::vexa_core {

// Every item carries `gap`, the space after it; the last item of a group has 0.
struct CoreMockupStatusBarText {
    QString text;
    double gap = 0;
    QString toString() const;
    bool operator==(const CoreMockupStatusBarText&) const = default;
};

// A symbol drawn from `glyph`, its view box scaled to `width` by `height`.
struct CoreMockupStatusBarGlyph {
    CoreVectorGlyph glyph;
    double width = 0;
    double height = 0;
    double gap = 0;
    QString toString() const;
    bool operator==(const CoreMockupStatusBarGlyph&) const = default;
};

// The phone battery, drawn in parts: `outline` stroked with `strokeWidth`, `level` filled, `tip`
// filled with `tipGlyph`. Rects are relative to the item's own box of `width` by `height`.
struct CoreMockupStatusBarBattery {
    double width = 0;
    double height = 0;
    MockupRect outline;
    double strokeWidth = 0;
    double outlineRadius = 0;
    MockupRect level;
    double levelRadius = 0;
    MockupRect tip;
    CoreVectorGlyph tipGlyph;
    double gap = 0;
    QString toString() const;
    bool operator==(const CoreMockupStatusBarBattery&) const = default;
};

using CoreMockupStatusBarItem = std::variant<CoreMockupStatusBarText, CoreMockupStatusBarGlyph, CoreMockupStatusBarBattery>;

double gapOf(const CoreMockupStatusBarItem& item);

size_t qHash(const CoreMockupStatusBarText& item, size_t seed = 0);
size_t qHash(const CoreMockupStatusBarGlyph& item, size_t seed = 0);
size_t qHash(const CoreMockupStatusBarBattery& item, size_t seed = 0);
size_t qHash(const CoreMockupStatusBarItem& item, size_t seed = 0);
QString toString(const CoreMockupStatusBarItem& item);
void PrintTo(const CoreMockupStatusBarText& item, std::ostream* out);
void PrintTo(const CoreMockupStatusBarGlyph& item, std::ostream* out);
void PrintTo(const CoreMockupStatusBarBattery& item, std::ostream* out);
void PrintTo(const CoreMockupStatusBarItem& item, std::ostream* out);

// The fixed symbol paths, each in its own view box.
struct CoreMockupStatusBarGlyphs {
    static const CoreVectorGlyph& phoneCellular();
    static const CoreVectorGlyph& phoneWifi();
    static const CoreVectorGlyph& tabletWifi();
    static const CoreVectorGlyph& tabletBattery();
    static const CoreVectorGlyph& batteryTip();
};

// A row of items laid out left to right inside `rect` with `alignment`.
struct CoreMockupStatusBarGroup {
    MockupRect rect;
    CoreMainAxisAlignment alignment = CoreMainAxisAlignment::start;
    QList<CoreMockupStatusBarItem> items;
    QString toString() const;
    bool operator==(const CoreMockupStatusBarGroup&) const = default;
};

struct CoreMockupStatusBarLayout {
    MockupRect frame;
    double scale = 0;
    CoreMockupStatusBarGroup leading;
    CoreMockupStatusBarGroup trailing;

    QString toString() const;
    bool operator==(const CoreMockupStatusBarLayout&) const = default;

    // Every metric but `width` is in unscaled style units and multiplied by `scale`; `width` is the
    // bar's width in output units. `earWidth` above 0 splits the bar around a camera island.
    static CoreMockupStatusBarLayout compute(CoreMockupDevice device, double centerY, double barHeight, double sideInset,
                                             double scale, double width, double trailingInset, double itemGap,
                                             double earWidth);
};

size_t qHash(const CoreMockupStatusBarGroup& group, size_t seed = 0);
size_t qHash(const CoreMockupStatusBarLayout& layout, size_t seed = 0);
void PrintTo(const CoreMockupStatusBarGroup& group, std::ostream* out);
void PrintTo(const CoreMockupStatusBarLayout& layout, std::ostream* out);

} // namespace varnel::vexa_core
