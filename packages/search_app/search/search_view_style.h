#pragma once
// The colours the search views draw that the kit's text steps do not name: the cursor row's
// background, the error colour of the error lines and "삭제됨" marks, and the icon colours of an
// option toggle that is on (primary) or off (muted).

#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::search_app {

struct SearchViewLook {
    Q_GADGET
    Q_PROPERTY(QColor cursorBackground MEMBER cursorBackground)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor toggleOn MEMBER toggleOn)
    Q_PROPERTY(QColor toggleOff MEMBER toggleOff)

public:
    QColor cursorBackground;
    QColor error;
    QColor toggleOn;
    QColor toggleOff;
    bool operator==(const SearchViewLook&) const = default;
};

SearchViewLook resolveSearchView(const vexa_kit::ThemeData& theme);

class SearchViewStyle : public vexa_kit::ResolvedStyleOf<SearchViewLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::search_app::SearchViewLook value READ value NOTIFY valueChanged)

public:
    explicit SearchViewStyle(QObject* parent = nullptr) : ResolvedStyleOf(parent) {}

protected:
    SearchViewLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveSearchView(theme); }
};

} // namespace varnel::search_app

Q_DECLARE_METATYPE(varnel::search_app::SearchViewLook)
