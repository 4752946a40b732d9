#pragma once
// A node's status: a colour word (what the project file stores and what names the node's status
// image) and a code (what the roll-ups compare; a lower code is a worse status).
//
//   "deepblue" 0  a level centre no roll-up has reached yet
//   "red"      1  overdue
//   "yellow"   2  due today or running behind
//   "blue"     3  on schedule
//   "grey"     4  not started, or no dates to judge by
//   "green"    5  done
//   code 10       a link node
//
// "other" and "link" are valid in project files but have no code of their own.
#include <QString>
#include <optional>

namespace status {

constexpr int kDeepBlue = 0;
constexpr int kRed = 1;
constexpr int kYellow = 2;
constexpr int kBlue = 3;
constexpr int kGrey = 4;
constexpr int kGreen = 5;
constexpr int kLink = 10;

// The words themselves, as nodes and project files hold them.
inline const QString kWordDeepBlue = QStringLiteral("deepblue");
inline const QString kWordRed = QStringLiteral("red");
inline const QString kWordYellow = QStringLiteral("yellow");
inline const QString kWordBlue = QStringLiteral("blue");
inline const QString kWordGrey = QStringLiteral("grey");
inline const QString kWordGreen = QStringLiteral("green");
inline const QString kWordOther = QStringLiteral("other");
inline const QString kWordLink = QStringLiteral("link");

// The code of a word read from a file, without regard to case; any other word gives 5.
int encStatus(const QString& word);

// One of the eight words a project file may hold, without regard to case and without trimming.
bool ValidStatus(const QString& word);

// The word a roll-up gives a centre whose worst child has the code: 1 "red" .. 5 "green"; a code
// below 1 gives "red".
QString rollUpWord(int code);

// Which node picture is being drawn: the full status layers of a node that changed, or the first
// picture of a node just read from a file (which judges "has a sub-level" by the file's flag).
enum class Drawing { Refresh, JustRead };

// The status image a node picture shows for the word, empty when the word has none. `subLevel` is
// whether the node counts as having a sub-level for that drawing.
QString statusImage(const QString& word, bool subLevel, bool isLink, Drawing drawing);

// The code a node picture sets for the word; no value when the word leaves the code as it was.
std::optional<int> pictureCode(const QString& word, bool subLevel, bool isLink, Drawing drawing);

// Of two codes, the worse status (the lower code).
inline int worse(int a, int b)
{
    return a < b ? a : b;
}

} // namespace status
