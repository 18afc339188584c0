#pragma once
// What every binary of QML scene tests sets up before its first test. Called from a static
// initialiser of the test binary, so it runs before the application object exists:
// - the desktop's session bus is pointed at nothing, so a developer's own dark mode or high contrast
//   never changes a screenshot or a published theme (the desktop reads are tested against a private
//   bus of their own);
// - `prepare` runs (e.g. loading the application's bundled faces, as the application does at start);
// - one engine imports `modules`, because their QML types are registered on the first import and a
//   test that reads an attached object from C++ without loading QML would otherwise depend on a
//   QML test having run before it;
// - every test starts with the cursor away from every window, wherever the test before left it.

#include <QStringList>
#include <functional>

namespace varnel::vexa_kit {

// Always true, so a test binary can keep the call in a constant.
bool addSceneTestEnvironment(QStringList modules, std::function<void()> prepare = {});

} // namespace varnel::vexa_kit
