#pragma once
// Files of the source tree the tests read (examples, fixtures, packaging, fuzz corpus). The paths
// come from one generated file, so that no compile command holds this checkout's folder.
#include <QString>

namespace qmtest {

// `relative` under the source tree, e.g. "resources/Examples".
QString sourcePath(const char* relative);
// `relative` under tests/fixtures, e.g. "projectfile/website.qmx".
QString fixturePath(const char* relative);

} // namespace qmtest
