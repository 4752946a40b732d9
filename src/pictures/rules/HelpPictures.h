#pragma once
// The pictures the help page alone shows: its overview of the main window ("HelpFernlock"), views
// of the properties dialog ("prop"), the status report ("sr2") and its chart ("chart2"), tasks
// plain, highlighted and with dates ("et1", "et2", "tdate"), the properties dialog's calendar and
// cancel buttons ("cal", "xbox"), the status report's buttons ("html", "ftp", "qmcal", "graph",
// "rep") and the three view modes ("map", "tree", "gttcb").
namespace pictures {

void registerHelpPictures();

} // namespace pictures
