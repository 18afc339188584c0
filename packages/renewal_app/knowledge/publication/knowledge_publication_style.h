#pragma once
// The colours of the publication tools that the renewed window's look does not hold: the amber of
// the internal-use label and the red of an error, from the kit theme's colour scheme.

#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

struct KnowledgePublicationLook {
    Q_GADGET
    Q_PROPERTY(QColor internal MEMBER internal)
    Q_PROPERTY(QColor error MEMBER error)

public:
    QColor internal;
    QColor error;
    bool operator==(const KnowledgePublicationLook&) const = default;
};

KnowledgePublicationLook resolveKnowledgePublication(const vexa_kit::ThemeData& theme);

class KnowledgePublicationStyle : public vexa_kit::ResolvedStyleOf<KnowledgePublicationLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::renewal_app::KnowledgePublicationLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    KnowledgePublicationLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveKnowledgePublication(theme); }
};

} // namespace varnel::renewal_app
