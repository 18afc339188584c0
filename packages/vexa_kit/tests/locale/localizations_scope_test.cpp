// The window's localisation scope: locale resolution, which delegate wins per type, reloads only when
// needed, and VexaLocalizations.of inside and outside a scope.

#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/locale/vexa_localizations_attached.h"
#include "vexa_kit/locale/vexa_localizations.h"
#include "vexa_kit/locale/vexa_localizations_delegate.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Supports the listed languages (all when none are listed) and loads `value`.
class FakeDelegate : public LocalizationsDelegate {
public:
    // The last argument is the fixed answer to shouldReload. It is false by default, so replacing
    // one fake with another asks for no new load unless a test wants it.
    FakeDelegate(QString type, QStringList languages, QVariant value, bool reload = false)
        : type_(std::move(type)), languages_(std::move(languages)), value_(std::move(value)), reload_(reload)
    {
    }

    QString type() const override { return type_; }
    bool isSupported(const QLocale& locale) const override
    {
        // Only the language code is compared, so "ko" accepts ko_KR and any other territory.
        return languages_.isEmpty() || languages_.contains(QLocale::languageToCode(locale.language()));
    }
    QVariant load(const QLocale&) const override
    {
        // load is const in the interface, so the counter has to be mutable. Tests read it to tell
        // a real load from a value that was kept.
        ++loads;
        return value_;
    }
    bool shouldReload(const LocalizationsDelegate&) const override { return reload_; }

    mutable int loads = 0;

private:
    QString type_;
    QStringList languages_;
    QVariant value_;
    bool reload_;
};

// Wraps a pointer to the language's table, not a copy, so a fake can stand in for the kit's own
// delegate, whose load also gives such a pointer.
QVariant table(const char* language)
{
    return QVariant::fromValue(&VexaLocalizations::forLanguage(QString::fromLatin1(language)));
}

// The order of preference is exact locale, then same language, then the first supported one. So
// en_GB beats an earlier en_US when both are listed, ko_US falls to ko_KR, and nl_NL takes ko_KR
// as the head of its list. An empty list leaves the system locale as it is.
TEST(LocalizationsScope, ResolvesTheSystemLocaleAgainstTheSupportedOnes)
{
    struct Case {
        const char* system;
        QStringList supported;
        const char* resolved;
    };
    for (const auto& [system, supported, resolved] : {
                 Case{"ko_KR", {"en_US", "ko_KR"}, "ko_KR"},
                 Case{"ko_US", {"en_US", "ko_KR"}, "ko_KR"},
                 Case{"en_GB", {"en_US", "en_GB"}, "en_GB"},
                 Case{"en_GB", {"ko_KR", "en_US"}, "en_US"},
                 Case{"nl_NL", {"ko_KR", "en_US"}, "ko_KR"},
                 Case{"de_AT", {}, "de_AT"},
         }) {
        QList<QLocale> locales;
        for (const auto& name : supported)
            locales << QLocale(name);
        EXPECT_EQ(LocalizationsScope::resolve(QLocale(QString::fromLatin1(system)), locales).name(), QLatin1String(resolved))
                << system;
    }
}

class ScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Korean is both supported and the system locale, so tests start from "ko" once a kit
        // delegate is set. No delegates are installed here; each test brings its own.
        scope.setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR")), QLocale(QStringLiteral("de_DE"))});
        scope.setSystemLocale(QLocale(QStringLiteral("ko_KR")));
        // The child finds the scope through its parent item, so this link is what the lookups in
        // the tests depend on.
        child.setParentItem(&scope);
    }

    QString kitLanguage() { return VexaLocalizations::of(&child).languageCode(); }

    LocalizationsScope scope;
    QQuickItem child;
    VexaLocalizationsDelegate kit;
};

TEST_F(ScopeTest, ACallersDelegateOfAnotherTypeNeverHidesTheKitTexts)
{
    // Placed first and supporting every locale, it would win if the scope kept a single winner.
    // Winners are kept per type, so the kit's entry is untouched and both can be read.
    FakeDelegate other(QStringLiteral("Other"), {}, QStringLiteral("other"));
    scope.setDelegates({&other, &kit});
    EXPECT_EQ(kitLanguage(), QLatin1String("ko"));
    EXPECT_EQ(VexaLocalizations::of(&child).selectEmpty(), QStringLiteral("검색 결과가 없어요"));
    EXPECT_EQ(scope.resource(QStringLiteral("Other")).toString(), QLatin1String("other"));
}

TEST_F(ScopeTest, TheFirstDelegateThatSupportsTheLocaleWinsItsType)
{
    // A caller's delegate of the kit's type for Korean only, giving the Japanese table to tell it apart.
    FakeDelegate korean(VexaLocalizations::resourceType(), {QStringLiteral("ko")}, table("ja"));
    scope.setDelegates({&korean, &kit});
    EXPECT_EQ(kitLanguage(), QLatin1String("ja"));

    // The fake does not support German, so for the same type the scope falls through to the next
    // delegate, the kit's.
    scope.setSystemLocale(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(kitLanguage(), QLatin1String("de"));

    // Put last, the caller's delegate never gets a word in.
    scope.setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    scope.setDelegates({&kit, &korean});
    EXPECT_EQ(kitLanguage(), QLatin1String("ko"));
}

TEST_F(ScopeTest, LoadsAgainOnlyForANewLocaleOrADelegateThatAsks)
{
    FakeDelegate first(QStringLiteral("Other"), {}, QStringLiteral("same"));
    scope.setDelegates({&first, &kit});
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&scope, &LocalizationsScope::resourcesChanged, &watch, [&] { ++changes; });

    FakeDelegate quiet(QStringLiteral("Other"), {}, QStringLiteral("same"));
    VexaLocalizationsDelegate anotherKit;
    scope.setDelegates({&quiet, &anotherKit});
    // The new delegates match the old ones by type and answer false to shouldReload, so the loaded
    // values stay and nothing is announced.
    EXPECT_EQ(quiet.loads, 0);
    EXPECT_EQ(changes, 0);

    FakeDelegate asking(QStringLiteral("Other"), {}, QStringLiteral("same"), true);
    scope.setDelegates({&asking, &anotherKit});
    // This one answers true and is loaded once, but its value equals the one held, so the signal
    // stays silent.
    EXPECT_EQ(asking.loads, 1);
    EXPECT_EQ(changes, 0) << "an equal value is not news";

    // Korean is already the locale from SetUp, so this sets nothing new.
    scope.setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    EXPECT_EQ(changes, 0);
    scope.setSystemLocale(QLocale(QStringLiteral("en_US")));
    // The change of locale brings new kit texts and is announced once, although two types are
    // installed.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(kitLanguage(), QLatin1String("en"));
}

// Three ways to the English fallback: an item without a parent, a null item, and a scope that has
// no delegate for the type, even though its locale is Korean.
TEST_F(ScopeTest, EnglishOutsideAnyScopeOrWithoutTheKitDelegate)
{
    QQuickItem orphan;
    EXPECT_EQ(VexaLocalizations::of(&orphan).languageCode(), QLatin1String("en"));
    EXPECT_EQ(VexaLocalizations::of(nullptr).selectEmpty(), QStringLiteral("No results"));
    EXPECT_EQ(kitLanguage(), QLatin1String("en")) << "no delegate installed";
}

TEST_F(ScopeTest, TheAttachedReaderFollowsItsScopeAndIgnoresEqualTexts)
{
    scope.setDelegates({&kit});
    // Calls the function QML uses for attached properties, so the reader can be tested without an
    // engine.
    auto* reader = VexaLocalizationsAttached::qmlAttachedProperties(&child);
    EXPECT_EQ(reader->selectEmpty(), QStringLiteral("검색 결과가 없어요"));
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(reader, &VexaLocalizationsAttached::textsChanged, &watch, [&] { ++changes; });

    VexaLocalizationsDelegate anotherKit;
    scope.setDelegates({&anotherKit});
    // The replacement delegate leads to the same table, so readers are not told to update.
    EXPECT_EQ(changes, 0);

    LocalizationsScope german;
    // With German as the only supported locale the scope resolves to it either way, as an exact
    // match or as the first in the list, so no system locale has to be set.
    german.setSupportedLocales({QLocale(QStringLiteral("de_DE"))});
    german.setDelegates({&kit});
    // Moving the item to another scope must make the reader look up again by itself; both its
    // texts and the single signal show that it did.
    child.setParentItem(&german);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reader->buttonCancel(), QLatin1String("Abbrechen"));
    EXPECT_EQ(reader->resizableDividerPositionLabel(40), QLatin1String("Teiler bei 40%"));

    // Leaving every scope counts as a change too, from German to the English defaults. It also
    // detaches the child before the local scope is destroyed.
    child.setParentItem(nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(reader->languageCode(), QLatin1String("en"));
}

TEST(VexaLocalizationsDelegate, LoadsByLanguageAndNeverReloads)
{
    VexaLocalizationsDelegate delegate;
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    EXPECT_TRUE(delegate.isSupported(taiwan));
    EXPECT_EQ(delegate.load(taiwan).value<const VexaLocalizations*>()->languageCode(), QLatin1String("zh"));
    // Dutch has no table of its own, so load falls back to the defaults. The addresses are
    // compared, which shows that it is the same shared object and not an equal copy.
    EXPECT_EQ(delegate.load(QLocale(QStringLiteral("nl_NL"))).value<const VexaLocalizations*>(), &VexaLocalizations::defaults());
    EXPECT_FALSE(delegate.shouldReload(VexaLocalizationsDelegate()));
}

} // namespace
} // namespace varnel::vexa_kit
