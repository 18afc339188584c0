#pragma once
// What the tests and the stand-in run tool (programs/stand_in_flutter_main.cpp) share: where the
// stand-in lies, how a test asks it to select a widget, and the widget tree it reads from the
// package's lib/main.dart.
//
// The stand-in answers the command line of a Flutter web preview: it writes its pid file, serves the
// package's web/ folder (or a small page with the preview's theme interface) on 127.0.0.1, runs the
// stand-in debug service over the tree of lib/main.dart, prints the lines a real run prints for
// these, and answers SIGUSR1 and SIGUSR2 with the reload or restart lines. While lib/main.dart holds
// "COMPILE_ERROR" a reload or restart fails with a compile error at that place.

#include "preview_inspector/testing/stand_in_debug_service.h"

#include <QString>
#include <optional>
#include <utility>

namespace varnel::run_app::testing {

// The folder that holds the stand-in under the name `flutter`, to be put in front of PATH.
QString standInFlutterFolder();

// The folder inside the package where the stand-in reads requests from the test.
QString standInControlFolder(const QString& packageFolder);
// The user clicks `widget` in the running app: a key ("Text@12", the type and the line in
// lib/main.dart) or a type (the first widget of that type). The stand-in takes the request within
// a tenth of a second and removes the file.
void requestStandInSelection(const QString& packageFolder, const QString& widget);

// One widget per line of `source` that constructs one (a capitalised name followed by "("), keyed
// "<type>@<line>", nested by indentation under the first; a Text's literal becomes its text. Lines
// that are comments are skipped. None when the source constructs nothing.
std::optional<preview_inspector::testing::StandInWidget> standInWidgetTreeOf(const QString& source, const QString& fileUri);
// The 1-based line and column of the first "COMPILE_ERROR" in `source`.
std::optional<std::pair<int, int>> standInCompileErrorIn(const QString& source);

} // namespace varnel::run_app::testing
