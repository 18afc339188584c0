/*
 * Checks the editor view that wraps a code view around a line-based document: paging, the change
 * to another document, and the look with marks and tokens. A key press goes from the window to the
 * focused code view, and the tests then read the caret from the document. The scene shares one
 * document of 100 lines with the view, so a change on either side is meant to show on the other.
 * Two tests replace or refill that document, and the last one saves a picture per theme.
 */
#include "editor/view/varnel_editor_view.h"

#include "code_view_scene.h"
#include "editor/view/varnel_code_view.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/theme_data.h"

#include <QDir>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

// An editor view of 100 lines ("0123456789" on even lines, "ab" on odd ones) in an offscreen window,
// 420 high, so a page is 20 lines of 21.
struct EditorViewScene {
    explicit EditorViewScene(bool laidOut = true, bool dark = false)
    {
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines.append(i % 2 ? QStringLiteral("ab") : QStringLiteral("0123456789"));
        document.setText(lines.join(u'\n'));
        view = new EditorViewUnderTest(window.contentItem());
        if (laidOut)
            view->setSize({640, 420});
        // Theme and modes are set before the controller, so the view has its style by the time it
        // shows a document.
        setDark(dark);
        view->setHighlightModes(varnelHighlightModesOf(QStringLiteral("dart")));
        view->setController(&document);
        window.resize(640, 420);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        // The inner code view gets the focus, not the outer view, so page keys take the same way
        // as in use: first to the code view, which leaves them alone, then on to the editor view.
        view->surface()->codeView()->forceActiveFocus();
    }

    // Can be called again on a shown view, as the screenshot test does. The syntax and colour
    // schemes are set one after the other and have to come from the same theme, or code and
    // surroundings would not match.
    void setDark(bool dark)
    {
        // The application's fonts, as the scene's style installs them.
        (void)codeViewSceneStyle(dark, QStringLiteral("dart"));
        const vexa_kit::ThemeData theme = vexa_kit::ThemeData::fromCore(dark ? vexa_core::CoreThemePresets::dark()
                                                                            : vexa_core::CoreThemePresets::light());
        view->setSyntaxScheme(dark ? VarnelSyntaxScheme::dark() : VarnelSyntaxScheme::light());
        view->setColorScheme(theme.colorScheme());
    }

    using EditorViewUnderTest = VarnelEditorView;
    QQuickWindow window;
    LineEditingController document;
    // A plain pointer that the scene does not delete; the view was made as a child of the window's
    // content item.
    VarnelEditorView* view;
};

TEST(VarnelEditorView, PageKeysMoveTheCaretByWholePages)
{
    struct Row {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        LineSelection before;
        LineSelection after;
    };
    const Qt::KeyboardModifiers none;
    const Row rows[] = {
        {"page down moves 20 lines", none, Qt::Key_PageDown, LineSelection::caret(0, 3), LineSelection::caret(20, 3)},
        {"page up on the first line stays", none, Qt::Key_PageUp, LineSelection::caret(0, 3), LineSelection::caret(0, 3)},
        {"page down on the last line stays", none, Qt::Key_PageDown, LineSelection::caret(99, 1),
         LineSelection::caret(99, 1)},
        {"a column past the line's end lands at its end", none, Qt::Key_PageDown, LineSelection::caret(90, 8),
         LineSelection::caret(99, 2)},
        {"shift keeps the base", Qt::ShiftModifier, Qt::Key_PageDown, {{0, 1}, {2, 4}}, {{0, 1}, {22, 4}}},
        {"ctrl passes through", Qt::ControlModifier, Qt::Key_PageDown, LineSelection::caret(0, 3),
         LineSelection::caret(0, 3)},
        {"meta passes through", Qt::MetaModifier, Qt::Key_PageDown, LineSelection::caret(0, 3),
         LineSelection::caret(0, 3)},
        {"alt passes through", Qt::AltModifier, Qt::Key_PageDown, LineSelection::caret(0, 3),
         LineSelection::caret(0, 3)},
    };
    EditorViewScene scene;
    for (const Row& row : rows) {
        scene.document.setSelection(row.before);
        QTest::keyClick(&scene.window, row.key, row.modifiers);
        EXPECT_EQ(scene.document.selection(), row.after) << row.name;
    }
    // The moved caret was brought into sight.
    scene.document.setSelection(LineSelection::caret(0, 0));
    scene.view->surface()->codeView()->setScrollY(0);
    QTest::keyClick(&scene.window, Qt::Key_PageDown);
    EXPECT_GT(scene.view->surface()->codeView()->scrollY(), 0);
}

TEST(VarnelEditorView, BeforeTheFirstLayoutAPageIsOneLine)
{
    LineEditingController document(QStringLiteral("a\nb\nc"));
    VarnelEditorView::movePage(document, true, false, 21.0 / 13.0, 0);
    EXPECT_EQ(document.selection(), LineSelection::caret(1, 0));
}

TEST(VarnelEditorView, AnotherDocumentGetsAFreshSurfaceAndFocusFallsToTheViewsOwn)
{
    EditorViewScene scene;
    // A QPointer turns null when its object is destroyed. As it is checked right after
    // setController(), with no event loop in between, the old surface has to be gone at once and
    // not at some later time.
    QPointer<VarnelForgeSurface> first = scene.view->surface();
    EXPECT_EQ(scene.view->focusItem()->objectName(), QStringLiteral("varnel.editor.view.focus"));
    EXPECT_EQ(scene.view->viewportHeight(), 420);
    LineEditingController other(QStringLiteral("other"));
    scene.view->setController(&other);
    EXPECT_TRUE(first.isNull()) << "the last document's surface is gone";
    EXPECT_EQ(scene.view->surface()->forge().text(), QStringLiteral("other"));
    // ASSERT rather than EXPECT, because the next line reads the optional's value. The highlight
    // modes were set only once, for the first document, and must still hold for the second.
    ASSERT_TRUE(scene.view->style().has_value());
    EXPECT_EQ(scene.view->style()->codeTheme->languages, varnelHighlightModesOf(QStringLiteral("dart")));
}

TEST(VarnelEditorViewScreenshots, DartWithMarksTokensAndASelection)
{
    EditorViewScene scene;
    scene.document.setText(QStringLiteral("import 'dart:math';\n\n/// A point.\nclass Point {\n  const Point(this.x, this.y);\n"
                                          "  final double x;\n  final double y;\n\n  double get length => sqrt(x * x + y * y)\n"
                                          "  @deprecated\n  Point scaled(num by) => Point(x * by, y * by);\n}\n"));
    scene.document.setSelection({{5, 2}, {6, 16}});
    scene.view->setDiagnostics({{8, {VarnelGutterSeverity::error, QStringLiteral("Expected ';'")}},
                                {10, {VarnelGutterSeverity::warning, QStringLiteral("Deprecated")}}});
    VarnelSemanticTokenSink sink;
    const QString key = QStringLiteral("file:///point.dart");
    scene.view->setTokenSink(&sink, key);
    sink.acceptTokens({.uri = key,
                       .version = 1,
                       .tokens = {{.line = 8, .startCharacter = 23, .length = 4, .tokenType = QStringLiteral("function")},
                                  {.line = 4, .startCharacter = 17, .length = 1, .tokenType = QStringLiteral("property")}}});
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        scene.setDark(dark);
        scene.window.grabWindow().save(QStringLiteral("screenshots/editor-view-dart-%1.png")
                                           .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    EXPECT_EQ(scene.view->surface()->gutterLabel(9), QStringLiteral("9 E"));
}

} // namespace
} // namespace varnel::editor
