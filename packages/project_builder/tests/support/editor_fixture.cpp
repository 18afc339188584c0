#include "project_builder/tests/support/editor_fixture.h"

#include "base/failures.h"
#include "core/contract/process_start_error.h"

#include <QCoroProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace varnel::project_builder::testing {

QCoro::Task<core::RawProcessRunResult> ChildLauncher::runRaw(core::ProcessLaunchRequest request)
{
    requests.append(request);
    QProcess process;
    process.setProgram(request.executable);
    process.setArguments(request.arguments);
    if (request.workingDirectory)
        process.setWorkingDirectory(*request.workingDirectory);
    process.start();
    // Blocking is harmless here; the awaitable form never resumes for a program that is not found.
    if (!process.waitForStarted())
        throw core::ProcessStartError(request.executable, request.arguments, process.errorString());
    process.closeWriteChannel();
    co_await qCoro(process).waitForFinished(-1);
    co_return core::RawProcessRunResult{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> ChildLauncher::start(core::ProcessLaunchRequest)
{
    throw StateError(QStringLiteral("only runs to completion"));
    co_return {};
}

QCoro::Task<std::shared_ptr<core::PtyHandle>> ChildLauncher::startPty(core::PtyLaunchRequest)
{
    throw StateError(QStringLiteral("only runs to completion"));
    co_return {};
}

QByteArray git(const QString& directory, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral("git"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error(("git " + arguments.join(u' ') + QStringLiteral(" failed (%1, %2): ").arg(process.exitCode()).arg(process.errorString())
                                  + QString::fromUtf8(process.readAllStandardError())).toStdString());
    return process.readAllStandardOutput();
}

void initRepository(const QString& directory)
{
    git(directory, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
    git(directory, {QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("t@example.test")});
    git(directory, {QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("T")});
}

EditorTest::EditorTest() = default;

void EditorTest::put(const QString& relative, const QString& text) const
{
    workspace.write(relative, text.toUtf8());
}

QString EditorTest::read(const QString& relative) const
{
    return QString::fromUtf8(workspace.read(relative));
}

QString EditorTest::root() const
{
    return QFileInfo(workspace.root()).canonicalFilePath();
}

void EditorTest::answer(const QString& text, const char* stopReason)
{
    transport.answer(Json{{"text", toStd(text)}, {"toolCalls", Json::array()}, {"stopReason", stopReason}});
}

QString EditorTest::sentText(int index) const
{
    return fromStd(transport.calls().at(index).turnJson["messages"][0]["parts"][0]["text"].get<std::string>());
}

QString EditorTest::sentSystem(int index) const
{
    return fromStd(transport.calls().at(index).turnJson["system"].get<std::string>());
}

QStringList EditorTest::sentSources(int index) const
{
    QStringList keys;
    const Json payload = sentPayload(index);
    for (const auto& item : payload["sources"].items())
        keys.append(fromStd(item.key()));
    return keys;
}

QCoro::Task<WorkspaceEdit> EditorTest::propose(const QString& request, QList<BuilderSelection> selections)
{
    BuilderRequest built{request, workspace.root(), std::move(selections), std::nullopt, false};
    return editor.propose(std::move(built), {}, [this] { ++plannings; });
}

QString EditorTest::refusalOf(const QString& request, QList<BuilderSelection> selections)
{
    try {
        varnel::testing::runTask(propose(request, std::move(selections)));
    } catch (const WorkspaceEditFailure& failure) {
        return failure.message();
    } catch (const VarnelError& error) {
        ADD_FAILURE() << "another failure: " << error.text().toStdString();
        return {};
    }
    ADD_FAILURE() << "the proposal was not refused";
    return {};
}

BuilderSelection pickAt(const QString& path, int line, BuilderSelectionIntent intent)
{
    BuilderSelection selection;
    selection.intent = intent;
    selection.request = QStringLiteral("바꿔 줘");
    selection.widgetType = QStringLiteral("Text");
    selection.sourcePath = path;
    selection.line = line;
    return selection;
}

} // namespace varnel::project_builder::testing
