#pragma once
// The avatar's resolved tile for QML, in the theme where it is declared: it hands the tile's style
// record to the outlined container it is given (`container`), and gives the initials of `name`
// (undefined: no name).

#include "vexa_kit/display/avatar_style.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {


class AvatarStyle : public ResolvedStyleOf<ResolvedAvatar> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedAvatar value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(Shape shape READ shape WRITE setShape NOTIFY inputsChanged)
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)

public:
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)
    enum Shape { Circle, Rounded };
    Q_ENUM(Shape)

    explicit AvatarStyle(QObject* parent = nullptr);
    Size size() const { return size_; }
    void setSize(Size size);
    Shape shape() const { return shape_; }
    void setShape(Shape shape);
    QVariant name() const { return name_; }
    void setName(const QVariant& name);
    QString initials() const;
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    void setStyle(const std::optional<vexa_core::CoreAvatarStyle>& style) { update(style_, style); }

signals:
    void inputsChanged();

protected:
    ResolvedAvatar resolve(const ThemeData& theme) const override;

private:
    void handOver();

    Size size_ = Md;
    Shape shape_ = Circle;
    QVariant name_;
    QPointer<OutlinedContainerStyle> container_;
    std::optional<vexa_core::CoreAvatarStyle> style_;
};

} // namespace varnel::vexa_kit
