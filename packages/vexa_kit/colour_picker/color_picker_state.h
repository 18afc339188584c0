#pragma once
// The colour picker's state: the hex its trigger and hex field show, the hex last committed, and the
// popover controller it owns. While the panel is open the shown hex is the panel's draft; opening the
// panel, and closing it any way but Save, shows the committed hex again. Every commit is reported
// through `committed` as an opaque colour and recorded in the window's recent colours when there
// are any. Hex texts are "#" and six upper-case digits.
//
// The recent colours are found from the item the state is declared in, when it is complete and
// again when that item moves; when it is taken out of a tree, only after the event, so a scope
// being taken down is never read.

#include "vexa_kit/overlay/recent_colors_storage.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class RecentColorsScope;

class ColorPickerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The owner's colour; alpha 0 is no colour. A new value changes only what the trigger shows.
    Q_PROPERTY(QColor value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString hexBuffer READ hexBuffer NOTIFY bufferChanged)
    Q_PROPERTY(bool emptyBuffer READ isEmptyBuffer NOTIFY bufferChanged)
    // The hex field's text, empty while no colour is shown; the field is made anew when it changes.
    Q_PROPERTY(QString shownHex READ shownHex NOTIFY shownHexChanged)
    // The swatch's colour: the shown hex, black when it is not valid.
    Q_PROPERTY(QColor swatchColor READ swatchColor NOTIFY bufferChanged)
    Q_PROPERTY(QString committedHex READ committedHex NOTIFY committedChanged)
    Q_PROPERTY(bool emptyCommitted READ isEmptyCommitted NOTIFY committedChanged)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* controller READ controller CONSTANT)
    Q_PROPERTY(bool hasRecentStore READ hasRecentStore NOTIFY recentStoreChanged)
    // Counts the changes of the window's recent colours, for the panel to read them again.
    Q_PROPERTY(int recentRevision READ recentRevision NOTIFY recentColorsChanged)

public:
    explicit ColorPickerState(QObject* parent = nullptr);
    ~ColorPickerState() override;

    void classBegin() override {}
    void componentComplete() override;

    // "#RRGGBB" of the colour, alpha dropped.
    static QString colorToHex(const QColor& color);
    // The hex as an opaque colour; black when it is not a hex colour.
    static QColor hexToColor(const QString& hex);

    QColor value() const { return value_; }
    void setValue(const QColor& value);
    QString hexBuffer() const { return hexBuffer_; }
    bool isEmptyBuffer() const { return emptyBuffer_; }
    QString shownHex() const { return emptyBuffer_ ? QString() : hexBuffer_; }
    QColor swatchColor() const { return hexToColor(hexBuffer_); }
    QString committedHex() const { return committedHex_; }
    bool isEmptyCommitted() const { return emptyCommitted_; }
    PopoverController* controller() const { return controller_; }
    bool hasRecentStore() const { return store() != nullptr; }
    int recentRevision() const { return recentRevision_; }
    RecentColorsStorage* store() const;

    // Commits `hex` (valid and upper case): shown and committed, reported, recorded.
    void commit(const QString& hex);

    // What the hex field holds after an edit: "#" is put in front, and a whole code commits at once.
    Q_INVOKABLE void typeHex(const QString& text);
    // The panel's callbacks: a draft shown live, Save's hex, Cancel.
    Q_INVOKABLE void draft(const QString& hex);
    Q_INVOKABLE void apply(const QString& hex);
    Q_INVOKABLE void cancel();

signals:
    void valueChanged();
    void bufferChanged();
    void shownHexChanged();
    void committedChanged();
    void recentStoreChanged();
    // The window's recent colours changed.
    void recentColorsChanged();
    // Always opaque.
    void committed(const QColor& color);

private:
    void setBuffer(const QString& hex, bool empty);
    void setCommitted(const QString& hex, bool empty);
    void handlePopoverStateChange();
    void findStore();
    void listenTo(RecentColorsScope* scope);

    QColor value_;
    QString hexBuffer_;
    QString committedHex_;
    bool emptyBuffer_ = false;
    bool emptyCommitted_ = false;
    bool mounted_ = false;
    bool wasOpen_ = false;
    bool applied_ = false;
    PopoverController* controller_;
    QPointer<QQuickItem> item_;
    QPointer<RecentColorsScope> scope_;
    RecentColorsStorage::ListenerId listener_ = 0;
    int recentRevision_ = 0;
};

} // namespace varnel::vexa_kit
