#pragma once
// What a window tells its content about the screen, which Qt Quick does not publish as one value:
// its size, the padding the system covers (padding) and the padding it would cover without a
// consumer above (view padding), the device pixel ratio, and the display's folds, hinges and
// cut-outs. MediaDataScope publishes it; SafeArea consumes the padding.

#include <QList>
#include <QMarginsF>
#include <QMetaType>
#include <QRectF>
#include <QSizeF>

namespace varnel::vexa_kit {

// Logical pixels on each side.
struct MediaPadding {
    Q_GADGET
    Q_PROPERTY(double left MEMBER left)
    Q_PROPERTY(double top MEMBER top)
    Q_PROPERTY(double right MEMBER right)
    Q_PROPERTY(double bottom MEMBER bottom)

public:
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const MediaPadding&) const = default;
};

// A fold, hinge or cut-out of the display, in window coordinates.
struct DisplayFeature {
    Q_GADGET

public:
    enum class Type { unknown, fold, hinge, cutout };
    Q_ENUM(Type)
    enum class State { unknown, postureFlat, postureHalfOpened };
    Q_ENUM(State)

    QRectF bounds;
    Type type = Type::unknown;
    State state = State::unknown;

    bool operator==(const DisplayFeature&) const = default;
};

struct MediaData {
    Q_GADGET
    Q_PROPERTY(QSizeF size MEMBER size)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding padding MEMBER padding)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding viewPadding MEMBER viewPadding)
    Q_PROPERTY(double devicePixelRatio MEMBER devicePixelRatio)

public:
    QSizeF size;
    MediaPadding padding;
    MediaPadding viewPadding;
    double devicePixelRatio = 1;
    // In the order the platform reports them.
    QList<DisplayFeature> displayFeatures;

    // This data with `padding` taken off: padding 0, view padding reduced by it (never below 0).
    MediaData consumingPadding() const;

    bool operator==(const MediaData&) const = default;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::MediaPadding)
Q_DECLARE_METATYPE(varnel::vexa_kit::MediaData)
