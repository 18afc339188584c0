/*
 * Holds the fixed table of sections, translates between their indexes and node ids, and rebuilds
 * the graph from them. A rebuild notes the current positions, replaces all nodes, finishes the
 * controller's reveal and only then puts positions back. Whether any were noted also decides which
 * animation the motion plays.
 */
#include "renewal_app/knowledge/map/knowledge_map_sections.h"

#include <QHash>

namespace varnel::renewal_app {

namespace {

constexpr double kGraphProjectRadius = 120;
constexpr double kGraphSectionRadius = 80;
constexpr int kGraphRevealSteps = 100;
constexpr double kGraphRevealHeat = 0.3;
const QString kGraphSectionPrefix = QStringLiteral("section-");

} // namespace

const QList<KnowledgeMapSection>& knowledgeMapSections()
{
    // Built once on first call, so the returned reference stays valid. The order matters: a
    // section's index here becomes part of its node id.
    static const QList<KnowledgeMapSection> sections{
        {QStringLiteral("01 제품 개요"), {100, 44}, {-260, -190}}, {QStringLiteral("02 정보구조"), {100, 44}, {0, -250}},
        {QStringLiteral("03 기능"), {74, 44}, {260, -190}},        {QStringLiteral("04 워크플로"), {98, 44}, {320, 40}},
        {QStringLiteral("05 데이터"), {86, 44}, {240, 230}},       {QStringLiteral("06 규칙"), {76, 44}, {0, 280}},
        {QStringLiteral("07 결정 기록"), {100, 44}, {-240, 230}},  {QStringLiteral("08 열린 질문"), {112, 44}, {-320, 30}},
    };
    return sections;
}

QString knowledgeMapSectionId(int index) { return kGraphSectionPrefix + QString::number(index); }

std::optional<int> knowledgeMapSectionOf(const QString& id)
{
    if (!id.startsWith(kGraphSectionPrefix))
        return std::nullopt;
    bool ok = false;
    const int index = id.sliced(kGraphSectionPrefix.size()).toInt(&ok);
    // With eight sections, "section-7" gives 7, while "section-8", "section--1" and "section-x"
    // give none, so callers may index the table with the result unchecked.
    if (!ok || index < 0 || index >= knowledgeMapSections().size())
        return std::nullopt;
    return index;
}

QSizeF knowledgeMapMinNodeSize(const QString& id)
{
    if (const std::optional<int> section = knowledgeMapSectionOf(id))
        return knowledgeMapSections()[*section].minimum;
    // Any id that names no section ends up here, not just the project's.
    return kKnowledgeMapProjectSize;
}

QString knowledgeProjectFolderName(const std::optional<QString>& directory)
{
    if (directory) {
        // Skipping empty parts makes "/work/demo/" give "demo", while "/" has no segments and
        // falls through to the default name.
        const QStringList segments = directory->split(u'/', Qt::SkipEmptyParts);
        if (!segments.isEmpty())
            return segments.last();
    }
    return QStringLiteral("프로젝트");
}

void buildKnowledgeMapGraph(graphview_plus::GraphController& controller, KnowledgeMapMotion& motion,
                            const std::optional<QString>& directory, bool mapVisible)
{
    // Has to be read before setGraph() swaps in the fresh nodes, which do not carry the old
    // positions.
    QHash<QString, QPointF> noted;
    for (const graphview_plus::GraphNodePtr& node : controller.nodesById())
        noted.insert(node->id, node->position);

    const QString& project = KnowledgeMapMotion::kRootId;
    const auto fresh = [](QString id, QString label, double radius) {
        auto node = std::make_shared<graphview_plus::GraphNode>(std::move(id), std::move(label), radius);
        node->reveal = 1;
        return node;
    };
    QList<graphview_plus::GraphNodePtr> nodes{fresh(project, knowledgeProjectFolderName(directory), kGraphProjectRadius)};
    QList<graphview_plus::GraphLink> links;
    for (int index = 0; index < knowledgeMapSections().size(); ++index) {
        nodes.append(fresh(knowledgeMapSectionId(index), knowledgeMapSections()[index].label, kGraphSectionRadius));
        links.append({project, knowledgeMapSectionId(index)});
    }
    controller.setGraph(links, nodes);
    // Physics is off, so the heat moves nothing; the steps only finish the controller's reveal.
    for (int step = 0; step < kGraphRevealSteps; ++step)
        if (controller.revealStep())
            controller.simulation().reheat(kGraphRevealHeat);

    for (const graphview_plus::GraphNodePtr& node : controller.nodesById()) {
        const std::optional<int> section = knowledgeMapSectionOf(node->id);
        // A noted position wins over the table's place. A node without either, the project on a
        // first build, goes to (0, 0).
        node->position = noted.value(node->id, section ? knowledgeMapSections()[*section].place : QPointF());
    }
    if (!mapVisible)
        return;
    // A first build while the map is hidden still places the nodes, so the next visible build
    // finds positions noted and pulses instead of swirling in.
    if (noted.isEmpty())
        motion.reveal();
    else
        motion.pulse();
}

} // namespace varnel::renewal_app
