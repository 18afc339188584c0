#pragma once
// Hands the sample app's own style records to the kit views it is made of: each view's style object
// goes in once, from QML (`Component.onCompleted: look.styleBadge(badge.look, ...)`), and gets the
// sizes and sample colours the sample draws with.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerBasePreviewLook : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // `kind` "primary", "outline" or "ghost"; a padding of -1 keeps the kit's.
    Q_INVOKABLE void styleButton(QObject* buttonStyle, const QString& kind, double height, double paddingX, double paddingY,
                                 double radius, double labelSize) const;
    // The phone's bell and the wide header's icon actions: a ghost square without padding.
    Q_INVOKABLE void styleIconButton(QObject* buttonStyle, double side) const;
    Q_INVOKABLE void styleBadge(QObject* badgeStyle, const QColor& background, const QColor& text) const;
    Q_INVOKABLE void styleBanner(QObject* bannerStyle) const;
    Q_INVOKABLE void styleChip(QObject* chipStyle, bool selected) const;
    Q_INVOKABLE void styleAppBar(QObject* appBarStyle) const;
    Q_INVOKABLE void styleBasic(QObject* basicStyle) const;
    Q_INVOKABLE void styleNavigationBar(QObject* navigationBarStyle) const;
    Q_INVOKABLE void styleSearchField(QObject* textFieldStyle) const;
    // `kind` "tile" (the quick actions), "card" (the service list), "mark" (the wide brand) or
    // "hero" with its corners and padding.
    Q_INVOKABLE void styleContainer(QObject* outlinedContainerStyle, const QString& kind, double radius = 0,
                                    double paddingX = 0, double paddingY = 0) const;
};

} // namespace varnel::customer_app
