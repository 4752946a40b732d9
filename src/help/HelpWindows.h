#pragma once
// Openers of the help windows that other windows of the help group reach.

// The keyboard shortcut list.
void showHotKeyHelp();
