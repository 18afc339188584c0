/*
 * Lets QML bind to the kit's texts as attached properties. Each attached object keeps a pointer to
 * one constant table and passes its getters on to it; when the scope link reports a change,
 * reread() looks the table up again and, if it is another one, a single textsChanged refreshes the
 * bindings.
 */
#pragma once
// The kit's texts for QML: `VexaLocalizations.selectEmpty` attached to any item gives the text of
// the nearest root's language, English outside any root. Changes are told only when the language's
// table changes; a binding that calls `resizableDividerPositionLabel` should also read
// `languageCode` to follow such a change.

#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/locale/vexa_localizations.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// QML sees this class under the name VexaLocalizations, which in C++ is the separate class holding
// the tables. A text added there reaches QML only once it also gets a property and a getter here.
class VexaLocalizationsAttached : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VexaLocalizations)
    QML_UNCREATABLE("VexaLocalizations is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::VexaLocalizationsAttached)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY textsChanged)
    Q_PROPERTY(QString loadingLabel READ loadingLabel NOTIFY textsChanged)
    Q_PROPERTY(QString dismissLabel READ dismissLabel NOTIFY textsChanged)
    Q_PROPERTY(QString buttonCancel READ buttonCancel NOTIFY textsChanged)
    Q_PROPERTY(QString buttonSave READ buttonSave NOTIFY textsChanged)
    Q_PROPERTY(QString navigationLabel READ navigationLabel NOTIFY textsChanged)
    Q_PROPERTY(QString resizableDividerLabel READ resizableDividerLabel NOTIFY textsChanged)
    Q_PROPERTY(QString dragAnnouncePickedUp READ dragAnnouncePickedUp NOTIFY textsChanged)
    Q_PROPERTY(QString dragAnnounceEnteredTarget READ dragAnnounceEnteredTarget NOTIFY textsChanged)
    Q_PROPERTY(QString dragAnnounceDropped READ dragAnnounceDropped NOTIFY textsChanged)
    Q_PROPERTY(QString dragAnnounceCancelled READ dragAnnounceCancelled NOTIFY textsChanged)
    Q_PROPERTY(QString colorPickerPlaceholder READ colorPickerPlaceholder NOTIFY textsChanged)
    Q_PROPERTY(QString colorPickerRecentTitle READ colorPickerRecentTitle NOTIFY textsChanged)
    Q_PROPERTY(QString colorPickerTabRGB READ colorPickerTabRGB NOTIFY textsChanged)
    Q_PROPERTY(QString colorPickerTabHSV READ colorPickerTabHSV NOTIFY textsChanged)
    Q_PROPERTY(QString colorPickerTabHSL READ colorPickerTabHSL NOTIFY textsChanged)
    Q_PROPERTY(QString dividerSeparatorLabel READ dividerSeparatorLabel NOTIFY textsChanged)
    Q_PROPERTY(QString selectEmpty READ selectEmpty NOTIFY textsChanged)
    Q_PROPERTY(QString bannerLabel READ bannerLabel NOTIFY textsChanged)
    Q_PROPERTY(QString commandMove READ commandMove NOTIFY textsChanged)
    Q_PROPERTY(QString commandActivate READ commandActivate NOTIFY textsChanged)
    Q_PROPERTY(QString commandDismiss READ commandDismiss NOTIFY textsChanged)

public:
    // Becomes a child of the attachee and is destroyed with it. Reads the texts once during
    // construction, so they are right before the first binding asks.
    explicit VexaLocalizationsAttached(QObject* attachee);

    // The reference is to the current table; after textsChanged, call this again instead of
    // keeping the old one.
    const VexaLocalizations& texts() const { return *texts_; }

    QString languageCode() const { return texts().languageCode(); }
    QString loadingLabel() const { return texts().loadingLabel(); }
    QString dismissLabel() const { return texts().dismissLabel(); }
    QString buttonCancel() const { return texts().buttonCancel(); }
    QString buttonSave() const { return texts().buttonSave(); }
    QString navigationLabel() const { return texts().navigationLabel(); }
    QString resizableDividerLabel() const { return texts().resizableDividerLabel(); }
    QString dragAnnouncePickedUp() const { return texts().dragAnnouncePickedUp(); }
    QString dragAnnounceEnteredTarget() const { return texts().dragAnnounceEnteredTarget(); }
    QString dragAnnounceDropped() const { return texts().dragAnnounceDropped(); }
    QString dragAnnounceCancelled() const { return texts().dragAnnounceCancelled(); }
    QString colorPickerPlaceholder() const { return texts().colorPickerPlaceholder(); }
    QString colorPickerRecentTitle() const { return texts().colorPickerRecentTitle(); }
    // The three tab names are the same in every language. They share textsChanged with the rest,
    // so a switch of language evaluates their bindings again with an equal result.
    QString colorPickerTabRGB() const { return texts().colorPickerTabRGB(); }
    QString colorPickerTabHSV() const { return texts().colorPickerTabHSV(); }
    QString colorPickerTabHSL() const { return texts().colorPickerTabHSL(); }
    QString dividerSeparatorLabel() const { return texts().dividerSeparatorLabel(); }
    QString selectEmpty() const { return texts().selectEmpty(); }
    QString bannerLabel() const { return texts().bannerLabel(); }
    QString commandMove() const { return texts().commandMove(); }
    QString commandActivate() const { return texts().commandActivate(); }
    QString commandDismiss() const { return texts().commandDismiss(); }
    // Takes an argument and so cannot be a property. A call alone gives a binding no notify signal
    // to watch, which is why reading languageCode beside it matters.
    Q_INVOKABLE QString resizableDividerPositionLabel(int percent) const { return texts().resizableDividerPositionLabel(percent); }

    // The hook through which the QML engine makes the attached object for an item.
    static VexaLocalizationsAttached* qmlAttachedProperties(QObject* object);

signals:
    // One signal serves all the properties, because a change of language replaces the whole table
    // at once.
    void textsChanged();

private:
    // Runs from the constructor and on each change of the link. A link without the kit's texts
    // brings back English, so removing the delegate also resets the language.
    void reread();

    // Null when no link was found at the attachee, and it turns null if the link is destroyed
    // first.
    QPointer<ScopeLink<LocalizationsValue>> link_;
    // Starts at English and is never null, so texts() can dereference it unchecked. It also means
    // that construction emits textsChanged only when another language is loaded.
    const VexaLocalizations* texts_ = &VexaLocalizations::defaults();
};

} // namespace varnel::vexa_kit
