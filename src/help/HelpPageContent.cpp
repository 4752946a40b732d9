// The help reference: one tall page drawn once into the help window's picture. Every text and
// picture stands at a fixed place of the page; texts carry their own line ends and are never
// wrapped.
#include "help/HelpWin.h"

#include "pictures/rules/Palette.h"
#include "pictures/rules/Pictures.h"

#include <QStringList>

namespace {

// One entry of a section: a picture, a text or both. A position with x < 0 is left out.
struct Entry {
    // Name of the picture to draw; null means the entry has no picture.
    const char* picture;
    // Top-left corner of the picture in page coordinates, which are absolute and not relative to
    // the section's heading.
    int px, py;
    // Position passed to drawLines for the first line of the text. Only entries with a text use
    // it; picture-only entries set tx to kNone and ty to 0, and nothing here reads them.
    int tx, ty;
    // Text with its own line ends; null means the entry has no text. Each entry is drawn picture
    // first and then text.
    const char* text;
};

// A heading drawn at x 15 and height y in 24-point text, followed by its entries in 12-point text.
struct Section {
    const char* heading;
    // Absolute page height of the heading; the entries carry their own coordinates and do not
    // depend on it.
    int y;
    std::initializer_list<Entry> entries;
};

// Marks the unused text position of a picture-only entry. Those entries also have a null text, and
// the drawing checks only that pointer.
constexpr int kNone = -1;

// Draws a text of several lines, each a line height below the one before; empty lines included.
void drawLines(kit::Graphics& g, const QString& text, int x, int y)
{
    // Measured once with the graphics' current text size, which Canvas1_Open sets to 12 before any
    // entry is drawn.
    const int lineHeight = g.TextHeight();
    // Split keeps empty pieces, so a blank line in the text still takes a line height. Example:
    // "a\n\nb" at y draws "a" at y and "b" at y + 2 * lineHeight.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Empty lines are skipped, but the index still counts them, so the lines after them keep
        // their places.
        if (!lines[i].isEmpty()) g.DrawString(lines[i], x, y + i * lineHeight);
    }
}

// Section heights rise from 600 to 7580 down the page. Adjacent string literals join into one
// text, so line ends come only from the \n marks. Entries of a section can overlap on purpose: in
// Properties, the text "Clicking on           will" at 310,2015 leaves spaces where the "cal"
// picture is drawn at 375,2000. That entry comes later, so it is drawn over the text.
const Section kSections[] = {
    { "File Tools", 600,
        {
            { "NewDoc", 15, 620, 60, 640,
                "Start a new project. Remember to save the project you are working on before you start a new "
                "one." },
            { "OpenDoc", 15, 680, 60, 695,
                "Open a saved project, import CSV project data or open a project file from the Internet "
                "(\"Open "
                "Remote\").\nSee \"Export/Import Project Data\" and \"Remote Project File\" below." },
            { "Disk", 15, 740, 60, 760,
                "Save your project. Five options: \"Save\", \"Save As\", \"Export\", \"Make Template\" and "
                "\"Save "
                "Remote\"." },
            { "Envelope", 15, 800, 60, 820,
                "E-mail the status report of the open project; you are asked for the address first." },
        } },
    { "Navigation Tools", 880,
        {
            { "Home", 15, 900, 60, 920, "Home. Go to project top level." },
            { "Down", 15, 960, 60, 980, "Go down into the subtasks for this task." },
            { "Up", 15, 1020, 60, 1040, "Go up, back one level to the parent task." },
        } },
    { "Edit Tools", 1100,
        {
            { "Plus", 15, 1120, 60, 1140,
                "Add a new task. You are asked for its name; then drag the task wherever you want it." },
            { "PlusDown", 15, 1180, 60, 1190,
                "Add a subtask level to the highlighted task and move down into it.\nTasks you add there "
                "with the "
                "add task button become subtasks of the task\none level up." },
            { "Del", 15, 1240, 60, 1260, "Delete the highlighted task from the project." },
            { "OK", 15, 1300, 60, 1320, "Checkmark the task as completed." },
            { "Edit", 15, 1360, 60, 1380,
                "Edit the properties of the highlighted task. A right click on the task does the same." },
            { "focusadd", 15, 1420, 60, 1427,
                "Add the task to the Fernlock Zone. Tag the tasks you are working on or that are due "
                "soon;\nthey "
                "stay in the project and also show in the zone. The Focus Button shows the\nFernlock Zone." },
            { "clone", 15, 1480, 60, 1495,
                "Clone the selected task: make a single copy (its dates are reset) or a series of\nrecurrent "
                "copies." },
            { "link", 15, 1540, 65, 1560,
                "Add a hyperlink to a web site, a file on your computer or an e-mail address." },
        } },
    { "Properties", 1650,
        {
            { "prop", 15, 1680, kNone, 0, nullptr },
            { nullptr, 0, 0, 310, 1755, "Enter (or change) the name for your task." },
            { nullptr, 0, 0, 310, 1785, "Due date: the date when the task should be completed." },
            { nullptr, 0, 0, 310, 1810,
                "Start date: when the task should start. Once the task has\nstarted it becomes the actual "
                "start date." },
            { nullptr, 0, 0, 310, 1867, "Finished on: the date the task was actually\nfinished." },
            { nullptr, 0, 0, 310, 1905,
                "Done: ticking this box sets the finished-on date to today;\nyou may change that date." },
            { nullptr, 0, 0, 310, 1945,
                "Add Notes: checkmark this box to open a Notes field for your task." },
            { nullptr, 0, 0, 310, 1970,
                "Percentage done: type it or move the slider, for tasks\nthat are partly done." },
            { nullptr, 0, 0, 310, 2015, "Clicking on           will  bring up a calendar window." },
            { "cal", 375, 2000, kNone, 0, nullptr },
            { nullptr, 0, 0, 15, 2060,
                "\"Clear All\" resets all the\ndates and the percentage\ndone; the name of the\ntask "
                "stays." },
            { nullptr, 0, 0, 240, 2060, "OK accepts the values and\nupdates the task." },
            { nullptr, 0, 0, 450, 2060,
                "Clicking on                               will dismiss the\ndialog and the properties will "
                "remain "
                "unchanged." },
            { "xbox", 527, 2040, kNone, 0, nullptr },
        } },
    { "Highlighting a Task", 2160,
        {
            { nullptr, 0, 0, 60, 2200,
                "Click on a task to highlight (select) it. A clear ring shows on the border of the "
                "highlighted task." },
            { "et1", 200, 2230, kNone, 0, nullptr },
            { "et2", 400, 2235, kNone, 0, nullptr },
            { nullptr, 0, 0, 215, 2370, "non-highlighted task" },
            { nullptr, 0, 0, 400, 2370, "highlighted (selected) task" },
        } },
    { "Tasks with SubTasks", 2440,
        {
            { nullptr, 0, 0, 60, 2470,
                "A task that has subtasks shows a blue ring.\nDouble click on it, or use the Go Down button "
                "of the "
                "navigation tools, to go down\ninto its subtask level." },
            { "greylk", 300, 2540, kNone, 0, nullptr },
        } },
    { "Status Monitor", 2700,
        {
            { "HappyFace", 15, 2720, 60, 2740, "Happy face: progress is OK, no task is overdue." },
            { "AngryFace", 15, 2770, 60, 2790, "Panic face: one or more tasks are overdue!" },
        } },
    { "Fernlock Zone", 2870,
        {
            { "focusp", 15, 2890, 60, 2905,
                "The Focus Button takes you into the Fernlock Zone.\nPress it again to go back to your "
                "project." },
            { nullptr, 0, 0, 60, 2960,
                "The Fernlock Zone is a special view for the items that need your most immediate\nattention: "
                "the "
                "tasks you are working on and the ones to be done next. Keep your\nmind on them." },
            { nullptr, 0, 0, 60, 3020,
                "Add tasks with the add to zone button of the edit tools. Keep the zone small:\na crowded "
                "zone "
                "loses its purpose." },
            { nullptr, 0, 0, 60, 3070, "In the Fernlock Zone the toolbar offers two more buttons:" },
            { "focusrem", 15, 3085, 60, 3100,
                "Remove the highlighted task from the Fernlock Zone.\nHighlight the task first." },
            { "recycle", 15, 3135, 60, 3150,
                "Empty the zone of several tasks at once: \"Remove Done\" takes the completed\ntasks, "
                "\"Remove "
                "All\" all of them." },
        } },
    { "Status Report", 3250,
        {
            { nullptr, 0, 0, 60, 3290,
                "Click on the status monitor (either face) to open the status report window." },
            { "sr2", 100, 3320, kNone, 0, nullptr },
            { "Disk", 15, 3740, 60, 3760,
                "Save Report: you can choose among HTML, Plain Text, CSV and XML format." },
            { "Printer", 15, 3800, 60, 3820, "Print Report." },
            { "html", 15, 3860, 65, 3880, "View HTML Report." },
            { "ftp", 15, 3920, 65, 3940, "Upload Report to a Website using FTP." },
            { "qmcal", 15, 3985, 65, 3995,
                "The calendar button shows today's date.\nIt opens the calendar view of the due, start or "
                "finish "
                "dates;\nin the calendar view it selects today.\nThe report (or chart) button takes you back "
                "to the report." },
            { "graph", 15, 4055, 60, 4075, "View Progress Chart" },
            { "chart2", 100, 4115, kNone, 0, nullptr },
            { "rep", 15, 4525, 60, 4545, "View Status Report" },
            { "focusp", 15, 4575, 60, 4585,
                "Report focus, with two options:\n\"Fernlock Zone\" reports only the tasks added to the "
                "zone;\n"
                "\"Current Map View\" reports the tasks shown in the main window." },
        } },
    { "Main Working Area", 4680,
        {
            { nullptr, 0, 0, 60, 4720,
                "Add tasks to the main working area and drag them about it to design your\n"
                "project.\n"
                "\n"
                "The dark blue circle in the centre is the project (at the top level) or the\n"
                "parent task (in a subtask level). Your tasks are arranged around it.\n"
                "\n"
                "Bring a task near the centre circle: a straight line links it, and the task now\n"
                "belongs to the project or the parent task.\n"
                "\n"
                "Connected tasks are numbered for your reference. You can still move them,\n"
                "swap them and disconnect them.\n"
                "\n"
                "The task with the last number is the fixed anchor of the chain.\n"
                "To replace it, bring another task close to it from its right side.\n"
                "The new task then becomes the anchor.\n"
                "Numbers follow the order of the chain.\n"
                "Every task keeps its place until you move it." },
        } },
    { "ClipBoard Area", 5020,
        {
            { nullptr, 0, 0, 60, 5060,
                "The clipboard area carries tasks from one level to another.\nDrag a task to the clipboard "
                "area,\n"
                "go to the other level,\nthen drag the task back into the main working area." },
        } },
    { "Task Color Code", 5160,
        {
            { nullptr, 0, 0, 60, 5200, "Different colors are used to help you identify task status:" },
            { "green", 15, 5220, 150, 5275, "Done: task has been completed!" },
            { "yellow", 15, 5370, 150, 5426,
                "Attention: task due today or running behind (less progress than expected)." },
            { "red", 15, 5520, 150, 5575, "Immediate attention: overdue task!" },
            { "blue", 15, 5670, 150, 5725, "OK: task in progress." },
            { "grey", 15, 5825, 150, 5880, "OK: future task (work hasn't started yet, not due)." },
            { nullptr, 0, 0, 60, 5995,
                "Tasks show their due date at the bottom and their start date at the top.\nA task in "
                "progress also "
                "shows its percentage done." },
            { "tdate", 300, 6050, kNone, 0, nullptr },
            { nullptr, 0, 0, 270, 6220, "Hyperlinks are represented by :" },
            { "extlink", 300, 6244, kNone, 0, nullptr },
        } },
    { "Export/Import Project Data", 6410,
        {
            { nullptr, 0, 0, 60, 6450,
                "Export your project data with the \"Export\" option of the save button; import project "
                "data\n"
                "with the \"Import\" option of the open button.\n"
                "\n"
                "The exchange file is a CSV file with 7 columns: level, task or goal name, due date,\n"
                "start date, status, finish date and notes.\n"
                "\n"
                "Level -1 is the project itself;\nthe levels below it count 0, 1, 2 and so on.\n"
                "\n"
                "The Status Report can be exported by clicking the Save button in the Status Report Window.\n"
                "The following file formats are available: CSV, XML, Text and HTML." },
        } },
    { "Remote Project File", 6660,
        {
            { nullptr, 0, 0, 60, 6700,
                "Keep your project files on an FTP server, where\nyou can reach them from anywhere.\n"
                "\n"
                "Use \"Open Remote\" under the open button and \"Save Remote\" under the save button.\n"
                "\n"
                "Both ask for the server address, your user name and password, the directory and the\n"
                "remote file name." },
        } },
    { "Extra Tools", 6850,
        {
            { "gmap", 15, 6880, 60, 6900, "Open the G-Map, a graphical overview of the project." },
            { "brainstorm", 15, 6940, 60, 6955,
                "Brainstorm Mode: type goal names one after another, each ended with the Enter key;\nevery "
                "one is "
                "linked to the central goal." },
            { "Sync", 15, 7000, 60, 7020,
                "Software Integration allows you to exchange information with Freemind." },
            { nullptr, 0, 0, 60, 7060,
                "Export to FreeMind writes a map file and opens it when FreeMind is installed.\nImport from "
                "FreeMind reads its maps\ninto a project." },
        } },
    { "View Modes", 7260,
        {
            { "map", 15, 7290, 60, 7305,
                "Map view: the default view, where you compose your project by dragging objects\nabout." },
            { "tree", 15, 7350, 60, 7360,
                "Tree view: an outline of the project for quick navigation and status updates.\nClick a row "
                "to "
                "select it;\nclick an entry again to edit it." },
            { "gttcb", 15, 7410, 60, 7420,
                "Gantt chart view: one bar per task, from its start date to its due date, in the colours\n"
                "of the map view. A bar fills with green by the percentage done; parent tasks are\n"
                "always dark blue.\n"
                "\n"
                "The chart shows one month at a time; the arrows at its top left and right change the\n"
                "month.\n"
                "Edit the dates in the rightmost column; its arrow switches between due date and start\n"
                "date." },
        } },
    { "Actions", 7580,
        {
            { "meg", 15, 7600, 60, 7615,
                "Actions on several goals at once:\n"
                "    Move all loose items to the clipboard area.\n"
                "    Clear the clipboard area.\n"
                "    Adjust the due and start dates of a selected goal\n"
                "       and of the subgoals attached to it, all in one\n"
                "       step." },
        } },
};

} // namespace

// Draws the whole page once into a new picture and hands it to Cpic. Canvas1_Paint then draws Cpic
// at the scroll offset ptop, so scrolling never redraws the page. The HelpWin constructor calls it
// after the controls are built.
void HelpWin::Canvas1_Open()
{
    // Width and height come from HelpWin's kPageWidth and kPageHeight; every coordinate in
    // kSections is a place on this picture.
    auto page = std::make_unique<kit::Picture>(kPageWidth, kPageHeight);
    // Without memory for the page there is nothing to draw on: the window stays blank.
    if (page->isNull()) {
        // The null page is still stored, and Canvas1_Paint then finds Cpic null as a picture and
        // only fills the canvas white.
        Cpic = std::move(page);
        return;
    }
    // The colour, font and size set on these graphics stay in force for every later draw, so the
    // black Arial below applies to the whole page.
    kit::Graphics& g = page->graphics();
    g.ForeColor = palette::kBlack;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 24;
    // Example: the title is drawn at y 36, y then moves to 60, and the logo is drawn at 60 - 17 =
    // 43, under the title.
    int y = 36;
    g.DrawString(QStringLiteral("Quillmere Fernlock Help"), 15, y);
    y += 24;
    g.DrawPicture(pictures::named(QStringLiteral("HelpFernlock")), 15, y - 17);
    for (const Section& section : kSections) {
        // The size is set back to 24 for each heading because the entries of the section before
        // left it at 12.
        g.TextSize = 24;
        g.DrawString(QString::fromUtf8(section.heading), 15, section.y);
        // Set before the entries, so drawLines measures its line height at 12 points for every
        // entry text.
        g.TextSize = 12;
        for (const Entry& e : section.entries) {
            // The picture goes first, so where an entry's text and picture overlap, the text is
            // drawn on top.
            if (e.picture) g.DrawPicture(pictures::named(QString::fromLatin1(e.picture)), e.px, e.py);
            // Texts are read as UTF-8 and picture names as Latin-1.
            if (e.text) drawLines(g, QString::fromUtf8(e.text), e.tx, e.ty);
        }
    }
    // From here on Canvas1_Paint draws this finished page; nothing else writes to it.
    Cpic = std::move(page);
}
