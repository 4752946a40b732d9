#pragma once
// How the rest of the program drives the two tutorials: the openers and paging of the guided
// tutorial that the main window's commands call, the report window's hand-over on its first
// activation, and the paging keys of the report window.
namespace tutorial {

// The guided tutorial shown: the open one brought forward, or a new one on its first page.
void show();
// Its Next button pushed; its Back button pushed when past the first page; its window closed.
// Each does nothing while no tutorial is open.
void next();
void back();
void close();

// The status report window was activated for the first time while the tutorial runs: its own
// tutorial shows and the guided tutorial steps aside.
void handOverToReport();

// A key typed in the status report window (a Qt key code). While the guided tutorial runs, the
// right arrow and Page Down push the report tutorial's Next, the left arrow and Page Up its Back
// (only when the guided tutorial is past its first page). True when the key paged the report
// tutorial; the report window may then be closed.
bool reportKey(int key);

} // namespace tutorial
