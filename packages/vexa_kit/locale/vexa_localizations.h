#pragma once
// The kit's own small table of texts: screen-reader labels and a few visible words of the kit's
// controls, in eleven languages. The application's own texts are not here.
//
// One constant instance per language; `forLocale` is the delegate's load: it looks at the language
// code only (every "zh" gets simplified Chinese) and falls back to English for anything unlisted.

#include <QLocale>
#include <QString>

class QQuickItem;

namespace varnel::vexa_kit {

class LocalizationsScope;

class VexaLocalizations {
public:
    struct Texts {
        const char* loadingLabel;
        const char* dismissLabel;
        const char* buttonCancel;
        const char* buttonSave;
        const char* navigationLabel;
        const char* resizableDividerLabel;
        const char* resizableDividerPositionPrefix;
        const char* dragAnnouncePickedUp;
        const char* dragAnnounceEnteredTarget;
        const char* dragAnnounceDropped;
        const char* dragAnnounceCancelled;
        const char* colorPickerPlaceholder;
        const char* colorPickerRecentTitle;
        const char* dividerSeparatorLabel;
        const char* selectEmpty;
        const char* bannerLabel;
        const char* commandMove;
        const char* commandActivate;
        const char* commandDismiss;
    };

    // English; also what views outside any root get.
    static const VexaLocalizations& defaults();
    // The texts of the nearest root above `item` (its LocalizationsScope), English outside any
    // root or when no delegate of the kit's texts is installed there. Never fails.
    static const VexaLocalizations& of(QQuickItem* item);
    // The texts that `scope` loaded; English without a scope or without the kit's delegate.
    static const VexaLocalizations& loadedIn(const LocalizationsScope* scope);
    // The type under which a LocalizationsScope holds these texts.
    static QString resourceType() { return QStringLiteral("VexaLocalizations"); }
    static const VexaLocalizations& forLanguage(const QString& languageCode);
    static const VexaLocalizations& forLocale(const QLocale& locale);

    QString languageCode() const { return QString::fromLatin1(language_); }

    QString loadingLabel() const { return text(texts_.loadingLabel); }
    QString dismissLabel() const { return text(texts_.dismissLabel); }
    QString buttonCancel() const { return text(texts_.buttonCancel); }
    QString buttonSave() const { return text(texts_.buttonSave); }
    QString navigationLabel() const { return text(texts_.navigationLabel); }
    QString resizableDividerLabel() const { return text(texts_.resizableDividerLabel); }
    // The prefix, the number's digits, then "%" (no clamping: the divider rounds its own fraction).
    QString resizableDividerPositionLabel(int percent) const;
    QString dragAnnouncePickedUp() const { return text(texts_.dragAnnouncePickedUp); }
    QString dragAnnounceEnteredTarget() const { return text(texts_.dragAnnounceEnteredTarget); }
    QString dragAnnounceDropped() const { return text(texts_.dragAnnounceDropped); }
    QString dragAnnounceCancelled() const { return text(texts_.dragAnnounceCancelled); }
    QString colorPickerPlaceholder() const { return text(texts_.colorPickerPlaceholder); }
    QString colorPickerRecentTitle() const { return text(texts_.colorPickerRecentTitle); }
    QString colorPickerTabRGB() const { return QStringLiteral("RGB"); }
    QString colorPickerTabHSV() const { return QStringLiteral("HSV"); }
    QString colorPickerTabHSL() const { return QStringLiteral("HSL"); }
    QString dividerSeparatorLabel() const { return text(texts_.dividerSeparatorLabel); }
    QString selectEmpty() const { return text(texts_.selectEmpty); }
    QString bannerLabel() const { return text(texts_.bannerLabel); }
    QString commandMove() const { return text(texts_.commandMove); }
    QString commandActivate() const { return text(texts_.commandActivate); }
    QString commandDismiss() const { return text(texts_.commandDismiss); }

    constexpr VexaLocalizations(const char* language, Texts texts) : language_(language), texts_(texts) {}

private:
    static QString text(const char* utf8) { return QString::fromUtf8(utf8); }

    const char* language_;
    Texts texts_;
};

} // namespace varnel::vexa_kit
