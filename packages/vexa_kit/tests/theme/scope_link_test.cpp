// How a scope's value travels down the item tree: a fixed number of connections per reader at any
// depth, re-linking on a re-parent, silence for an equal value, and no reader reaching a publisher
// that is being destroyed.

#include "vexa_kit/theme/brightness_scope.h"
#include "vexa_kit/theme/default_text_style.h"
#include "vexa_kit/theme/icon_theme_scope.h"
#include "vexa_kit/theme/scope_tree.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/theme/theme_scope.h"

#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreThemePresets;

const ThemeData& light()
{
    static const ThemeData theme = ThemeData::fromCore(CoreThemePresets::light());
    return theme;
}

const ThemeData& dark()
{
    static const ThemeData theme = ThemeData::fromCore(CoreThemePresets::dark());
    return theme;
}

// An item that tells how many receivers watch its place in the tree.
class CountedItem : public QQuickItem {
public:
    using QQuickItem::QQuickItem;
    int placeWatchers() const { return receivers(SIGNAL(parentChanged(QQuickItem*))); }
};

// `depth` items in a chain below `top`; the last is the deepest. Each is owned by the list alone.
std::vector<std::unique_ptr<CountedItem>> chainBelow(QQuickItem* top, int depth)
{
    std::vector<std::unique_ptr<CountedItem>> chain;
    QQuickItem* parent = top;
    for (int i = 0; i < depth; ++i) {
        chain.push_back(std::make_unique<CountedItem>());
        chain.back()->setParentItem(parent);
        parent = chain.back().get();
    }
    return chain;
}

Theme* themeOf(QQuickItem* item)
{
    return Theme::qmlAttachedProperties(item);
}

TEST(ScopeLink, AReaderHoldsTheSameConnectionsAtAnyDepth)
{
    ThemeScope scope;
    scope.publish(light());
    auto shallow = chainBelow(&scope, 1);
    auto deep = chainBelow(&scope, 20);
    Theme* near = themeOf(shallow.back().get());
    Theme* far = themeOf(deep.back().get());
    ASSERT_TRUE(near->data() && far->data());
    EXPECT_EQ(far->data()->themeData(), light());

    const auto* nearLink = ScopeLink<ThemeValue>::at(shallow.back().get());
    const auto* farLink = ScopeLink<ThemeValue>::at(deep.back().get());
    EXPECT_EQ(farLink->connectionCount(), nearLink->connectionCount());
    EXPECT_EQ(farLink->connectionCount(), 3) << "its place, its source, its one reader";
    // Nobody watches the whole chain: each item's place is watched by its own link alone.
    for (const auto& item : deep)
        EXPECT_EQ(item->placeWatchers(), 1);

    // More readers below the same items add no watcher to them.
    auto sibling = std::make_unique<CountedItem>();
    sibling->setParentItem(deep[18].get());
    themeOf(sibling.get());
    EXPECT_EQ(deep.front()->placeWatchers(), 1);
}

TEST(ScopeLink, AReaderFollowsItsChainIntoAnotherScope)
{
    ThemeScope first;
    first.publish(light());
    ThemeScope second;
    second.publish(dark());
    ThemeScope sameAsFirst;
    sameAsFirst.publish(light());
    auto chain = chainBelow(&first, 20);
    Theme* reader = themeOf(chain.back().get());
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(reader, &Theme::dataChanged, &watch, [&] { ++changes; });

    struct Move {
        const char* name;
        QQuickItem* to;
        int changes;
        bool dark;
    };
    const Move moves[] = {
            {"into a darker scope", &second, 1, true},
            {"into no scope", nullptr, 2, false},
            {"back under a light scope", &first, 3, false},
            {"into a scope with an equal theme", &sameAsFirst, 3, false},
    };
    for (const auto& move : moves) {
        // Only the top of the chain moves; the reader twenty items down follows.
        chain.front()->setParentItem(move.to);
        EXPECT_EQ(changes, move.changes) << move.name;
        EXPECT_EQ(reader->data() != nullptr, move.to != nullptr) << move.name;
        if (reader->data()) {
            EXPECT_EQ(reader->data()->dark(), move.dark) << move.name;
        }
    }
    // The equal theme is taken silently, so the reader holds the object of the scope it is under.
    EXPECT_EQ(reader->data(), sameAsFirst.theme());
}

TEST(ScopeLink, AnItemHandedOverReadsWhereItWasAskedForUntilThatItemGoes)
{
    ThemeScope host;
    host.publish(light());
    auto asker = std::make_unique<ThemeScope>();
    asker->publish(dark());
    // Shown in the light host, asked for under the dark scope.
    auto chain = chainBelow(&host, 3);
    ScopeTree::handOver(chain.front().get(), asker.get());
    Theme* reader = themeOf(chain.back().get());
    ASSERT_TRUE(reader->data());
    EXPECT_TRUE(reader->data()->dark());
    EXPECT_EQ(ScopeTree::nearestOf<ThemeScope>(chain.back().get()), asker.get());

    asker.reset();
    ASSERT_TRUE(reader->data());
    EXPECT_FALSE(reader->data()->dark()) << "back to where it is shown";
    EXPECT_EQ(ScopeTree::handedOverTo(chain.front().get()), nullptr);

    ThemeScope other;
    other.publish(dark());
    ScopeTree::handOver(chain.front().get(), &other);
    EXPECT_TRUE(reader->data()->dark());
    ScopeTree::handOver(chain.front().get(), nullptr);
    EXPECT_FALSE(reader->data()->dark());
}

TEST(ScopeLink, ReadersBelowAPublisherBeingDestroyedFallBackWithoutReachingIt)
{
    auto window = std::make_unique<ThemeScope>();
    window->publish(dark());
    auto* brightness = new BrightnessScope;
    static_cast<QQmlParserStatus*>(brightness)->classBegin();
    brightness->setParentItem(window.get());
    static_cast<QQmlParserStatus*>(brightness)->componentComplete();
    auto* text = new DefaultTextStyle(brightness);
    text->setColor(Qt::red);
    auto* leaf = new QQuickItem(text);
    brightness->setParent(window.get());
    text->setParent(brightness);
    leaf->setParent(text);
    Theme* theme = themeOf(leaf);
    auto* style = DefaultTextStyle::qmlAttachedProperties(leaf);
    ASSERT_TRUE(theme->data());
    EXPECT_FALSE(theme->data()->dark());

    // Every notification during the teardown reads the values again, as a binding would.
    std::vector<bool> themesSeen;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(theme, &Theme::dataChanged, &watch, [&] { themesSeen.push_back(theme->data() != nullptr); });
    QObject::connect(style, &DefaultTextStyleAttached::colorChanged, &watch, [&] { (void)style->color(); });

    delete brightness;
    // The leaf went with its scopes; it was told once, and saw no theme of the destroyed scope.
    EXPECT_EQ(themesSeen, std::vector<bool>{false});
    EXPECT_TRUE(window->theme());
}

TEST(ScopeLink, ATextColourAndAnIconColourMovedByOneThemeReachReadersInOneChange)
{
    // The window's layers as the kit builds them: a text style and an icon theme below the theme
    // scope, both coloured from the theme they read.
    ThemeScope scope;
    scope.publish(light());
    DefaultTextStyle text(&scope);
    IconThemeScope icons(&text);
    for (QQuickItem* layer : std::initializer_list<QQuickItem*>{&text, &icons}) {
        Theme* theme = themeOf(layer);
        const auto follow = [theme, layer] {
            const QColor colour = theme->data() ? theme->data()->onSurface() : QColor();
            layer->setProperty("color", colour);
        };
        QObject::connect(theme, &Theme::dataChanged, layer, follow);
        follow();
    }
    auto rows = chainBelow(&icons, 3);
    auto* textReader = DefaultTextStyle::qmlAttachedProperties(rows.back().get());
    auto* iconReader = IconThemeScope::qmlAttachedProperties(rows.back().get());
    const QColor lightColour = ThemeObject(light()).onSurface();
    const QColor darkColour = ThemeObject(dark()).onSurface();
    ASSERT_NE(lightColour, darkColour);
    EXPECT_EQ(textReader->color(), lightColour);
    EXPECT_EQ(iconReader->color(), lightColour);

    int styleChanges = 0, textChanges = 0, iconChanges = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(ScopeLink<AmbientStyleValue>::at(rows.front().get()), &ScopeLinkBase::changed, &watch, [&] { ++styleChanges; });
    QObject::connect(textReader, &DefaultTextStyleAttached::colorChanged, &watch, [&] { ++textChanges; });
    QObject::connect(iconReader, &IconThemeAttached::colorChanged, &watch, [&] { ++iconChanges; });

    scope.publish(dark());
    EXPECT_EQ(textReader->color(), darkColour);
    EXPECT_EQ(iconReader->color(), darkColour);
    EXPECT_EQ(styleChanges, 1) << "the items below are told once, with both colours";
    EXPECT_EQ(textChanges, 1);
    EXPECT_EQ(iconChanges, 1);

    // Outside any change being handed down, a scope's own edit reaches the readers at once.
    icons.setColor(Qt::red);
    EXPECT_EQ(iconReader->color(), QColor(Qt::red));
    EXPECT_EQ(styleChanges, 2);
}

TEST(ScopeLink, ReadersLeavingInAnyOrderLeaveTheOthersFollowing)
{
    ThemeScope scope;
    scope.publish(light());
    int followed = 0;
    // A reader's first arrival after none is what starts a value kept only while read.
    ScopePublication<ThemeValue>::of(&scope)->whenFollowed([&] { ++followed; });
    std::vector<std::unique_ptr<QQuickItem>> readers;
    for (int i = 0; i < 40; ++i) {
        readers.push_back(std::make_unique<QQuickItem>());
        readers.back()->setParentItem(&scope);
        themeOf(readers.back().get());
    }
    EXPECT_EQ(followed, 1);
    // Every third goes, then the first half moves out and back, so the list has gaps and re-joins.
    for (std::size_t i = 0; i < readers.size(); i += 3)
        readers[i].reset();
    for (std::size_t i = 1; i < readers.size() / 2; ++i)
        if (readers[i]) {
            readers[i]->setParentItem(nullptr);
            readers[i]->setParentItem(&scope);
        }
    scope.publish(dark());
    for (const auto& reader : readers)
        if (reader) {
            ASSERT_TRUE(themeOf(reader.get())->data());
            EXPECT_TRUE(themeOf(reader.get())->data()->dark());
        }

    readers.clear();
    EXPECT_FALSE(ScopePublication<ThemeValue>::of(&scope)->hasFollowers());
    QQuickItem late(&scope);
    themeOf(&late);
    EXPECT_EQ(followed, 2) << "followed again after every reader had gone";
}

TEST(ScopeLink, AChangeMadeWhileOneIsToldLeavesEveryReaderOnTheLast)
{
    ThemeScope scope;
    scope.publish(light());
    QQuickItem first(&scope);
    QQuickItem second(&scope);
    Theme* early = themeOf(&first);
    Theme* late = themeOf(&second);
    int lateChanges = 0;
    QObject watch; // ends the counting before the scene is torn down
    // The first reader to hear of the dark theme puts back a light one, while the second has not
    // been told yet.
    QObject::connect(early, &Theme::dataChanged, &watch, [&] {
        if (early->data() && early->data()->dark())
            scope.publish(light());
    });
    QObject::connect(late, &Theme::dataChanged, &watch, [&] { ++lateChanges; });

    scope.publish(dark());
    ASSERT_TRUE(early->data() && late->data());
    EXPECT_FALSE(early->data()->dark());
    EXPECT_EQ(late->data(), scope.theme()) << "no reader keeps an object its scope has let go";
    EXPECT_EQ(lateChanges, 0) << "it never saw a theme other than an equal one";

    scope.publish(dark());
    scope.publish(dark());
    EXPECT_EQ(lateChanges, 0) << "put back to light again by the first reader";
    QObject::disconnect(early, nullptr, &watch, nullptr);
    scope.publish(dark());
    EXPECT_EQ(lateChanges, 1);
    EXPECT_TRUE(late->data()->dark());
}

// A reader the link calls itself, which runs `onChange` each time it is told.
class ToldReader : public ScopeReader {
public:
    explicit ToldReader(ScopeLinkBase* link) { readFrom(link); }
    int told = 0;
    std::function<void()> onChange;

protected:
    void scopeChanged() override
    {
        ++told;
        if (onChange)
            onChange();
    }
};

TEST(ScopeLink, ReadersToldDirectlyHearEachChangeOnceAndGoneOnesNotAtAll)
{
    ThemeScope scope;
    scope.publish(light());
    auto item = std::make_unique<QQuickItem>();
    item->setParentItem(&scope);
    auto* link = ScopeLink<ThemeValue>::at(item.get());
    auto first = std::make_unique<ToldReader>(link);
    auto second = std::make_unique<ToldReader>(link);
    auto third = std::make_unique<ToldReader>(link);
    EXPECT_EQ(link->connectionCount(), 2 + 3) << "its place, its source and its three readers";
    int signalled = 0;
    QObject::connect(link, &ScopeLinkBase::changed, link, [&] {
        ++signalled;
        EXPECT_EQ(third->told, signalled) << "readers are told before the signal";
    });

    // The first one told lets the second go and brings a fourth, which is told in the same change.
    std::unique_ptr<ToldReader> fourth;
    first->onChange = [&] {
        second.reset();
        if (!fourth)
            fourth = std::make_unique<ToldReader>(link);
    };
    scope.publish(dark());
    EXPECT_EQ(first->told, 1);
    EXPECT_EQ(third->told, 1);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->told, 1);
    EXPECT_EQ(signalled, 1);

    first->onChange = nullptr;
    scope.publish(dark()); // an equal theme tells nobody
    scope.publish(light());
    EXPECT_EQ(first->told, 2);
    EXPECT_EQ(third->told, 2);
    EXPECT_EQ(fourth->told, 2);
    EXPECT_EQ(link->connectionCount(), 2 + 3 + 1);

    // A reader that outlives its link's item is dropped by the link, not left pointing at it (it is
    // told once more as the item leaves the scope on its way out).
    item.reset();
    const int toldAsTheItemWent = third->told;
    first.reset();
    scope.publish(dark());
    EXPECT_EQ(third->told, toldAsTheItemWent);
}

TEST(ScopeLink, AnItemDestroyedByOneOfItsReadersEndsTheTellingThere)
{
    ThemeScope scope;
    scope.publish(light());
    auto* item = new QQuickItem(&scope);
    item->setParentItem(&scope);
    QQuickItem* sibling = new QQuickItem(&scope);
    sibling->setParentItem(&scope);
    auto* link = ScopeLink<ThemeValue>::at(item);
    ToldReader destroyer(link);
    ToldReader after(link);
    ToldReader elsewhere(ScopeLink<ThemeValue>::at(sibling));
    destroyer.onChange = [&] { delete std::exchange(item, nullptr); };

    scope.publish(dark());
    EXPECT_EQ(item, nullptr);
    // Leaving the scope on its way out, the item's link tells its readers that the theme went; the
    // telling of the dark theme then ends with the link instead of reaching into it.
    EXPECT_EQ(after.told, 1);
    EXPECT_EQ(elsewhere.told, 1) << "the other items below the scope still hear the change";
    scope.publish(light());
    EXPECT_EQ(after.told, 1);
    EXPECT_EQ(elsewhere.told, 2);
}

} // namespace
} // namespace varnel::vexa_kit
