#pragma once
// A project folder with knowledge, a page controller over it with hand-stepped frames and a fake
// clock, and an opener that holds each load until the test answers it, so a test can stop, move on
// or fail a load while it runs and report its progress.

#include "renewal_app/knowledge/page/knowledge_page_controller.h"

#include "base/completer.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::renewal_app::testing {

// A README with one section the retriever finds, and a features document with an open question.
inline void writeShopKnowledge(const varnel::testing::TempWorkspace& workspace, const QString& folder)
{
    workspace.write(folder + QStringLiteral("/README.md"),
                    "# shop\n\n가게 앱입니다.\n\n## 결제\n\n결제는 카드로 처리하고 실패하면 다시 시도합니다.\n");
    workspace.write(folder + QStringLiteral("/docs/03-features.md"),
                    "# 기능 목록\n\n장바구니와 주문.\n\n- [ ] 환불 기한은 며칠인가?\n");
}

// One load the page asked for, answered when the test says.
struct HeldOpen {
    QString directory;
    knowledge_graph::KnowledgeCorpusReader::CurrentTest isCurrent;
    knowledge_graph::KnowledgeCorpusReader::ProgressCallback onProgress;
    Completer<KnowledgeOpened> answer;
};

// Holds every load; `passThrough` lets loads read the folder for real instead.
class HeldOpener {
public:
    KnowledgePageEnvironment::Opener opener()
    {
        return [this](QString directory, knowledge_graph::KnowledgeCorpusReader::CurrentTest isCurrent,
                      knowledge_graph::KnowledgeCorpusReader::ProgressCallback onProgress) -> QCoro::Task<KnowledgeOpened> {
            ++calls;
            if (passThrough)
                co_return co_await KnowledgeRepository::open(std::move(directory), std::move(isCurrent), std::move(onProgress));
            auto held = std::make_shared<HeldOpen>();
            held->directory = std::move(directory);
            held->isCurrent = std::move(isCurrent);
            held->onProgress = std::move(onProgress);
            opens.append(held);
            co_return co_await held->answer.future();
        };
    }

    bool passThrough = false;
    int calls = 0;
    QList<std::shared_ptr<HeldOpen>> opens;
};

inline KnowledgeDocument shopDocument(const QString& path, const QString& title, const QString& text = QStringLiteral("본문"))
{
    return {path, title, text};
}

inline KnowledgeOpened openedWith(QList<KnowledgeDocument> documents)
{
    return {std::move(documents), std::make_shared<const knowledge_graph::KnowledgeGraph>()};
}

class KnowledgePageTest : public varnel::testing::WorkspaceTest {
protected:
    KnowledgePageEnvironment environment()
    {
        return {.scheduler = &scheduler,
                .clock = &time,
                .open = held.opener(),
                .watch = [this](const QString& root) { return std::make_unique<KnowledgeDocumentChanges>(root, time, time); }};
    }

    std::unique_ptr<KnowledgePageController> make(KnowledgePageInputs inputs)
    {
        auto page = std::make_unique<KnowledgePageController>(std::move(inputs), environment());
        QObject::connect(page.get(), &KnowledgePageController::changed, [this] { ++changes; });
        return page;
    }

    // A page over the shop folder, shown, with its first load done.
    std::unique_ptr<KnowledgePageController> loadedShop(KnowledgePageInputs inputs = {})
    {
        writeShopKnowledge(workspace, QStringLiteral("shop"));
        if (!inputs.root)
            inputs.root = workspace.path(QStringLiteral("shop"));
        held.passThrough = true;
        auto page = make(std::move(inputs));
        page->setVisible(true);
        page->start();
        EXPECT_TRUE(settled(*page));
        return page;
    }

    bool settled(const KnowledgePageController& page)
    {
        return varnel::testing::pumpUntil([&] { return !page.loading(); });
    }

    // The page's loads wait for the watcher's scan before they ask the opener.
    bool heldLoads(qsizetype count)
    {
        return varnel::testing::pumpUntil([&] { return held.opens.size() >= count; });
    }

    // One frame, and the work that waited for it.
    void frame()
    {
        time.advance(std::chrono::milliseconds(16));
        frames.tick();
        QCoreApplication::processEvents();
    }

    varnel::testing::FakeTime time;
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler{&frames};
    HeldOpener held;
    int changes = 0;
};

} // namespace varnel::renewal_app::testing
