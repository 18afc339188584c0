/*
 * Checks the rule for a project's name on its own, then the model that applies it, without a
 * scene. The model's tests set the text, call confirm() and look at the state while the save
 * callback waits on a completer. They then complete or fail it and process events before reading
 * the result, so each test decides how and when a save ends.
 */
#include "renewal_app/projects/renewal_project_rename_model.h"

#include "base/completer.h"
#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

TEST(RenewalProjectName, IsTrimmedAndHasOneToEightyCodePointsWithoutControls)
{
    // 79 syllables and one letter make exactly 80, the longest name allowed; the case that appends
    // `b` has 81 and is refused.
    const QString eighty = QString(79, u'가') + QStringLiteral("a");
    const QString astral = QString::fromUcs4(U"\U0001F600").repeated(80);
    struct Case {
        QString typed;
        std::optional<QString> name;
    };
    // The control cases stand at both edges of the ASCII range: 0x1F is the last code before the
    // space and 0x7F comes after the last printable character.
    const Case cases[] = {
        {QStringLiteral("  Shop  "), QStringLiteral("Shop")},
        {eighty, eighty},
        {eighty + u'b', std::nullopt},
        // Code points, not UTF-16 units: 80 characters outside the basic plane are 160 units.
        {astral, astral},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("a\tb"), std::nullopt},
        {QStringLiteral("a") + QChar(0x7F), std::nullopt},
        {QStringLiteral("a") + QChar(0x1F) + QStringLiteral("b"), std::nullopt},
        {QStringLiteral("쇼핑몰 2"), QStringLiteral("쇼핑몰 2")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validRenewalProjectName(c.typed), c.name) << c.typed.toStdString();
}

class RenewalProjectRenameModelTest : public ::testing::Test {
protected:
    RenewalProjectRenameModelTest()
        : model({.path = QStringLiteral("/w/shop"), .name = QStringLiteral("Shop")}, [this](QString name) -> QCoro::Task<void> {
            asked.append(name);
            // Completing `pending` ends the save normally, while failing it throws from this line,
            // as a refused save would.
            co_await pending->future();
        })
    {
        // Counts the signal that a dialog would close on, so a second emission would show as well.
        QObject::connect(&model, &RenewalProjectRenameModel::saved, [this] { ++closed; });
    }

    std::shared_ptr<Completer<void>> pending = std::make_shared<Completer<void>>();
    QStringList asked;
    int closed = 0;
    // Declared last, so that what its callback and the signal's handler use is built before it and
    // destroyed after it.
    RenewalProjectRenameModel model;
};

TEST_F(RenewalProjectRenameModelTest, StartsWithTheNameAndSavesTheTrimmedTextBeforeClosing)
{
    EXPECT_EQ(model.nameController()->text(), u"Shop");
    model.nameController()->setText(QStringLiteral("  Shop 2 "));
    model.confirm();
    EXPECT_TRUE(model.saving());
    EXPECT_EQ(model.saveLabel(), u"저장 중…");
    // A second confirm while the first save is running must be ignored: `asked` still holds one
    // name.
    model.confirm();
    EXPECT_EQ(asked, QStringList{"Shop 2"});
    EXPECT_EQ(closed, 0);
    pending->complete();
    QCoreApplication::processEvents();
    EXPECT_EQ(closed, 1);
}

TEST_F(RenewalProjectRenameModelTest, AnInvalidNameOrAFailedSaveKeepsTheDialogOpenWithItsText)
{
    model.nameController()->setText(QStringLiteral("a\tb"));
    model.confirm();
    EXPECT_EQ(model.error(), u"앱 이름은 제어 문자 없이 1~80자로 입력해 주세요.");
    EXPECT_TRUE(asked.isEmpty());

    model.nameController()->setText(QStringLiteral("Taken"));
    model.confirm();
    // The new attempt clears the rule's error at once, before the save has ended.
    EXPECT_EQ(model.error(), u"");
    pending->fail(std::make_exception_ptr(StateError(QStringLiteral("refused"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(model.error(), u"이름을 저장하지 못했습니다. 입력한 이름으로 다시 시도해 주세요.");
    EXPECT_FALSE(model.saving());
    EXPECT_EQ(model.nameController()->text(), u"Taken");
    EXPECT_EQ(closed, 0);
}

TEST_F(RenewalProjectRenameModelTest, NothingIsSavedWhileAnInputMethodComposes)
{
    // "Shop 한" is six units long: the caret stands at 6 and the range from 5 to 6, the last
    // syllable, is still being composed. The text would be a valid name, so it is the composing
    // alone that holds the save back, and it leaves no error.
    model.nameController()->setValue(QStringLiteral("Shop 한"), 6, 6, 5, 6);
    model.confirm();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(model.saving());
    EXPECT_EQ(model.error(), u"");
}

} // namespace
} // namespace varnel::renewal_app
