// The colour picker's state without a window: the start from the owner's colour, the hex typed into
// the field, commits that reach the owner opaque and join the recent colours, the panel's draft and
// the resets when the panel opens and closes, a new value, and a recent-colours scope that goes away.

#include "vexa_kit/colour_picker/color_picker_state.h"
#include "vexa_kit/overlay/recent_colors_scope.h"

#include "vexa_core/color/core_color.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreColor;

// A picker's state in an item, under a recent-colours scope unless told otherwise.
struct PickerFixture {
    // The order matters. The item goes under the scope before the state exists, so the state can
    // find the store above it, and the value is set before componentComplete(), so it becomes the
    // committed colour too. The signal is connected last, and commits then holds what a test
    // causes.
    explicit PickerFixture(const QColor& value, bool withScope = true)
    {
        if (withScope) {
            scope = std::make_unique<RecentColorsScope>();
            scope->setInitialRecentColors({CoreColor::fromHex(QStringLiteral("#00897B"))});
            item->setParentItem(scope.get());
        }
        state = new ColorPickerState(item.get());
        state->setValue(value);
        state->componentComplete();
        QObject::connect(state, &ColorPickerState::committed, [this](const QColor& color) { commits << color; });
    }

    // The recent colours as upper-case hex codes, newest first, or an empty list when the picker
    // has no store.
    QStringList recent() const
    {
        QStringList hexes;
        if (RecentColorsStorage* store = state->store())
            for (const CoreColor& color : store->recentColors())
                hexes << color.toHex();
        return hexes;
    }
    // The view's report that the panel opened or closed.
    void panelOpen(bool open) { state->controller()->notifyOpenChanged(open); }

    std::unique_ptr<RecentColorsScope> scope;
    // Declared after the scope, so it goes first.
    std::unique_ptr<QQuickItem> item = std::make_unique<QQuickItem>();
    ColorPickerState* state = nullptr;
    QList<QColor> commits;
};

TEST(ColorPickerState, StartsFromTheValueAndAClearColourIsEmpty)
{
    struct Case {
        QColor value;
        const char* hex;
        bool empty;
    };
    // Alpha is dropped from the hex, so 0x80 still reads #ABCDEF. An alpha of 0 also makes the
    // picker empty: the buffers keep the colour's channels, but shownHex() is blank.
    // Qt::transparent is black with alpha 0, hence #000000.
    const Case cases[] = {
            {QColor(0x1A, 0x2B, 0x3C), "#1A2B3C", false},
            {QColor(0xAB, 0xCD, 0xEF, 0x80), "#ABCDEF", false},
            {QColor(0xAB, 0xCD, 0xEF, 0), "#ABCDEF", true},
            {QColor(Qt::transparent), "#000000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        PickerFixture f(c.value);
        EXPECT_EQ(f.state->hexBuffer(), QString::fromLatin1(c.hex));
        EXPECT_EQ(f.state->committedHex(), QString::fromLatin1(c.hex));
        EXPECT_EQ(f.state->isEmptyBuffer(), c.empty);
        EXPECT_EQ(f.state->isEmptyCommitted(), c.empty);
        EXPECT_EQ(f.state->shownHex(), c.empty ? QString() : QString::fromLatin1(c.hex));
        EXPECT_FALSE(f.state->controller()->isOpen());
    }
}

TEST(ColorPickerState, AWholeTypedCodeCommitsAtOnceInUpperCaseAndAnythingElseNothing)
{
    struct Case {
        const char* typed;
        const char* committed;  // null: nothing
    };
    // Six hex digits commit, with or without a leading "#". Five digits, a "g" or a second "#" do
    // not: "##12345" has the seven characters of a full code, but its second one is no digit.
    const Case cases[] = {
            {"1a2b3c", "#1A2B3C"}, {"#1a2b3c", "#1A2B3C"}, {"#ABCDEF", "#ABCDEF"},
            {"#12345", nullptr},   {"12345", nullptr},     {"#12345g", nullptr},
            {"", nullptr},         {"#", nullptr},         {"##12345", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new picker for each case, so the single expected commit belongs to that case alone. It
        // starts empty, which lets a refused text be told from an accepted one.
        PickerFixture f(QColor(Qt::transparent));
        f.state->typeHex(QString::fromLatin1(c.typed));
        if (!c.committed) {
            EXPECT_TRUE(f.commits.isEmpty());
            EXPECT_TRUE(f.state->isEmptyBuffer());
            EXPECT_EQ(f.recent(), QStringList{"#00897B"});
            continue;
        }
        const QString hex = QString::fromLatin1(c.committed);
        ASSERT_EQ(f.commits.size(), 1);
        EXPECT_EQ(f.commits[0], ColorPickerState::hexToColor(hex));
        EXPECT_EQ(f.commits[0].alpha(), 255);
        EXPECT_EQ(f.state->hexBuffer(), hex);
        EXPECT_EQ(f.state->committedHex(), hex);
        EXPECT_FALSE(f.state->isEmptyBuffer()) << "the first commit clears the empty state";
        EXPECT_FALSE(f.state->isEmptyCommitted());
        // The new colour goes in front of the one the fixture put in the store.
        EXPECT_EQ(f.recent(), (QStringList{hex, "#00897B"}));
    }
}

TEST(ColorPickerState, CommitsAreNotRecordedWithoutARecentColoursScope)
{
    // Without a scope there is nowhere to record the colour, but the commit signal and the
    // committed hex work as usual.
    PickerFixture f(QColor(Qt::red), false);
    EXPECT_FALSE(f.state->hasRecentStore());
    f.state->typeHex(QStringLiteral("#00FF00"));
    EXPECT_EQ(f.commits, QList<QColor>{QColor(0, 255, 0)});
    EXPECT_EQ(f.state->committedHex(), QStringLiteral("#00FF00"));
}

TEST(ColorPickerState, TheDraftShowsLiveAndOnlySaveKeepsIt)
{
    PickerFixture f(QColor(Qt::transparent));
    f.panelOpen(true);
    f.state->draft(QStringLiteral("#FF0000"));
    EXPECT_EQ(f.state->hexBuffer(), QStringLiteral("#FF0000"));
    EXPECT_EQ(f.state->shownHex(), QStringLiteral("#FF0000"));
    EXPECT_FALSE(f.state->isEmptyBuffer());
    // The buffer and the committed colour are separate: a draft fills the first and leaves the
    // second empty.
    EXPECT_TRUE(f.state->isEmptyCommitted());
    EXPECT_TRUE(f.commits.isEmpty()) << "a draft reaches no owner";

    // Cancel, Escape and an outside tap all end as the view's report.
    f.panelOpen(false);
    // The close falls back to the committed colour, which here is still the transparent start:
    // #000000 and marked empty.
    EXPECT_EQ(f.state->hexBuffer(), QStringLiteral("#000000"));
    EXPECT_TRUE(f.state->isEmptyBuffer()) << "the draft is discarded";
    EXPECT_EQ(f.recent(), QStringList{"#00897B"});

    f.panelOpen(true);
    f.state->draft(QStringLiteral("#00FF00"));
    // The applied code differs from the draft on purpose. The commit takes apply's argument, blue,
    // and the green draft is dropped. It has to come before the close report, since a close
    // without it discards what was chosen.
    f.state->apply(QStringLiteral("#0000FF"));
    f.panelOpen(false);
    EXPECT_EQ(f.commits, QList<QColor>{QColor(0, 0, 255)});
    EXPECT_EQ(f.state->hexBuffer(), QStringLiteral("#0000FF"));
    EXPECT_EQ(f.state->committedHex(), QStringLiteral("#0000FF"));
    EXPECT_EQ(f.recent(), (QStringList{"#0000FF", "#00897B"}));

    // Save is taken once: the next close without it resets again.
    f.panelOpen(true);
    f.state->draft(QStringLiteral("#123456"));
    f.panelOpen(false);
    // The reset now goes back to the saved blue and not to the transparent start.
    EXPECT_EQ(f.state->hexBuffer(), QStringLiteral("#0000FF"));
    EXPECT_EQ(f.commits.size(), 1);
}

TEST(ColorPickerState, OpeningThePanelShowsTheCommittedHexEvenAfterANewValue)
{
    PickerFixture f(QColor(0x11, 0x22, 0x33));
    // After completion a new value changes the buffer alone. The committed hex moves only with a
    // typed code or a save in these tests, so the two now differ: #445566 and #112233.
    f.state->setValue(QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(f.state->hexBuffer(), QStringLiteral("#445566")) << "the trigger shows the new value";
    EXPECT_EQ(f.state->committedHex(), QStringLiteral("#112233")) << "the committed hex stays";
    // A clear value empties the buffer without touching the committed colour or its empty flag.
    f.state->setValue(QColor(0x44, 0x55, 0x66, 0));
    EXPECT_TRUE(f.state->isEmptyBuffer());
    EXPECT_FALSE(f.state->isEmptyCommitted());
    f.panelOpen(true);
    // Opening loads the committed colour into the buffer, so the clear value no longer shows. It
    // is a reset and not a choice, and nothing reaches the owner.
    EXPECT_EQ(f.state->hexBuffer(), QStringLiteral("#112233"));
    EXPECT_FALSE(f.state->isEmptyBuffer());
    EXPECT_TRUE(f.commits.isEmpty());
}

TEST(ColorPickerState, HearsTheRecentColoursAndLetsGoOfAScopeThatIsGone)
{
    PickerFixture f(QColor(Qt::red));
    ASSERT_TRUE(f.state->hasRecentStore());
    int heard = 0;
    QObject::connect(f.state, &ColorPickerState::recentColorsChanged, [&heard] { ++heard; });
    // Added straight to the shared store, the way a second picker under the same scope would do
    // it.
    f.scope->store()->addHistory(CoreColor::fromHex(QStringLiteral("#FFFFFF")));
    EXPECT_EQ(heard, 1) << "another picker's commit";
    f.state->typeHex(QStringLiteral("#000000"));
    // The picker's own commit comes back through the store as a single change, not as two.
    EXPECT_EQ(heard, 2);

    // The scope goes away above the picker: the picker looks again only after the event.
    f.scope.reset();
    // The item is held by its own pointer and outlives the scope, which was just its visual
    // parent. No event loop runs in this test, so the posted lookup has to be delivered by hand
    // before the picker can see that the store is gone.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(f.state->hasRecentStore());
    f.state->typeHex(QStringLiteral("#336699"));
    // One commit came from #000000 above and one from #336699, with no store left to record the
    // second.
    EXPECT_EQ(f.commits.size(), 2) << "commits still reach the owner";
}

TEST(ColorPickerState, HexTextsAndColours)
{
    // Each channel is padded to two digits, so 0x0A reads "0A", and the alpha of 0x10 is left out.
    EXPECT_EQ(ColorPickerState::colorToHex(QColor(0x0A, 0xB0, 0xFF, 0x10)), QStringLiteral("#0AB0FF"));
    EXPECT_EQ(ColorPickerState::hexToColor(QStringLiteral("#0ab0ff")), QColor(0x0A, 0xB0, 0xFF));
    EXPECT_EQ(ColorPickerState::hexToColor(QStringLiteral("#0AB0F")), QColor(0, 0, 0)) << "invalid is black";
}

} // namespace
} // namespace varnel::vexa_kit
