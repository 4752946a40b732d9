/*
 * Holds the guided tutorial's page table and turns a page number into the look of the tutorial
 * window. build fills the table once, each page naming only the settings it changes and leaving
 * the rest as empty optionals or empty strings; pages() keeps that table for the program's life.
 * showPage lays one page over a TutorialLook, so the look a page gives depends on the pages
 * applied before it, starting from TutorialLook::opened. barValue and reportPageText give the
 * progress bar value and the report window's text.
 */
#include "help/rules/TutorialPages.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace tutorial {

const QString kHintBefore = QStringLiteral("   Click ");
const QString kHintAfter = QStringLiteral("on the toolbar above.");
const QString kReportHintBefore = QStringLiteral("Click ");
const QString kReportHintAfter = QStringLiteral("on the toolbar above to see the \"\"Milestone Progress Chart\"\".");

// A page names only what it sets: the members a row leaves out stay unset on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// A body text: its lines joined by line ends; an empty string is an empty line.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList out;
    // Each part is read as UTF-8.
    for (const char* part : parts) out << QString::fromUtf8(part);
    return out.join(QLatin1Char('\n'));
}

// Sets only shown, so apply hides the canvas but keeps its picture and geometry for a later page
// that shows it again.
const PictureSetting kHide { .shown = false };

// The instruction that opens each page of the goal dates chapter.
const char* const kRightClick
    = "Click again on \"Wash my Car\" with the right mouse button to open the Properties Window.";

// The line of the conclusion with room for the help button's picture.
const char* const kQuestionMark = "question mark            on the toolbar";
// The large-font variant, two spaces wider than kQuestionMark, for the gap the help picture of
// page 48 is placed over.
const char* const kQuestionMarkWide = "question mark              on the toolbar";

// The gap line is the tenth line, set between two empty lines; page 48 passes the normal form for
// its text and the wide form for its large-font text.
QString conclusion(const char* gapLine)
{
    return lines({ "We've finished the", "Quillmere Tutorial!", "", "You can now start ", "planning and",
        "accomplishing.", "If you need further", "help, just click on the", "", gapLine, "",
        "above, or type the \"F1\" key." });
}

// A toolbar step that types a caption on the new balloon.
TutorialPage typeCaption(const char* caption)
{
    // Shows the hint text with the "Plus" picture; the title stays shown or hidden as the page
    // before left it.
    return TutorialPage { .text = QStringLiteral("Type \"%1\" on the silver balloon and press \"ENTER\" when done.")
                                      .arg(QString::fromUtf8(caption)),
        .hint = Hint::Shown,
        .hintPicture = QStringLiteral("Plus") };
}

// A mouse step that docks a sub-goal on the garage's ring.
TutorialPage dragCloser(const QString& text)
{
    // Hides the title and shows only the mouse picture, without hint text.
    return TutorialPage {
        .titleShown = false, .text = text, .hint = Hint::PictureOnly, .hintPicture = QStringLiteral("mouse3")
    };
}

TutorialPage dragCloser(const char* caption)
{
    // The two leading line ends push the instruction two lines down the body.
    return dragCloser(
        QStringLiteral("\n\nDrag \"%1\" closer to \"Clean the Garage\" until they are connected (same as before).")
            .arg(QString::fromUtf8(caption)));
}

// One of the four "Solutions" pages.
TutorialPage solution(const char* point)
{
    // Sets the body to top 56 and base height 180, which showPage scales to 252 for the large
    // font. The title's visibility carries over, so it stays shown from page 0.
    return TutorialPage { .title = QStringLiteral("Solutions"),
        .titleSize = 26,
        .titleLeft = 45,
        .text = lines({ "How can Quillmere help?", "", point }),
        .bodyTop = 56,
        .bodyBaseHeight = 180 };
}

// A page that asks for a click on a goal, or a toolbar step that hides the title.
TutorialPage mouseStep(const QString& text, std::optional<bool> titleShown = false)
{
    // The default false hides the title; std::nullopt leaves it as the previous page had it.
    return TutorialPage { .titleShown = titleShown,
        .text = text,
        .hint = Hint::PictureOnly,
        .hintPicture = QStringLiteral("mouse3") };
}

TutorialPage toolbarStep(const QString& text, const char* picture, std::optional<bool> titleShown = false)
{
    return TutorialPage {
        .titleShown = titleShown, .text = text, .hint = Hint::Shown, .hintPicture = QString::fromUtf8(picture)
    };
}

// A chapter's opening page: its title shown, the body starting two lines down.
TutorialPage chapter(const char* title, int size, const char* line)
{
    // titleLeft, the body geometry, the hint and the canvases are left unset, so they carry over
    // from the page before.
    return TutorialPage { .title = QString::fromUtf8(title),
        .titleSize = size,
        .titleShown = true,
        .text = QStringLiteral("\n\n") + QString::fromUtf8(line) };
}

// Pages are filled by index from 0 to 52; the helpers set the common fields, and lines after a
// page's assignment override single fields of it.
std::array<TutorialPage, kPageCount> build()
{
    std::array<TutorialPage, kPageCount> p;

    // Introduction.
    p[0] = TutorialPage { .title = QStringLiteral("Easy Start"),
        .titleSize = 40,
        .titleLeft = 45,
        .titleShown = true,
        .bold = true,
        .text = lines({ "Quillmere Tutorial:", "",
            "The following tutorial will help you get started with Quillmere. Click \"Next\" to proceed." }),
        .canvas1 = { .shown = true, .picture = QStringLiteral("mhappy"), .left = 160, .top = 127 },
        .back = QStringLiteral("Close") };
    // From this page on every page keeps "<< Back", since no later page sets back.
    p[1] = TutorialPage { .title = QStringLiteral("Overview"),
        .titleSize = 26,
        .titleLeft = 45,
        .text = lines({ "Quillmere helps you set your goals.", "", "It helps you organise your actions (tasks).",
            "", "Better still, it lets you do both at once." }),
        .canvas1 = kHide,
        .back = QStringLiteral("<< Back") };
    p[2] = TutorialPage { .title = QStringLiteral("How do I start?"),
        .titleSize = 24,
        .titleLeft = 45,
        .text = lines({ "By relaxing and thinking!", "", "Think of the ideas and things on your mind.", "",
            "Each can become a \"silver balloon\" with the thought in its centre.", "",
            "A \"thought bubble\" stands for a \"Goal\" or for an \"Action\" towards one, as you choose." }),
        .bodyTop = 68,
        .bodyBaseHeight = 163,
        .canvas1 = kHide };
    p[3] = TutorialPage { .title = QStringLiteral("Problems"),
        .titleSize = 26,
        .titleLeft = 45,
        .text = lines({ "Why do most people give up their goal plans?", "",
            "1. Results take too long, and waiting is boring.", "", "2. The plans cannot adapt to change.",
            "", "3. The plan is poorly organised.", "", "4. The plan lacks the creativity to get past obstacles." }),
        .bodyTop = 56,
        .bodyBaseHeight = 180,
        .canvas1 = kHide };
    p[4] = solution("1. It breaks big goals that would take too long into smaller ones you can reach quickly. "
                    "Each one reached brings excitement.");
    p[5] = solution("2. You can change your plans at any time without trouble. A plan pencilled in a notebook "
                    "must be erased, scratched out or started again; here you just drag and drop.");
    p[6] = solution("3. It keeps you organised from the start: your ideas fall into order with almost no effort, "
                    "collected into radial graphs that show only what you need.");
    p[7] = solution("4. Every idea can become a thought bubble. More ideas mean more ways past hard obstacles, "
                    "and Quillmere keeps track of them as fast as you think.");
    // Each of these pages hides canvas1 itself, so it stays hidden whichever page came before.
    for (int page : { 4, 5, 6, 7 }) p[page].canvas1 = kHide;

    // Hands on: a first plan.
    p[8] = chapter("Hands On!", 26, "Now let's build a small, simple goal plan to get to know Quillmere.");
    p[8].canvas1 = kHide;
    p[9] = toolbarStep(lines({ "This is the \"New Project\" button.",
                           "Click it to start any new project, a goal plan or a simple to-do list.", "",
                           "Type \"My Weekend Plan\" on the central blue balloon and press \"ENTER\" when done." }),
        "NewDoc");
    p[9].canvas1 = kHide;
    p[10] = toolbarStep(lines({ "This is the \"Add Goal/Add Task\" button.", "Click it to add goals or tasks.",
                            "You should now see a silver balloon on the top of the Window. Just type \"Wash my "
                            "Car\" and press \"ENTER\" when done." }),
        "Plus", std::nullopt);
    // std::nullopt keeps the title hidden as page 9's toolbar step left it, through page 10 as
    // well.
    p[11] = mouseStep(QStringLiteral("Press the left mouse button on \"Wash my Car\" and drag it towards the central "
                                     "blue balloon until a line joins them. Let go: it takes the next free place "
                                     "around the centre."),
        std::nullopt);
    // Like every typeCaption page, it leaves the title as the mouse step before left it.
    p[12] = typeCaption("Clean the Garage");
    p[13] = mouseStep(QStringLiteral("Now drag \"Clean the Garage\" to the central blue balloon as before, and let "
                                     "go when a line joins them."),
        std::nullopt);
    p[14] = typeCaption("Read a Book");
    p[15] = mouseStep(QStringLiteral("Drag \"Read a Book\" to the centre the same way. The map is rearranged, and "
                                     "the links are numbered automatically, like the hours of a clock."));

    // Splitting.
    p[16] = chapter("Splitting and making it easier", 16,
        "The goal \"Clean the Garage\" seems boring and overwhelming. Let's split it to make it easier.");
    // Hides the title that the chapter page 16 showed.
    p[17] = mouseStep(lines(
        { "Click on \"Clean the Garage\" with the left mouse button.", "This will select \"Clean the Garage\"." }));
    p[18] = toolbarStep(lines({ "This is the \"Add Subgoal/Subtask Level\" button.",
                            "It makes a subgoal/subtask level and moves down into it.",
                            "\"Clean the Garage\" is now the central goal.",
                            "The level indicator at the top left shows you moved one level down.",
                            "Now enter its subgoals/subtasks." }),
        "PlusDown");
    p[19] = typeCaption("Move Everything Out");
    p[20] = dragCloser("Move Everything Out");
    p[21] = typeCaption("Sweep the Floor");
    p[22] = dragCloser("Sweep the Floor");
    p[23] = typeCaption("Throw away things you don't need");
    p[24] = dragCloser("Throw away things you don't need");
    p[25] = typeCaption("Move Everything Back In");
    // The last drag has its own wording, approaching from the right, so the full text is passed
    // with its two leading line ends.
    p[26] = dragCloser(QStringLiteral("\n\nDrag \"Move Everything Back In\" closer to \"Throw away things you don't "
                                      "need\" (approaching from the right) until it is connected to \"Clean the "
                                      "Garage\". Release the mouse button."));
    // Only the title and the text are set; apart from bold and the hint flags, which showPage
    // rewrites on every page, the body, hint picture and canvases stay as page 26 left them.
    p[27] = TutorialPage { .titleShown = false,
        .text = lines({ "\"Clean the Garage\" is now split", "into 4 smaller goals/tasks:", "",
            "1) \"Move Everything Out\" ", "2) \"Sweep the Floor\" ", "3) \"Throw away things you don't need\" ",
            "4) \"Move Everything Back In\" ", "", "You could split them further, but this is enough for now." }) };

    // Navigation.
    p[28] = chapter("Navigation", 16,
        "Now use the navigation tools to move between the main level and the subgoal/subtask level.");
    p[29] = toolbarStep(lines({ "You've just moved back to the top level!", "",
                            "You should see \"My Weekend Plan\" as the central goal." }),
        "Up");
    p[30] = toolbarStep(lines({ "You've just moved back into the details of \"Clean the Garage\" !",
                            "It's pretty much like following a link on the Internet!" }),
        "Down");
    p[31] = toolbarStep(lines({ "This is another interesting navigation tool.",
                            "No matter where you are, you can always click \"Home\" to go back to your topmost "
                            "level." }),
        "Home");
    p[32] = mouseStep(lines({ "", "", "Now double-click on \"Clean the Garage\"", "",
        "Its details show: as on the Internet, a double-click follows a link." }));
    p[33] = toolbarStep(lines({ "This will bring you back to the top level.", "",
                            "You should again see \"My Weekend Plan\" as the central goal." }),
        "Up");

    // Dates, progress, done and delete.
    p[34] = TutorialPage { .title = QStringLiteral("Setting Dates and Progress"),
        .titleSize = 16,
        .titleShown = true,
        .text = lines({ "", "", "Click on  \"Wash my Car\" with the left mouse button to select this goal." }) };
    p[35] = toolbarStep(lines({ "This is \"Edit Goal/Task Properties\" button.",
                            "It opens the properties of the selected goal.",
                            "Have a look, then close the window with \"OK\"." }),
        "Edit");
    p[36] = mouseStep(lines({ "Click again on \"Wash my Car\", but this time use the right mouse button.",
        "The Properties Window opens again.", "", "Click the \"Cal\" button by the \"Due Date\" field.",
        "Pick a date about a week ahead.", "\"OK\" puts it in \"Due Date\".", "\"OK\" saves and closes.",
        "\"Wash my Car\" shows the date." }));
    p[37] = mouseStep(lines({ kRightClick, "", "Enter today's date as due date and click \"OK\".",
        "\"Wash my Car\" is now yellow:", "a reminder that it is due today." }));
    p[38] = mouseStep(lines({ kRightClick, "", "", "Enter yesterday's date as due date and click \"OK\".",
        "\"Wash my Car\" is now red:", "a warning that it is overdue.", "",
        "The Status button turned from the \"Smiley Face\" into the \"Anxious Face\"." }));
    // The large-font text drops one of the two empty lines after the instruction, keeping the same
    // words in one line less.
    p[38].largeFontText = lines({ kRightClick, "", "Enter yesterday's date as due date and click \"OK\".",
        "\"Wash my Car\" is now red:", "a warning that it is overdue.", "",
        "The Status button turned from the \"Smiley Face\" into the \"Anxious Face\"." });
    p[39] = mouseStep(lines({ kRightClick, "", "Enter a date a month from now and click \"OK\".",
        "\"Wash my Car\" is silver again, and the Status button shows the \"Smiley Face\"." }));
    p[40] = mouseStep(lines({ kRightClick, "", "", "Type \"20\" in the \"Percentage Done\" field.",
        "\"OK\" accepts it.", "\"Wash my Car\" is blue: work started.",
        "A goal running behind (due in 2 days, 10% done) is yellow, as in the \"Due Today\" case." }));
    p[41] = mouseStep(QStringLiteral("Click on \"Read a Book\" with the left mouse button to select this goal."));
    p[42] = toolbarStep(
        lines({ "This is the \"DONE\" button.", "\"Read a Book\" has just been marked as completed." }), "OK");
    p[43] = toolbarStep(
        QStringLiteral("Type \"Goal X\" on the silver balloon and press \"ENTER\" when done."), "Plus", std::nullopt);
    p[44] = mouseStep(QStringLiteral("Click on \"Goal X\"  with the left mouse button to select this goal."));
    p[45] = toolbarStep(lines({ "This is the \"Delete\" button.", "\"Goal X\" has just been deleted.",
                            "Once a goal is selected, the \"Delete\" key does the same." }),
        "Del");

    // The report, e-mail and the conclusion.
    p[46] = toolbarStep(QStringLiteral("This button should open the \"Status Report Window\" ."), "HappyFace");
    p[47] = toolbarStep(lines({ "This is the \"Email Button\".", "You should see the Email Configuration Window.",
                            "If you know your e-mail server's settings, enter them there to send e-mails "
                            "straight from Quillmere; if not, close it with \"Cancel\"." }),
        "Envelope");
    p[47].canvas1 = kHide;
    p[47].canvas2 = kHide;
    p[47].next = QStringLiteral("Next >>");
    // Both canvases are shown here. canvas1's left is unset, so the picture keeps the left it last
    // had; canvas2's top is 170, or 180 with the large font. The next button reads "More" until
    // page 49 changes it.
    p[48] = TutorialPage { .title = QStringLiteral("Congratulations!"),
        .titleSize = 28,
        .titleLeft = 40,
        .titleShown = true,
        .bold = true,
        .text = conclusion(kQuestionMark),
        .largeFontText = conclusion(kQuestionMarkWide),
        .canvas1 = { .shown = true, .picture = QStringLiteral("grad"), .top = 64 },
        .canvas2 = { .shown = true,
            .picture = QStringLiteral("Help"),
            .left = 120,
            .top = 170,
            .width = 36,
            .height = 36,
            .largeFontTop = 180 },
        .next = QStringLiteral("More") };

    // The experiment and the new features.
    const auto closing = [](const char* title, QString text) {
        // Every closing page hides both canvases and captions the next button "Continue"; page 52
        // renames it "Close" afterwards.
        return TutorialPage { .title = QString::fromUtf8(title),
            .titleSize = 14,
            .titleLeft = 40,
            .titleShown = true,
            .text = std::move(text),
            .canvas1 = kHide,
            .canvas2 = kHide,
            .next = QStringLiteral("Continue") };
    };
    p[49] = closing("The Quillmere Advantage",
        lines({ "Now try out the power of Quillmere in a simple experiment.", "", "Verify it for yourself!" }));
    p[50] = closing("The Experiment Part I",
        lines({ "Pick a goal that can be split into a set of tasks.", "",
            "Choose one that takes two hours or more, like cleaning the house or writing a ten-page "
            "composition.",
            "", "Do it the usual way, and time it with a watch." }));
    // Replaces the canvas2 that closing hid with the clock picture, at top 175, or 225 with the
    // large font.
    p[50].canvas2 = { .shown = true,
        .picture = QStringLiteral("tclock"),
        .left = 212,
        .top = 175,
        .width = 56,
        .height = 56,
        .largeFontTop = 225 };
    p[51] = closing("The Experiment Part II",
        lines({ "Now do the same or a similar activity again, planning every step with Quillmere, and time it "
                "again.",
            "", "The result will amaze you: possibly two to three times faster.", "",
            "The gain is larger still when the activity is boring or hard to start.", "", "What is the magic?" }));
    // These override the body left by earlier pages: top 56, width 232 and base height 180, which
    // is 252 with the large font.
    p[51].titleTop = 7;
    p[51].bodyTop = 56;
    p[51].bodyWidth = 232;
    p[51].bodyBaseHeight = 180;
    p[52] = closing("New Fernlock Features",
        lines({ "Once at ease with the standard features, try the new Quillmere Fernlock features:", "",
            "- Fernlock Zone", "- Focused Report", "- Calendar View", "- Project Data Export/Import", "- G-map",
            "- Brainstorm Mode", "",
            "More on these is in the Help reference: click the \"Help\" button (the question mark), then the "
            "\"HELP\" link." }));
    // Moves the title to the very top and makes the body wider and taller: a base height of 200
    // gives 280 with the large font.
    p[52].titleTop = 0;
    p[52].bodyTop = 45;
    p[52].bodyWidth = 252;
    p[52].bodyBaseHeight = 200;
    p[52].next = QStringLiteral("Close");
    return p;
}

#pragma GCC diagnostic pop

// An empty optional leaves the target as it was, which is how a page inherits the settings of
// earlier ones.
template <class T> void setIf(T& target, const std::optional<T>& value)
{
    if (value) target = *value;
}

// Each field is set only when given, and an empty picture name keeps the current picture. With the
// large font a given largeFontTop replaces top, so page 48's canvas2 goes to 180 instead of 170;
// without a top, largeFontTop alone does nothing.
void apply(PictureLook& look, const PictureSetting& set, bool largeFont)
{
    setIf(look.shown, set.shown);
    if (!set.picture.isEmpty()) look.picture = set.picture;
    if (set.left) look.geometry.moveLeft(*set.left);
    if (set.top) look.geometry.moveTop(largeFont && set.largeFontTop ? *set.largeFontTop : *set.top);
    if (set.width) look.geometry.setWidth(*set.width);
    if (set.height) look.geometry.setHeight(*set.height);
}

} // namespace

const std::array<TutorialPage, kPageCount>& pages()
{
    // Built on the first call only; C++ runs the initialisation of this local once, even with
    // concurrent callers.
    static const std::array<TutorialPage, kPageCount> table = build();
    return table;
}

float heightFactor(bool largeFont)
{
    return largeFont ? 1.4f : 1.0f;
}

int scaled(int base, float factor)
{
    // Rounds to the nearest whole pixel, halves away from zero: 163 at 1.4 gives 228.2, so 228.
    return static_cast<int>(std::lround(static_cast<double>(base) * static_cast<double>(factor)));
}

int barValue(int page)
{
    // Page 49 reaches 100, and every later page stays at 100; page 24 gives 48.98, rounded to 49.
    // A negative page would give a negative value, which showPage avoids by clamping first.
    return std::min(100, static_cast<int>(std::lround(page * 100.0 / 49.0)));
}

// The window's starting look, which page 0 is applied over: canvas2 starts hidden with the help
// picture at 120, 175, 36 by 36, and the body is 163 high, or 228 with the large font.
TutorialLook TutorialLook::opened(bool largeFont)
{
    TutorialLook look;
    look.title = QStringLiteral("Easy Start");
    look.body = QRect(34, 68, 232, scaled(163, heightFactor(largeFont)));
    look.text = pages()[0].text;
    look.canvas1 = { true, QStringLiteral("mhappy"), QRect(160, 127, 100, 100) };
    look.canvas2 = { false, QStringLiteral("Help"), QRect(120, 175, 36, 36) };
    look.back = QStringLiteral("Close");
    look.next = QStringLiteral("Next >>");
    return look;
}

void showPage(TutorialLook& look, int page, bool largeFont)
{
    // Negative pages count as page 0. The bar is set before the range check, so a page past
    // kLastPage changes only the bar.
    page = std::max(page, 0);
    look.bar = barValue(page);
    if (page > kLastPage) return;
    const TutorialPage& p = pages()[static_cast<size_t>(page)];

    // An empty title keeps the previous one, so pages that only hide or keep the title name none.
    if (!p.title.isEmpty()) look.title = p.title;
    setIf(look.titleSize, p.titleSize);
    setIf(look.titleLeft, p.titleLeft);
    setIf(look.titleTop, p.titleTop);
    setIf(look.titleShown, p.titleShown);

    // Unlike the fields above, bold and the text are replaced on every page, so neither carries
    // over.
    look.bold = p.bold;
    look.text = largeFont && !p.largeFontText.isEmpty() ? p.largeFontText : p.text;
    if (p.bodyTop) look.body.moveTop(*p.bodyTop);
    // Only the base height is scaled for the large font, 180 becoming 252; the top and the width
    // are used as given.
    if (p.bodyBaseHeight) look.body.setHeight(scaled(*p.bodyBaseHeight, heightFactor(largeFont)));
    if (p.bodyWidth) look.body.setWidth(*p.bodyWidth);

    // Hint::Shown shows both the text and the picture, Hint::PictureOnly only the picture and
    // Hint::Hidden neither; both flags are rewritten on every page.
    look.hintTextShown = p.hint == Hint::Shown;
    look.hintPictureShown = p.hint != Hint::Hidden;
    if (!p.hintPicture.isEmpty()) look.hintPicture = p.hintPicture;

    apply(look.canvas1, p.canvas1, largeFont);
    apply(look.canvas2, p.canvas2, largeFont);

    // A button's caption changes only when the page names one.
    if (!p.back.isEmpty()) look.back = p.back;
    if (!p.next.isEmpty()) look.next = p.next;
}

QString reportPageText(int page)
{
    // Zero and negative pages get the first text; every page above zero gets the chart text.
    if (page <= 0) {
        return lines({ "This is the Status Report Window.",
            "You can make the report as HTML, send it to a website by FTP, export it to a text file or to a "
            "CSV file for spreadsheets, and save it in XML format." });
    }
    return lines({ "The chart tracks your accomplishments: the progress rises each time a top-level goal (a "
                   "milestone) is marked done.",
        "", "Click on \"Next >>\" to continue." });
}

} // namespace tutorial
