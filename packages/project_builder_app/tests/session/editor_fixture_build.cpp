// The workspace editor's test fixture (real git, a scripted model), built into this binary too.
#include "project_builder/tests/support/editor_fixture.cpp"
