/*
 * Tests how environment variables are shown and how the page model loads, switches, imports and
 * edits files. The fixture replaces the file picker, the import question and the editor dialog
 * with callbacks that record their calls and return preset answers. Tests write real files into
 * temporary folders, run an action to its end, then compare the model's state with the bytes on
 * disk. Folder loads and file switches are waited for by pumping events until the model is no
 * longer busy.
 */
#include "projects_app/environment/project_environment_page_model.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "projects_app/environment/environment_display.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

TEST(EnvironmentDisplay, ShowsOnlyAPlainAppAddressInClear)
{
    const QString masked = QStringLiteral("•••• ••••");
    // A value is shown in clear only under APP_BASE_URL, with an http or https scheme in either
    // case and no query, fragment or user info. The same address under API_URL is masked. An empty
    // value is shown as empty under either kind of name, since there is nothing to hide.
    const std::vector<std::tuple<const char*, const char*, QString>> cases{
        {"APP_BASE_URL", "https://a.example/app", QStringLiteral("https://a.example/app")},
        {"APP_BASE_URL", "HTTP://a.example", QStringLiteral("HTTP://a.example")},
        {"APP_BASE_URL", "https://a.example/app?x=1", masked},
        {"APP_BASE_URL", "https://a.example/app#top", masked},
        {"APP_BASE_URL", "https://user:pw@a.example/app", masked},
        {"APP_BASE_URL", "ftp://a.example/app", masked},
        {"API_URL", "https://a.example/app", masked},
        {"SECRET", "", QStringLiteral("(빈 값)")},
        {"APP_BASE_URL", "", QStringLiteral("(빈 값)")},
    };
    for (const auto& [name, value, shown] : cases)
        EXPECT_EQ(environmentDisplayValue(QString::fromLatin1(name), QString::fromLatin1(value)), shown) << name << " " << value;
}

TEST(EnvironmentDisplay, DatesAreMonthAndDayWithoutZeros)
{
    EXPECT_EQ(environmentDisplayDate(std::nullopt), u"—");
    // Built as noon in the machine's own time zone, so the expected local day is 7 March wherever
    // the test runs. Milliseconds are multiplied by 1000 to give the microseconds the timestamp
    // takes.
    const QDateTime local(QDate(2026, 3, 7), QTime(12, 0));
    EXPECT_EQ(environmentDisplayDate(timestampFromEpochMicros(local.toMSecsSinceEpoch() * 1000)), u"3월 7일");
}

TEST(EnvironmentImportQuestion, ListsTheFirstTwentyNames)
{
    EnvironmentValues values;
    for (int i = 1; i <= 25; ++i)
        values.append({QStringLiteral("V%1").arg(i), QString()});
    // The count in the text is the full 25 although only V1 to V20 are listed. The ellipsis marks
    // names left out, so a list of exactly 20 must not have one.
    const QString text = environmentImportQuestionText(QStringLiteral(".env.development"), values);
    EXPECT_TRUE(text.startsWith(u".env.development에 25개 변수를 합칩니다. 같은 이름의 값은 바뀝니다.\n\nV1, V2,"));
    EXPECT_TRUE(text.endsWith(u"V19, V20…")) << text.toStdString();
    EXPECT_FALSE(environmentImportQuestionText(QStringLiteral(".env"), values.mid(0, 20)).endsWith(u"…"));
}

class EnvironmentPageModel : public ::testing::Test {
protected:
    // The callbacks read picked and answer when they are called, not when they are installed, so a
    // test can change them between two actions.
    void SetUp() override
    {
        model.setPicker([this](QString acceptLabel) -> QCoro::Task<std::optional<QString>> {
            pickerLabels.append(acceptLabel);
            // A copy: QCoro moves from what co_return names.
            std::optional<QString> answered = picked;
            co_return answered;
        });
        model.setImportQuestion([this](QQuickItem*, QString fileName, EnvironmentValues values) -> QCoro::Task<bool> {
            // Records the file name and the number of imported variables, for example
            // ".env.development:26".
            asked.append(fileName + u':' + QString::number(values.size()));
            co_return answer;
        });
        model.setEditorPresenter([this](QQuickItem*, EnvironmentEditorRequest request) -> QCoro::Task<void> {
            // Finishes at once without a dialog. The stored request stays usable, so a test can
            // call its save callback later, even after the model has moved to another folder.
            editors.append(request);
            co_return;
        });
    }
    void put(const QByteArray& bytes, const char* name = ".env.development") const
    {
        QFile file(QDir(root.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A file outside the project, as an import picks one.
    QString outsideFile(const QByteArray& bytes) const
    {
        QFile file(QDir(outside.path()).filePath(QStringLiteral("shared.env")));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. The bytes are flushed when the file object goes out of
        // scope, before the caller uses the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    }
    QByteArray disk() const
    {
        QFile file(QDir(root.path()).filePath(QStringLiteral(".env.development")));
        // A missing file and an empty one both read as empty bytes here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void open()
    {
        model.setFolder(root.path());
        // Waits for the load that setFolder starts; checking rows earlier could see the state
        // before it.
        ASSERT_TRUE(pumpUntil([this] { return !model.busy(); }));
    }
    QStringList names() const
    {
        QStringList names;
        for (const QVariant& row : model.rows())
            names.append(row.toMap().value(QStringLiteral("name")).toString());
        return names;
    }
    // Saves through the editor's callback as the dialog would; the failure's message, if any.
    QString save(const EnvironmentEditorRequest& request, const QString& name, std::optional<QString> value)
    {
        // An empty result means the save went through. text() puts the kind of failure before the
        // message, as in the "FormatException: " prefix expected below.
        try {
            runTask(request.save(name, std::move(value)));
        } catch (const VarnelError& error) {
            return error.text();
        }
        return {};
    }

    // Declared before the model, so the folders are removed only after the model is destroyed.
    QTemporaryDir root;
    QTemporaryDir outside;
    ProjectEnvironmentPageModel model;
    QStringList pickerLabels;
    std::optional<QString> picked;
    QStringList asked;
    bool answer = true;
    QList<EnvironmentEditorRequest> editors;
};

TEST_F(EnvironmentPageModel, LoadsTheDevelopmentFileAndSwitchesThroughTheSpinner)
{
    put("A=1\n");
    put("S=2\nT=3\n", ".env.staging");
    open();
    EXPECT_EQ(names(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(model.fileName(), u".env.development");

    QStringList seen;
    // Takes a snapshot at each change signal. The first one has to be the spinner, which proves
    // that the old rows are not announced again under the newly selected file.
    QObject::connect(&model, &ProjectEnvironmentPageModel::changed, &model,
                     [&] { seen.append(model.busy() && !model.loaded() ? QStringLiteral("spinner") : names().join(u',')); });
    model.select(1);
    ASSERT_TRUE(pumpUntil([this] { return !model.busy(); }));
    EXPECT_EQ(seen.first(), u"spinner");
    EXPECT_EQ(seen.last(), u"S,T");
    EXPECT_EQ(model.fileName(), u".env.staging");
}

TEST_F(EnvironmentPageModel, AnUnsupportedFileShowsTheReadErrorAndDisablesImportAndAdd)
{
    put("A=1\nnot an assignment\n");
    open();
    EXPECT_EQ(model.error(), ProjectEnvironmentPageModel::readFailure);
    EXPECT_FALSE(model.loaded());
    // Both actions run to their end, yet neither the picker nor the editor may be reached while no
    // file is loaded.
    runTask(model.importAction());
    runTask(model.editAction(std::nullopt));
    EXPECT_TRUE(pickerLabels.isEmpty());
    EXPECT_TRUE(editors.isEmpty());
}

TEST_F(EnvironmentPageModel, ImportMergesAfterTheQuestionAndCancelChangesNothing)
{
    put("A=1\n");
    open();
    QByteArray shared;
    for (int i = 1; i <= 25; ++i)
        shared.append(QStringLiteral("V%1=%1\n").arg(i).toUtf8());
    // 25 new names plus A make the 26 in the question. A already exists in the project file, so
    // the merge replaces its line in place and V1 follows after it.
    picked = outsideFile(shared + "A=changed\n");

    // Saying no comes after the file was picked and parsed, so the question is recorded but the
    // disk must stay as it was.
    answer = false;
    runTask(model.importAction());
    EXPECT_EQ(pickerLabels, QStringList{QStringLiteral(".env 가져오기")});
    EXPECT_EQ(asked, QStringList{QStringLiteral(".env.development:26")});
    EXPECT_FALSE(model.busy());
    EXPECT_EQ(disk(), "A=1\n");

    answer = true;
    runTask(model.importAction());
    EXPECT_FALSE(model.busy());
    EXPECT_TRUE(disk().startsWith("A=\"changed\"\nV1=\"1\"\n"));
    EXPECT_EQ(names().size(), 26);
    EXPECT_TRUE(model.error().isEmpty());

    // With no file picked the question is not asked again, so the count stays at the 2 from the
    // earlier runs.
    picked = std::nullopt;
    runTask(model.importAction());
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(model.busy());
}

TEST_F(EnvironmentPageModel, AFailedImportShowsTheImportText)
{
    put("A=1\n");
    open();
    // A line without an equals sign makes the import fail, but the project's own file stays
    // loaded.
    picked = outsideFile("A B\n");
    runTask(model.importAction());
    EXPECT_EQ(model.error(), ProjectEnvironmentPageModel::importFailure);
    EXPECT_TRUE(model.loaded());
    EXPECT_FALSE(model.busy());
}

TEST_F(EnvironmentPageModel, EditorSavesAndRefusesATakenNameOrAnotherFolder)
{
    put("A=1\n");
    open();
    runTask(model.editAction(std::nullopt));
    ASSERT_EQ(editors.size(), 1);
    EXPECT_FALSE(editors.first().name);
    // The request was opened for a new variable, so saving under the existing name A must be
    // refused instead of replacing its value.
    EXPECT_EQ(save(editors.first(), QStringLiteral("A"), QStringLiteral("2")), u"FormatException: 같은 이름의 변수가 있어요.");
    EXPECT_EQ(disk(), "A=1\n");
    EXPECT_EQ(save(editors.first(), QStringLiteral("B"), QStringLiteral("2")), QString());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    runTask(model.editAction(QStringLiteral("A")));
    EXPECT_EQ(editors.last().value, u"1");
    // An empty optional as the value deletes the variable.
    EXPECT_EQ(save(editors.last(), QStringLiteral("A"), std::nullopt), QString());
    EXPECT_EQ(disk(), "B=\"2\"\n");
    EXPECT_EQ(names(), QStringList{QStringLiteral("B")});

    runTask(model.editAction(QStringLiteral("B")));
    // The request for B was made for the first folder. After the switch its save must fail, and
    // disk() still reads the first folder to show that nothing was written there.
    QTemporaryDir other;
    model.setFolder(other.path());
    ASSERT_TRUE(pumpUntil([this] { return !model.busy(); }));
    EXPECT_TRUE(save(editors.last(), QStringLiteral("B"), QStringLiteral("x")).contains(u"프로젝트가 바뀌었어요."));
    EXPECT_EQ(disk(), "B=\"2\"\n");
}

} // namespace
} // namespace varnel::projects_app
