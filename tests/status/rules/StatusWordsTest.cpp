/*
 * Checks how status words map to numeric codes and back, and which picture each word gets.
 * CanvasModel::encStatus turns a file word into a code without regard to case, and
 * CanvasModel::ValidStatus accepts only eight exact words. status::rollUpWord turns the worst code
 * of a level back into a word, and status::worse never lets a link lower it. status::statusImage
 * and status::pictureCode pick an image name and an optional code from the word, whether the node
 * owns a sub-level, whether it is a link, and whether the drawing follows a fresh read.
 */
#include "status/rules/StatusWords.h"
#include "model/rules/CanvasModel.h"

#include <gtest/gtest.h>

using status::Drawing;

TEST(StatusWords, FileWordsMapToCodesWithoutRegardToCase)
{
    // Words outside the known colours, including "other", "link", unknown words and the empty
    // string, all map to code 5, the same as green.
    const std::pair<const char*, int> cases[] = {
        { "grey", 4 },
        { "GREY", 4 },
        { "deepblue", 0 },
        { "DeepBlue", 0 },
        { "green", 5 },
        { "red", 1 },
        { "Blue", 3 },
        { "yellow", 2 },
        { "other", 5 },
        { "link", 5 },
        { "purple", 5 },
        { "", 5 },
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(CanvasModel::encStatus(QString::fromLatin1(word)), code) << word;
}

TEST(StatusWords, ValidWordsAreTheEightFileWordsUntrimmed)
{
    for (const char* w : { "GREY", "DeepBlue", "green", "RED", "blue", "Yellow", "other", "LINK" })
        EXPECT_TRUE(CanvasModel::ValidStatus(QString::fromLatin1(w))) << w;
    // Matching ignores case only: no trimming, no spelling variants and no space inside a word.
    for (const char* w : { "", "gray", "purple", " grey", "grey ", "deep blue" })
        EXPECT_FALSE(CanvasModel::ValidStatus(QString::fromLatin1(w))) << '"' << w << '"';
}

TEST(StatusWords, RollUpWordFollowsTheWorstCode)
{
    EXPECT_EQ(status::rollUpWord(5), "green");
    EXPECT_EQ(status::rollUpWord(4), "grey");
    EXPECT_EQ(status::rollUpWord(3), "blue");
    EXPECT_EQ(status::rollUpWord(2), "yellow");
    EXPECT_EQ(status::rollUpWord(1), "red");
    // Codes 0 and 1 both roll up to red.
    EXPECT_EQ(status::rollUpWord(0), "red");
    // A link among the children never lowers the worst code.
    EXPECT_EQ(status::worse(status::kLink, status::kGreen), status::kGreen);
}

TEST(StatusWords, PictureImageAndCodeByWordSubLevelAndLink)
{
    struct Case {
        const char* word;
        bool subLevel;
        bool link;
        Drawing drawing;
        const char* image;
        int code; // -1: left as it was
    };
    // A sub-level adds "lk" to the colour's image. A grey leaf marked as a link shows "extlink"
    // with code 10. An empty image paired with -1 means no picture is chosen and the node's code
    // is left alone: deepblue with a sub-level, "link" just read or over a sub-level, and unknown
    // words.
    const Case cases[] = {
        { "grey", false, false, Drawing::Refresh, "grey", 4 },
        { "grey", false, true, Drawing::Refresh, "extlink", 10 },
        { "grey", true, true, Drawing::Refresh, "greylk", 4 },
        { "Grey", true, false, Drawing::JustRead, "greylk", 4 },
        { "deepblue", false, false, Drawing::Refresh, "deepblue", 0 },
        { "deepblue", true, false, Drawing::Refresh, "", -1 },
        { "green", true, false, Drawing::Refresh, "greenlk", 5 },
        { "red", false, false, Drawing::JustRead, "red", 1 },
        { "RED", true, false, Drawing::Refresh, "redlk", 1 },
        { "blue", false, false, Drawing::Refresh, "blue", 3 },
        { "yellow", true, false, Drawing::Refresh, "yellowlk", 2 },
        { "link", false, false, Drawing::Refresh, "extlink", 10 },
        { "link", false, false, Drawing::JustRead, "", -1 },
        { "link", true, false, Drawing::Refresh, "", -1 },
        { "other", false, false, Drawing::Refresh, "", -1 },
        { "purple", true, true, Drawing::Refresh, "", -1 },
    };
    for (const Case& c : cases) {
        const QString word = QString::fromLatin1(c.word);
        // The trace names the word and each flag that is set, so a failing row can be told apart
        // from rows with the same word.
        SCOPED_TRACE(std::string(c.word) + (c.subLevel ? " sub-level" : "") + (c.link ? " link" : "")
            + (c.drawing == Drawing::JustRead ? " just read" : ""));
        EXPECT_EQ(status::statusImage(word, c.subLevel, c.link, c.drawing), QString::fromLatin1(c.image));
        const std::optional<int> code = status::pictureCode(word, c.subLevel, c.link, c.drawing);
        // A code of std::nullopt is read as -1, the table's mark for "left as it was".
        EXPECT_EQ(code.value_or(-1), c.code);
    }
}
