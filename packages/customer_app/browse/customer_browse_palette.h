/*
 * Gives QML a fixed set of colours through one singleton. The properties are CONSTANT, so bindings
 * need no change signal, and a colour that varied at run time would not reach them. The getters
 * are static and hold no state, so C++ can call them without an instance.
 */
#pragma once
// The guest tour's own colours beside the customer palette: the light example app inside the
// device frame, the frame itself and the tour's blue notice.

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerBrowsePalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor frameBody READ frameBody CONSTANT)
    Q_PROPERTY(QColor frameBorder READ frameBorder CONSTANT)
    Q_PROPERTY(QColor optionSelected READ optionSelected CONSTANT)
    Q_PROPERTY(QColor optionIdle READ optionIdle CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor inkMuted READ inkMuted CONSTANT)
    Q_PROPERTY(QColor noticeTop READ noticeTop CONSTANT)
    Q_PROPERTY(QColor noticeBottom READ noticeBottom CONSTANT)
    Q_PROPERTY(QColor noticeOutline READ noticeOutline CONSTANT)
    Q_PROPERTY(QColor noticeTitle READ noticeTitle CONSTANT)
    Q_PROPERTY(QColor noticeMark READ noticeMark CONSTANT)

public:
    using QObject::QObject;

    // The values are written 0xAARRGGBB, and fromRgba() keeps the alpha byte that fromRgb() would
    // ignore; a colour written without its leading FF would come out fully transparent.
    static QColor frameBody() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor frameBorder() { return QColor::fromRgba(0xFF0A0C0E); }
    static QColor optionSelected() { return QColor::fromRgba(0xFFD9F7ED); }
    static QColor optionIdle() { return QColor::fromRgba(0xFFF2F4F6); }
    static QColor primary() { return QColor::fromRgba(0xFF14C37E); }
    static QColor onPrimary() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor ink() { return QColor::fromRgba(0xFF191F28); }
    static QColor inkMuted() { return QColor::fromRgba(0xFF6B7684); }
    static QColor noticeTop() { return QColor::fromRgba(0xFF1B2A44); }
    static QColor noticeBottom() { return QColor::fromRgba(0xFF151D2C); }
    // The one translucent colour: alpha 0x66 is 102 of 255, or 40 %, over the same red, green and
    // blue as noticeMark.
    static QColor noticeOutline() { return QColor::fromRgba(0x663182F6); }
    static QColor noticeTitle() { return QColor::fromRgba(0xFF4395F5); }
    static QColor noticeMark() { return QColor::fromRgba(0xFF3182F6); }
};

} // namespace varnel::customer_app
