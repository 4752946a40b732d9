#pragma once
// The tasks exchanged with the task store: the rows sent (the project, then every task without
// tasks below it), the tasks an item taken back may update, and the roll-up of the whole tree
// after an import.
#include "model/rules/DragPic.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace exchange {

// One row sent to the store. Row 0 is the project (its caption names the folder), then every
// task without a sub-level, link nodes left out, in outline order. A tab in a caption or note
// becomes a blank, as the rows are tab-separated wherever they travel as text.
struct OutlookTaskLine {
    QString subject;
    std::optional<QDate> due;
    std::optional<QDate> start;
    int percent = 0;
    std::optional<QDate> finish;
    QString body;
};

std::vector<OutlookTaskLine> OutlookTaskRows(const LevelPtr& top);

// The tasks an item of the store may update: every node without a sub-level that is not a link
// node and not the first element (the centre) of its level, in outline order.
std::vector<DragPicPtr> TaskMatrix(const LevelPtr& top);

// The date value from which the store's dates count as none (4501-01-01 00:00:01).
constexpr double kStoreNoDate = 81953510401.0;

// Every level centre of the tree summarises its counted children (ring nodes after the centre that
// are not links), the deepest levels first, and passes its values to the node that owns its level;
// its card (centreCard) goes by the percent summed. `levelDone` hears of each centre once its
// values are set (the project node's level last), with the node that owns the level (null for the
// top level). A counted child without a status of its own (code 0) counts as grey. Returns whether
// a counted node anywhere is overdue.
bool UpdateTreeOutlook(const LevelPtr& top,
    const std::function<void(const DragPicPtr& centre, const DragPicPtr& owner)>& levelDone = {});

} // namespace exchange
