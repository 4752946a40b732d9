// The guided tutorial's pages: what each shows depends on the way it was reached, since a page
// sets only what it names; the bar; the large-font variants; the pictures the pages name.
#include "help/rules/TutorialPages.h"
#include "kit/rules/Picture.h"
#include "pictures/rules/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

using tutorial::TutorialLook;

namespace {

// The look after showing the pages one after the other, from a window just opened.
TutorialLook walk(std::initializer_list<std::pair<int, int>> legs, bool largeFont = false)
{
    TutorialLook look = TutorialLook::opened(largeFont);
    int page = 0;
    for (const auto& [from, to] : legs) {
        EXPECT_EQ(from, page) << "legs join up";
        while (page != to) {
            page += to > page ? 1 : -1;
            tutorial::showPage(look, page, largeFont);
        }
    }
    return look;
}

// What a person sees of a look: the settings of hidden controls put aside.
TutorialLook visible(TutorialLook look)
{
    if (!look.titleShown) {
        look.title.clear();
        look.titleSize = look.titleLeft = look.titleTop = 0;
    }
    if (!look.hintPictureShown) look.hintPicture.clear();
    for (tutorial::PictureLook* pic : { &look.canvas1, &look.canvas2 })
        if (!pic->shown) *pic = tutorial::PictureLook {};
    return look;
}

int lineCount(const QString& text)
{
    return static_cast<int>(text.split(QLatin1Char('\n')).size());
}

} // namespace

TEST(TutorialPages, TheBarFollowsThePageAndHoldsFullAfterPage49)
{
    const std::pair<int, int> cases[] = { { 0, 0 }, { 1, 2 }, { 7, 14 }, { 13, 27 }, { 37, 76 }, { 48, 98 },
        { 49, 100 }, { 50, 100 }, { 51, 100 }, { 52, 100 } };
    for (const auto& [page, bar] : cases)
        EXPECT_EQ(tutorial::barValue(page), bar) << "page " << page;
}

// Every page shows the same whether it was reached by Next from the page before or by Back from
// the page after: what a page leaves alone, both neighbours leave as it needs it.
TEST(TutorialPages, EachPageLooksTheSameReachedByNextOrByBack)
{
    for (bool largeFont : { false, true }) {
        for (int page = 0; page < tutorial::kLastPage; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page << (largeFont ? " large font" : ""));
            EXPECT_EQ(visible(walk({ { 0, page } }, largeFont)),
                visible(walk({ { 0, page + 1 }, { page + 1, page } }, largeFont)));
        }
    }
}

TEST(TutorialPages, WhatAPageLeavesAloneComesFromTheWayItWasReached)
{
    // The chapter titles set no left edge: 45 on the way forward, 40 once the closing pages set it.
    for (int page : { 8, 16, 28, 34 }) {
        SCOPED_TRACE(page);
        const TutorialLook forward = walk({ { 0, page } });
        const TutorialLook back = walk({ { 0, 48 }, { 48, page } });
        EXPECT_EQ(forward.titleLeft, 45);
        EXPECT_EQ(back.titleLeft, 40);
        EXPECT_EQ(forward.titleTop, 7);
        EXPECT_EQ(back.titleTop, 7);
        EXPECT_EQ(back.title, forward.title);
        EXPECT_TRUE(back.titleShown);
    }
    // Back from the last page: the title and body where pages 49 and 50 have them.
    const TutorialLook page51 = walk({ { 0, 52 }, { 52, 51 } });
    EXPECT_EQ(page51.titleTop, 7);
    EXPECT_EQ(page51.body, QRect(34, 56, 232, 180));
    EXPECT_EQ(page51.next, "Continue");
    // Back from the first page of the introduction's numbered points: the body moves up again.
    EXPECT_EQ(walk({ { 0, 3 }, { 3, 2 } }).body, QRect(34, 68, 232, 163));
    // Back to the first page: the window as it opened.
    EXPECT_EQ(walk({ { 0, 1 }, { 1, 0 } }), TutorialLook::opened(false));
}

TEST(TutorialPages, TheBodyBoxOnOrdinaryAndLargeFontScreens)
{
    struct Case {
        int page;
        QRect ordinary;
        QRect large;
    };
    const Case cases[] = {
        { 0, { 34, 68, 232, 163 }, { 34, 68, 232, 228 } },
        { 2, { 34, 68, 232, 163 }, { 34, 68, 232, 228 } },
        { 3, { 34, 56, 232, 180 }, { 34, 56, 232, 252 } },
        { 33, { 34, 56, 232, 180 }, { 34, 56, 232, 252 } },
        { 51, { 34, 56, 232, 180 }, { 34, 56, 232, 252 } },
        { 52, { 34, 45, 252, 200 }, { 34, 45, 252, 280 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(walk({ { 0, c.page } }, false).body, c.ordinary);
        EXPECT_EQ(walk({ { 0, c.page } }, true).body, c.large);
    }
}

TEST(TutorialPages, TheLargeFontVariants)
{
    const TutorialLook page38 = walk({ { 0, 38 } });
    const TutorialLook page38Large = walk({ { 0, 38 } }, true);
    EXPECT_EQ(lineCount(page38.text), 8);
    EXPECT_EQ(lineCount(page38Large.text), 7);
    EXPECT_EQ(page38.text.split(QLatin1Char('\n')).mid(1, 2), QStringList({ QString(), QString() }));
    EXPECT_EQ(page38Large.text.split(QLatin1Char('\n'))[1], QString());
    EXPECT_NE(page38Large.text.split(QLatin1Char('\n'))[2], QString());
    // The rest of the chapter reads the same on either screen.
    for (int page = 34; page <= 45; ++page) {
        if (page != 38) {
            EXPECT_EQ(walk({ { 0, page } }).text, walk({ { 0, page } }, true).text) << page;
        }
    }

    // The conclusion: more room in its gap line for the larger help picture, placed lower.
    const TutorialLook page48 = walk({ { 0, 48 } });
    const TutorialLook page48Large = walk({ { 0, 48 } }, true);
    EXPECT_EQ(page48.text.split(QLatin1Char('\n'))[9],
        "question mark" + QString(12, QLatin1Char(' ')) + "on the toolbar");
    EXPECT_EQ(page48Large.text.split(QLatin1Char('\n'))[9],
        "question mark" + QString(14, QLatin1Char(' ')) + "on the toolbar");
    EXPECT_EQ(page48.canvas2.geometry, QRect(120, 170, 36, 36));
    EXPECT_EQ(page48Large.canvas2.geometry, QRect(120, 180, 36, 36));
    // And the stopwatch of the experiment.
    EXPECT_EQ(walk({ { 0, 50 } }).canvas2.geometry, QRect(212, 175, 56, 56));
    EXPECT_EQ(walk({ { 0, 50 } }, true).canvas2.geometry, QRect(212, 225, 56, 56));
}

TEST(TutorialPages, TheConclusion)
{
    const TutorialLook look = walk({ { 0, 48 } });
    EXPECT_EQ(look.text.split(QLatin1Char('\n')),
        QStringList({ "We've finished the", "Quillmere Tutorial!", "", "You can now start ", "planning and",
            "accomplishing.", "If you need further", "help, just click on the", "",
            "question mark            on the toolbar", "", "above, or type the \"F1\" key." }));
    EXPECT_TRUE(look.bold);
    EXPECT_EQ(look.title, "Congratulations!");
    EXPECT_EQ(look.titleSize, 28);
    EXPECT_EQ(look.titleLeft, 40);
    EXPECT_FALSE(look.hintTextShown || look.hintPictureShown);
    EXPECT_EQ(look.canvas1, (tutorial::PictureLook { true, "grad", QRect(160, 64, 100, 100) }));
    EXPECT_EQ(look.canvas2, (tutorial::PictureLook { true, "Help", QRect(120, 170, 36, 36) }));
    EXPECT_EQ(look.next, "More");

    // One page back, the title and both pictures go and Next is plain again.
    const TutorialLook page47 = walk({ { 0, 48 }, { 48, 47 } });
    EXPECT_FALSE(page47.titleShown || page47.canvas1.shown || page47.canvas2.shown);
    EXPECT_EQ(page47.next, "Next >>");
}

// The pictures the pages name are drawn, and the tutorial's own fill the canvases that show them.
TEST(TutorialPages, EveryPictureTheyNameIsDrawn)
{
    QStringList named;
    for (const tutorial::TutorialPage& page : tutorial::pages()) {
        for (const QString& name : { page.hintPicture, page.canvas1.picture, page.canvas2.picture })
            if (!name.isEmpty()) named << name;
    }
    named << QStringLiteral("mhappy") << QStringLiteral("graph");
    named.removeDuplicates();
    for (const QString& name : named)
        EXPECT_TRUE(pictures::exists(name)) << name.toStdString();

    struct Own {
        const char* name;
        QSize size;
        QPoint drawn;
    };
    const Own own[] = { { "mhappy", { 100, 100 }, { 50, 50 } }, { "grad", { 100, 100 }, { 69, 22 } },
        { "tclock", { 56, 56 }, { 28, 31 } }, { "mouse3", { 36, 36 }, { 18, 25 } } };
    for (const auto& [name, size, drawn] : own) {
        const kit::Picture& pic = pictures::named(QString::fromLatin1(name));
        EXPECT_EQ(QSize(pic.Width(), pic.Height()), size) << name;
        // Drawn, and see-through around the drawing so that the page's colour shows.
        EXPECT_EQ(pic.maskRed(0, 0), 255) << name;
        EXPECT_EQ(pic.maskRed(drawn.x(), drawn.y()), 0) << name;
    }
}
