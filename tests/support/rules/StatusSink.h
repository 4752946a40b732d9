#pragma once
// The status engine's tests on the model alone: the tree fixture (support/rules/ModelTree.h) and a
// sink that keeps what the engine reported.
#include "status/rules/StatusEngine.h"
#include "support/rules/ModelTree.h"

#include <QStringList>
#include <vector>

namespace statustest {

// Keeps every report, in order.
class RecordingSink final : public status::ChangeSink {
public:
    struct Node {
        DragPicPtr node;
        Why why;
    };
    std::vector<Node> nodes;
    std::vector<DragPicPtr> centres;
    std::vector<bool> warnings;

    void nodeChanged(const DragPicPtr& node, Why why) override { nodes.push_back({ node, why }); }
    void centreChanged(const DragPicPtr& centre) override { centres.push_back(centre); }
    void warningChanged(bool warning) override { warnings.push_back(warning); }

    // The captions of the nodes reported changed for the reason, in order.
    QStringList changed(Why why) const
    {
        QStringList out;
        for (const Node& n : nodes) {
            if (n.why == why) out << n.node->Text;
        }
        return out;
    }
    void clear()
    {
        nodes.clear();
        centres.clear();
        warnings.clear();
    }
};

class EngineTest : public ModelTest {
protected:
    RecordingSink sink;

    static double now() { return kit::Date().TotalSeconds(); }
};

} // namespace statustest
