#pragma once
// An icon set in the Iconify JSON form: icons with their SVG bodies, aliases that stand for another
// icon with extra flips and rotation, and set-wide default properties. Read once, then only looked up.

#include "vexa_core/icon/icon_svg_data.h"
#include "base/json.h"

#include <QHash>
#include <QString>
#include <optional>

namespace varnel::vexa_core {

namespace detail {

// A view-box coordinate as the set wrote it; integers and reals print differently in transforms.
struct IconNumber {
    double value = 0;
    bool isReal = false;
};

struct IconProperties {
    std::optional<IconNumber> left;
    std::optional<IconNumber> top;
    std::optional<int> width;
    std::optional<int> height;
    bool hFlip = false;
    bool vFlip = false;
    // Clockwise quarter turns.
    int rotate = 0;
};

} // namespace detail

class IconifyJson {
public:
    // FormatError naming the place when a member has the wrong type (an icon that is not an object, a
    // missing "body" or "parent", a real "width").
    static IconifyJson fromJson(const varnel::Json& json);

    // Follows at most 10 aliases; nothing for an unknown name, a broken chain or a longer chain.
    std::optional<IconSvgData> resolve(const QString& name) const;

private:
    struct Icon {
        QString body;
        detail::IconProperties properties;
    };
    struct Alias {
        QString parent;
        detail::IconProperties properties;
    };

    QHash<QString, Icon> icons_;
    QHash<QString, Alias> aliases_;
    detail::IconProperties defaults_;
};

} // namespace varnel::vexa_core
