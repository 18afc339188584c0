// The form link: a cache replaced only by a different value, a text input's empty text cached as
// none, and the lookups that a shielding scope hides an outer handle from and that find no form field.

#include "vexa_kit/form/form_field_scope.h"
#include "vexa_kit/form/form_value_supplier.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The checks compare entry pointers, not just values: an equal value must leave the very same
// entry in place, so a reader can tell from the pointer that nothing changed.
TEST(FormValueSupplier, ReplacesTheEntryOnlyForADifferentValue)
{
    FormValueSupplier supplier;
    EXPECT_EQ(supplier.cachedEntry(), nullptr);
    supplier.setFormValue(QStringLiteral("ab"));
    const FormEntryCachedValue* first = supplier.cachedEntry();
    ASSERT_NE(first, nullptr);
    supplier.setFormValue(QStringLiteral("ab"));
    EXPECT_EQ(supplier.cachedEntry(), first) << "an equal value keeps the entry";
    supplier.setFormValue(QStringLiteral("abc"));
    EXPECT_EQ(supplier.cachedEntry()->value, QVariant(QStringLiteral("abc")));
    // Setting an invalid variant still leaves an entry, one that holds no value. That differs from
    // the null entry of a supplier that was never given a value.
    supplier.setFormValue(QVariant());
    EXPECT_FALSE(supplier.cachedEntry()->value.isValid());
    const FormEntryCachedValue* none = supplier.cachedEntry();
    supplier.setFormValue(QVariant());
    EXPECT_EQ(supplier.cachedEntry(), none) << "none equals none";
}

// Null and empty strings both become an invalid variant, so clearing a text input equals never
// having filled it.
TEST(FormValueSupplier, EmptyTextIsNone)
{
    EXPECT_FALSE(FormValueSupplier::textValue(QString()).isValid());
    EXPECT_FALSE(FormValueSupplier::textValue(QStringLiteral("")).isValid());
    EXPECT_EQ(FormValueSupplier::textValue(QStringLiteral("한")), QVariant(QStringLiteral("한")));
}

TEST(FormFieldLookups, ShieldingScopeHidesAnOuterHandle)
{
    // The items live on the stack with parents declared before children. They are destroyed in
    // reverse order, so a child leaves its parent before the parent could delete it.
    QQuickItem root;
    FormFieldHandleScope outer(&root);
    const auto handle = std::make_shared<const FormFieldHandle>();
    outer.setHandle(handle);
    QQuickItem direct(&outer);
    // This scope is given no handle. The nearest scope decides even when it is empty, so the
    // search stops here and does not go on to the outer one.
    FormFieldHandleScope shield(&outer);
    QQuickItem inner(&shield);
    EXPECT_EQ(FormFieldHandleScope::maybeOf(&direct), handle);
    EXPECT_EQ(FormFieldHandleScope::maybeOf(&inner), nullptr);
    // The search runs upwards only, so the parent of a scope does not see that scope's handle.
    EXPECT_EQ(FormFieldHandleScope::maybeOf(&root), nullptr);
}

// The control sits below a form field scope as well as a handle scope, yet only the handle is
// found; the form field lookup gives null and the link does not report to it.
TEST(FormFieldLookups, LinkFollowsTheScopesAboveButNeverReportsToAFormField)
{
    QQuickItem root;
    FormFieldScope form(&root);
    FormFieldHandleScope outer(&form);
    const auto handle = std::make_shared<const FormFieldHandle>();
    outer.setHandle(handle);
    FormFieldHandleScope shield(&root);
    QQuickItem control(&outer);
    auto* link = new FormFieldLink(&control);
    int changed = 0;
    QObject::connect(link, &FormFieldLink::dependenciesChanged, [&changed] { ++changed; });
    EXPECT_EQ(link->handle(), handle);
    EXPECT_FALSE(link->reportsToFormField());
    EXPECT_EQ(FormFieldScope::maybeOf(&control), nullptr);

    // Moving the control under the empty scope must make the link look again, so that it drops the
    // old handle without being rebuilt.
    control.setParentItem(&shield);
    // The move may notify more than once, so the test asks for at least one signal and not an
    // exact count.
    EXPECT_GE(changed, 1);
    EXPECT_EQ(link->handle(), nullptr);
    EXPECT_FALSE(link->reportsToFormField());
}

} // namespace
} // namespace varnel::vexa_kit
