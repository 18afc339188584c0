#pragma once
// The sample shop app's fixed colours. They belong to the sample, not to the customer: no account
// colour or theme of the desktop app ever reaches them.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

struct BasePreviewPalette {
    static QColor primary() { return QColor::fromRgba(0xFF267EFF); }
    static QColor onPrimary() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor primaryText() { return QColor::fromRgba(0xFF105FD9); }
    static QColor primaryContainer() { return QColor::fromRgba(0xFFEFF6FF); }
    static QColor successContainer() { return QColor::fromRgba(0xFFE5FAE8); }
    static QColor onSuccessContainer() { return QColor::fromRgba(0xFF065A27); }
    static QColor surface() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor container() { return QColor::fromRgba(0xFFF4F5F6); }
    static QColor outline() { return QColor::fromRgba(0xFFE4E6E7); }
    static QColor ink() { return QColor::fromRgba(0xFF1D2025); }
    static QColor muted() { return QColor::fromRgba(0xFF545961); }
    static QColor subtle() { return QColor::fromRgba(0xFF6F757C); }
    // The layouts' page background and the navigation bar.
    static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    // The wide layout's hero texts and its "인기" badge.
    static QColor deepBlue() { return QColor::fromRgba(0xFF0D47AB); }
};

// The palette for the sample's QML.
class CustomerBasePreviewPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryText READ primaryText CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor successContainer READ successContainer CONSTANT)
    Q_PROPERTY(QColor onSuccessContainer READ onSuccessContainer CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor container READ container CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor subtle READ subtle CONSTANT)
    Q_PROPERTY(QColor deepBlue READ deepBlue CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)

public:
    using QObject::QObject;

    static QColor primary() { return BasePreviewPalette::primary(); }
    static QColor onPrimary() { return BasePreviewPalette::onPrimary(); }
    static QColor primaryText() { return BasePreviewPalette::primaryText(); }
    static QColor primaryContainer() { return BasePreviewPalette::primaryContainer(); }
    static QColor successContainer() { return BasePreviewPalette::successContainer(); }
    static QColor onSuccessContainer() { return BasePreviewPalette::onSuccessContainer(); }
    static QColor surface() { return BasePreviewPalette::surface(); }
    static QColor container() { return BasePreviewPalette::container(); }
    static QColor outline() { return BasePreviewPalette::outline(); }
    static QColor ink() { return BasePreviewPalette::ink(); }
    static QColor muted() { return BasePreviewPalette::muted(); }
    static QColor subtle() { return BasePreviewPalette::subtle(); }
    static QColor deepBlue() { return BasePreviewPalette::deepBlue(); }
    static QColor white() { return BasePreviewPalette::white(); }

    // The sample's text face: Pretendard at `size` and `weight`, letter spacing `tracking` (a
    // hundredth of the size tighter when not given).
    Q_INVOKABLE static QFont font(qreal size, int weight, const QVariant& tracking = {});
};

} // namespace varnel::customer_app
