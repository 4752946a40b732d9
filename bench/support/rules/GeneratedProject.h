#pragma once
// Generated projects for the benchmarks: balanced trees of fan-out 10 that look like a real plan
// (captions of a few words, dates on 85 % of the nodes, notes on one in six), the same on every run.
#include "model/rules/DragPic.h"

#include <QByteArray>
#include <QString>

namespace benchsupport {

// The top level of a project of `nodes` records (level centres counted): the project node and its
// ten goals, each goal with a sub-level of its centre and ten tasks, and so on breadth first until
// the next sub-level would not fit.
LevelPtr generateProject(long nodes);

// A project file of generateProject(nodes), written by the program's own writer into a temporary
// folder that lasts as long as the process; made once per size.
QString generatedProjectFile(long nodes);

// The records of a tree (every node of every level).
long countNodes(const CanvasLevel& top);

// A mind map of `nodes` nodes as mind-map programs save them: a balanced tree of fan-out 10 in
// nested elements, a note or an attribute on every third node.
QByteArray generatedMap(long nodes);

} // namespace benchsupport
