/*
 * Checks the surface that keeps two models of one text in step: the document, addressed by line
 * and column, and the view's controller, called forge, addressed by offset. Edits, selections and
 * undo are made on one side and read on the other, and both directions are covered. Diagnostics
 * and semantic tokens run one way, from the inputs to the forge and the gutter. Most tests use a
 * shown and focused window, while the reveal tests step frames by hand on a surface without one.
 */
#include "editor/view/varnel_forge_surface.h"

#include "code_view_scene.h"
#include "editor/view/varnel_code_view.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

// A surface over a document controller in an offscreen window, its view focused.
struct ForgeScene {
    explicit ForgeScene(const QString& text)
        : document(text)
    {
        surface = new VarnelForgeSurface(window.contentItem());
        surface->setSize({640, 360});
        surface->setStyle(codeViewSceneStyle(false, QStringLiteral("dart")));
        surface->setHighlightModes(varnelHighlightModesOf(QStringLiteral("dart")));
        surface->setController(&document);
        window.resize(640, 360);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        // Key presses sent to the window reach the code view only while it has the focus, so key()
        // depends on this.
        surface->codeView()->forceActiveFocus();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&window, key, modifiers); }

    QQuickWindow window;
    LineEditingController document;
    VarnelForgeSurface* surface;
};

// Both \r\n and a lone \r count as one line break, so "a\r\nb\rc" shows as three lines. The Enter
// after "x" then checks the way back: the document ends up with two plain \n and no \r.
TEST(VarnelForgeSurface, ShowsCarriageReturnsAsSingleLineBreaksFromEitherSide)
{
    ForgeScene scene(QStringLiteral("a\r\nb\rc"));
    EXPECT_EQ(scene.surface->forge().text(), QStringLiteral("a\nb\nc"));
    scene.document.setText(QStringLiteral("x\r\ny"));
    EXPECT_EQ(scene.surface->forge().text(), QStringLiteral("x\ny"));
    scene.surface->forge().setSelection(VarnelCodeSelection::caret(1));
    scene.key(Qt::Key_Return);
    EXPECT_FALSE(scene.surface->forge().text().contains(u'\r'));
    EXPECT_EQ(scene.document.text(), QStringLiteral("x\n\ny"));
}

// The emoji takes two UTF-16 units, so "a😀b" has length 4 and the caret before "b" is at 3. Both
// sides count in these units, which is why the offset and the column are the same number on the
// first line.
TEST(VarnelForgeSurface, MapsCaretsAcrossAnAstralCharacterBothWays)
{
    ForgeScene scene(QStringLiteral("a😀b"));
    VarnelCodeController& forge = scene.surface->forge();
    forge.setSelection(VarnelCodeSelection::caret(3));
    EXPECT_EQ(scene.document.selection(), LineSelection::caret(0, 3));
    // A selection made backwards must stay so: the base arrives as 3 and the extent as 0, not
    // sorted.
    scene.document.setSelection({{0, 3}, {0, 0}});
    EXPECT_EQ(forge.selection(), (VarnelCodeSelection{3, 0, false}));
    forge.setSelection({0, 4, true});
    EXPECT_EQ(scene.document.selection(), (LineSelection{{0, 0}, {0, 4}}));
    EXPECT_EQ(VarnelForgeSurface::documentPositionOf(forge, 3), (LinePosition{0, 3}));
    EXPECT_EQ(VarnelForgeSurface::forgeOffsetOf(forge, {0, 3}), 3);
}

// The first edit is made in the document and undone by a key in the view; the later ones are typed
// in the view and undone in the document. Both work only if the view adds no history of its own.
TEST(VarnelForgeSurface, UndoAndRedoActOnTheDocumentsOneHistory)
{
    ForgeScene scene(QStringLiteral("one"));
    scene.document.replaceRange({0, 3}, {0, 3}, QStringLiteral(" two"));
    EXPECT_EQ(scene.surface->forge().text(), QStringLiteral("one two"));
    scene.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(scene.document.text(), QStringLiteral("one"));
    EXPECT_EQ(scene.surface->forge().text(), QStringLiteral("one"));
    scene.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(scene.surface->forge().text(), QStringLiteral("one two"));

    scene.surface->forge().setSelection(VarnelCodeSelection::caret(0));
    scene.key(Qt::Key_A);
    scene.key(Qt::Key_B);
    EXPECT_EQ(scene.document.text(), QStringLiteral("abone two"));
    // One undo for each typed letter: "a" and "b" are two steps and are not merged into one.
    scene.document.undo();
    scene.document.undo();
    EXPECT_EQ(scene.document.text(), QStringLiteral("one two"));
    EXPECT_EQ(scene.surface->forge().text(), QStringLiteral("one two"));
}

// Each edit runs once through the view, where the changed lines cross alone, and once as the whole
// text set on a second document; both documents end with the same text, selection and one step.
TEST(VarnelForgeSurface, EditsCrossByRangeWithTheResultOfTheWholeText)
{
    struct Row {
        const char* name;
        const char* before;
        QList<QKeyCombination> keys;
        QString clipboard = {};
    };
    // The rows differ in how lines are affected. Deleting in "a^b\nc\nd|e" leaves "ae", three
    // lines down to one, and the Shift+Z row turns "a^b\nc|" into "aZ". The last row has two keys
    // and so must make two document steps.
    const Row rows[] = {
        {"a character", "ab|c\nd", {Qt::Key_X}},
        {"a line break", "ab|c\nd", {Qt::Key_Return}},
        {"joining lines", "a\n|b\nc", {Qt::Key_Backspace}},
        {"deleting across lines", "a^b\nc\nd|e", {Qt::Key_Delete}},
        {"replacing everything", "a^b\nc|", {Qt::Key_Z | Qt::ShiftModifier}},
        {"the last line", "a\nb|", {Qt::Key_Return, Qt::Key_Q}},
    };
    for (const Row& row : rows) {
        const MarkedCodeText before = parseMarkedCode(QString::fromUtf8(row.before));
        ForgeScene scene(before.text);
        scene.surface->forge().setSelection(before.selection);
        for (const QKeyCombination& key : row.keys)
            scene.key(key.key(), key.keyboardModifiers());
        const VarnelCodeController& forge = scene.surface->forge();
        LineEditingController whole(before.text);
        // The comparison document takes the whole text in one go, so a line that was mirrored
        // wrongly by range shows up as a difference.
        whole.setValue({EditorLines(forge.text()), scene.document.selection(), std::nullopt});
        EXPECT_EQ(scene.document.text(), forge.text()) << row.name;
        EXPECT_EQ(scene.document.value(), whole.value()) << row.name;
        EXPECT_EQ(scene.document.lines().count(), forge.lineCount()) << row.name;
        int steps = 0;
        // Undoing until nothing is left counts the steps and also brings the text back. forge is a
        // reference to the live controller, so the check after the loop sees the view follow each
        // undo.
        while (scene.document.canUndo()) {
            scene.document.undo();
            ++steps;
        }
        EXPECT_EQ(steps, int(row.keys.size())) << row.name << ": one document step per view edit";
        EXPECT_EQ(forge.text(), before.text) << row.name;
    }
}

// Each document edit crosses as the run of lines it changed; the view ends with the text and the
// selection the whole text would have given it, and its change starts no earlier than that run.
TEST(VarnelForgeSurface, DocumentEditsCrossByTheirLinesWithTheResultOfTheWholeText)
{
    QStringList many;
    for (int line = 0; line < 1000; ++line)
        many.append(QStringLiteral("line %1").arg(line));
    struct Row {
        const char* name;
        QString before;
        LinePosition from;
        LinePosition to;
        QString text;
        int firstTouched;
    };
    const Row rows[] = {
        {"inside a line", many.join(u'\n'), {700, 2}, {700, 4}, QStringLiteral("XY"), 700},
        {"a line break", many.join(u'\n'), {700, 2}, {700, 2}, QStringLiteral("\n"), 699},
        {"lines joined", many.join(u'\n'), {700, 6}, {702, 0}, QString(), 699},
        {"lines added at the top", QStringLiteral("a\nb"), {0, 0}, {0, 0}, QStringLiteral("x\ny\n"), 0},
        {"the first line removed", QStringLiteral("a\nb\nc"), {0, 0}, {1, 0}, QString(), 0},
        {"lines added at the end", QStringLiteral("a\nb"), {1, 1}, {1, 1}, QStringLiteral("\nc\nd"), 0},
        {"the last line removed", QStringLiteral("a\nb\nc"), {1, 1}, {2, 1}, QString(), 0},
        {"a line equal to its neighbours", QStringLiteral("a\na\na"), {1, 1}, {1, 1}, QStringLiteral("\na"), 0},
        {"everything", QStringLiteral("a\nb"), {0, 0}, {1, 1}, QStringLiteral("z"), 0},
    };
    for (const Row& row : rows) {
        ForgeScene scene(row.before);
        const VarnelCodeController& forge = scene.surface->forge();
        scene.document.replaceRange(row.from, row.to, row.text);
        EXPECT_EQ(forge.text(), scene.document.text()) << row.name;
        const LineSelection& selection = scene.document.selection();
        // The document's positions are turned into forge offsets after the edit, so they are
        // measured in the new text.
        EXPECT_EQ(forge.selection().base, VarnelForgeSurface::forgeOffsetOf(forge, selection.base)) << row.name;
        EXPECT_EQ(forge.selection().extent, VarnelForgeSurface::forgeOffsetOf(forge, selection.extent)) << row.name;
        EXPECT_GE(forge.firstChangedLine(), row.firstTouched) << row.name;
        // The surface remembers the lines it last mirrored, and they must match the document after
        // the edit, or the next change would be worked out from an old state.
        EXPECT_EQ(scene.surface->lastMirroredLines(), scene.document.lines()) << row.name;

        // Undone in the document, the view is back where it began.
        scene.document.undo();
        EXPECT_EQ(forge.text(), row.before) << row.name;
    }
}

// A theme or mode change gives the view its marks and tokens again, worked out from the inputs.
TEST(VarnelForgeSurface, RepublishesMarksAndTokensWhenAnyInputChanges)
{
    ForgeScene scene(QStringLiteral("class A {}"));
    VarnelSemanticTokenSink sink;
    const QString key = QStringLiteral("file:///a.dart");
    scene.surface->setTokenSink(&sink, key);
    sink.acceptTokens({.uri = key,
                       .version = 1,
                       .tokens = {{.line = 0, .startCharacter = 6, .length = 1, .tokenType = QStringLiteral("class")}}});
    scene.surface->setDiagnostics({{0, {VarnelGutterSeverity::error, QStringLiteral("x")}}});
    VarnelCodeController& forge = scene.surface->forge();
    int tokens = 0;
    int diagnostics = 0;
    // Connected after the first tokens and diagnostics have arrived, so the counters see only what
    // the two changes below cause: one signal of each kind per change.
    QObject::connect(&forge, &VarnelCodeController::semanticTokensChanged, [&] { ++tokens; });
    QObject::connect(&forge, &VarnelCodeController::diagnosticsChanged, [&] { ++diagnostics; });
    scene.surface->setStyle(codeViewSceneStyle(true, QStringLiteral("dart")));
    scene.surface->setHighlightModes(varnelHighlightModesOf(QStringLiteral("markdown")));
    EXPECT_EQ(tokens, 2);
    EXPECT_EQ(diagnostics, 2);
    // Still one of each, so publishing again replaces the old entries and does not add to them.
    EXPECT_EQ(forge.semanticTokens().size(), 1);
    EXPECT_EQ(forge.diagnostics().size(), 1);
}

TEST(VarnelForgeSurface, LabelsTheGutterWithTheDiagnosticsMarks)
{
    ForgeScene scene(QStringLiteral("a\nb\nc\nd\ne\nf"));
    scene.surface->setDiagnostics({{4, {VarnelGutterSeverity::error, QStringLiteral("Missing ;")}},
                                   {0, {VarnelGutterSeverity::warning, QStringLiteral("Unused")}}});
    EXPECT_EQ(scene.surface->gutterLabel(5), QStringLiteral("5 E"));
    EXPECT_EQ(scene.surface->gutterLabel(1), QStringLiteral("1 W"));
    EXPECT_EQ(scene.surface->gutterLabel(2), QStringLiteral("2"));
    const QList<VarnelCodeDiagnostic> expected{
        {.severity = 2, .start = {0, 0}, .end = {0, 1}, .message = QStringLiteral("Unused")},
        {.severity = 1, .start = {4, 0}, .end = {4, 1}, .message = QStringLiteral("Missing ;")},
    };
    EXPECT_EQ(scene.surface->forge().diagnostics(), expected);

    scene.surface->setDiagnostics({{0, {VarnelGutterSeverity::warning, QStringLiteral("Unused")}}});
    EXPECT_EQ(scene.surface->gutterLabel(5), QStringLiteral("5"));
    EXPECT_EQ(scene.surface->forge().diagnostics().size(), 1);
}

TEST(VarnelForgeSurface, PublishesTheSinksTokensWithTheirRoleIndexAndName)
{
    ForgeScene scene(QStringLiteral("class A {}"));
    VarnelSemanticTokenSink sink;
    const QString key = QStringLiteral("file:///a.dart");
    scene.surface->setTokenSink(&sink, key);
    EXPECT_TRUE(scene.surface->forge().semanticTokens().isEmpty());

    sink.acceptTokens({.uri = key,
                       .version = 1,
                       .tokens = {{.line = 0,
                                   .startCharacter = 6,
                                   .length = 1,
                                   .tokenType = QStringLiteral("class"),
                                   .modifiers = {QStringLiteral("deprecated")}}}});
    // The name "class" is carried along with its index 2, and the modifier "deprecated" becomes
    // the single bit 1 << 4, which is 16.
    const QList<VarnelCodeSemanticToken> expected{
        {.line = 0, .start = 6, .length = 1, .typeIndex = 2, .modifiers = 16, .typeName = QStringLiteral("class")}};
    EXPECT_EQ(scene.surface->forge().semanticTokens(), expected);

    // Clearing the key in the sink must reach the forge too, or old colours would stay on the
    // text.
    sink.clearTokens(key);
    EXPECT_TRUE(scene.surface->forge().semanticTokens().isEmpty());
}

// A document of `count` numbered lines whose reveal requests the surface follows, with frames stepped
// by hand.
struct RevealScene {
    explicit RevealScene(int count)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        document = std::make_unique<EditorDocument>(QString(), QStringLiteral("a.dart"), QStringLiteral("dart"),
                                                    QStringLiteral("/a.dart"), lines.join(u'\n'), time);
        // The scheduler is set before the reveal request, so that a reveal is timed by the frames
        // the test steps and not by real ones.
        surface.setFrameScheduler(&frames);
        surface.setStyle(codeViewSceneStyle(false, QStringLiteral("dart")));
        surface.setController(&document->controller());
        surface.setRevealRequest(document.get());
    }
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            source.tick();
    }

    // The order of these members matters. time and source are used to build document and frames,
    // so they come first. surface comes last and is destroyed first, while the document and the
    // scheduler it points to still exist.
    varnel::testing::FakeTime time;
    vexa_kit::ManualFrameSource source;
    vexa_kit::FrameScheduler frames{&source};
    std::unique_ptr<EditorDocument> document;
    VarnelForgeSurface surface;
};

TEST(VarnelForgeSurface, RevealsPastTheEndAtTheLastLineAfterTheFrame)
{
    RevealScene scene(100);
    scene.surface.setSize({640, 420});
    scene.document->revealAt(1, 500);
    EXPECT_EQ(scene.surface.codeView()->scrollY(), 0) << "the reveal waits for the frame";
    scene.tick();
    const double lineHeight = scene.surface.codeView()->lineHeight();
    EXPECT_EQ(lineHeight, 21);
    // The last line may scroll up to the top.
    EXPECT_EQ(scene.surface.codeView()->scrollY(), 99 * lineHeight);
}

TEST(VarnelForgeSurface, RevealBeforeTheFirstLayoutWaitsAFewFramesThenDrops)
{
    RevealScene scene(100);
    scene.document->revealAt(1, 40);
    scene.tick(3);
    EXPECT_EQ(scene.surface.codeView()->scrollY(), 0);
    scene.surface.setSize({640, 420});
    scene.tick();
    EXPECT_EQ(scene.surface.codeView()->scrollY(), 39 * scene.surface.codeView()->lineHeight());

    RevealScene unlaid(100);
    unlaid.document->revealAt(1, 40);
    unlaid.tick(VarnelForgeSurface::kRevealFrames);
    EXPECT_FALSE(unlaid.surface.isRevealPending()) << "given up after six frames";
    // Giving up must also stop asking for frames, or a surface that is never laid out would keep
    // the frame source running.
    EXPECT_FALSE(unlaid.source.active());
    EXPECT_EQ(unlaid.document->revealedLine(), 39) << "the request stays";
    // A size that comes after the limit must not bring the dropped reveal back, even though the
    // document still holds the request.
    unlaid.surface.setSize({640, 420});
    unlaid.tick(2);
    EXPECT_EQ(unlaid.surface.codeView()->scrollY(), 0);
}

TEST(VarnelForgeSurface, ShellFocusMovesToTheSurfacesInputItem)
{
    ForgeScene scene(QStringLiteral("a"));
    auto* shell = new QQuickItem(scene.window.contentItem());
    shell->setObjectName(QStringLiteral("shell"));
    // The shell item stands for an outer part of the window that receives the focus first. The
    // surface has to notice this and hand the focus on, or typed keys would end at the shell.
    scene.surface->setShellFocusItem(shell);
    shell->forceActiveFocus();
    QQuickItem* input = scene.window.activeFocusItem();
    // Stops the test if nothing has the focus, since the name is read through this pointer next.
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->objectName(), QStringLiteral("varnel.forge.input"));
}

} // namespace
} // namespace varnel::editor
