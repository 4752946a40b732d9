#include "export/ProjectData.h"

#include "dialogs/DateEntry.h"
#include "kit/Files.h"
#include "projectfile/ProjectFormat.h"
#include "status/StatusWords.h"
#include "util/Module1.h"

#include <cmath>

namespace exportfile {

namespace {

QString field(const QStringList& cells, qsizetype k)
{
    return cells.value(k - 1);
}

// A whole number from the leading number of a text, rounded to the nearest and kept in range.
int roundedNumber(const QString& text, double factor)
{
    const double v = projectfile::leadingNumber(text) * factor;
    if (!(v == v)) return 0;
    const double limit = projectfile::kIntLimit;
    return static_cast<int>(std::lround(std::clamp(v, -limit, limit)));
}

// The fraction done, written with a full stop or (by older writers on some systems) a comma.
int percentOf(QString fraction)
{
    const qsizetype comma = fraction.indexOf(QLatin1Char(','));
    if (comma >= 0) fraction[comma] = QLatin1Char('.');
    return roundedNumber(fraction, 100.0);
}

kit::DatePtr dateOf(const QString& text, const QString& pattern)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return nullptr;
    return dialogs::parseDateField(t, pattern);
}

bool isProjectRow(const QStringList& cells)
{
    return field(cells, 1).trimmed() == QLatin1String("-1");
}

struct Row {
    int level = 0;
    QStringList cells;
};

DragPicPtr nodeOf(const QStringList& cells, const QString& pattern)
{
    auto node = std::make_shared<DragPic>();
    node->BelongToCluster = true;
    node->Text = field(cells, 2);
    node->dateD = dateOf(field(cells, 3), pattern);
    node->dateS = dateOf(field(cells, 4), pattern);
    node->dateF = dateOf(field(cells, 6), pattern);
    node->PDone = percentOf(field(cells, 5));
    node->Done = node->PDone == 100;
    node->status = node->Done ? QStringLiteral("green") : QStringLiteral("grey");
    node->Notes = field(cells, 7);
    node->x = -100;
    node->y = -100;
    return node;
}

// A level centre: the deep-blue card, done or open by its done flag.
void makeCentre(DragPic& node)
{
    node.cangle = -1;
    node.centreCard = node.Done ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
}

void setCode(DragPic& node)
{
    if (auto code = status::pictureCode(node.status, node.HasLink, false, status::Drawing::JustRead))
        node.statuscode = *code;
}

} // namespace

QStringList SplitCsvLine(const QString& line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    bool wellFormed = true;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n && wellFormed; ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                cell += c;
            } else if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                cell += c; // a doubled quote
                ++i;
            } else if (i + 1 == n || line.at(i + 1) == QLatin1Char(',')) {
                quoted = false;
            } else {
                wellFormed = false;
            }
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else if (c == QLatin1Char('"') && cell.isEmpty()) {
            quoted = true;
        } else {
            cell += c;
        }
    }
    if (wellFormed && !quoted) {
        cells << cell;
        return cells;
    }
    // Older writers quoted every cell without doubling the quotes inside: the cells are what
    // stands between the quotes around the line and its quote-comma-quote separators.
    if (n >= 2 && line.startsWith(QLatin1Char('"')) && line.endsWith(QLatin1Char('"')))
        return line.mid(1, n - 2).split(QStringLiteral("\",\""));
    QString bare = line;
    return bare.remove(QLatin1Char('"')).split(QLatin1Char(','));
}

ProjectDataRead ReadProjectData(const QString& text)
{
    kit::TextInputStream in(text.toUtf8());
    return ReadProjectData(in);
}

ProjectDataRead ReadProjectData(kit::TextInputStream& in)
{
    ProjectDataRead result;
    const QStringList line1 = SplitCsvLine(in.ReadLine());
    if (in.AtEnd()) {
        result.refused = true;
        return result;
    }
    std::vector<Row> rows;
    if (isProjectRow(line1)) {
        rows.push_back(Row { 0, line1 });
    } else {
        const QStringList line2 = SplitCsvLine(in.ReadLine());
        if (!isProjectRow(line2)) {
            result.refused = true;
            result.reason
                = field(line2, 1).left(3).compare(QLatin1String("Due"), Qt::CaseInsensitive) == 0 ? 1 : 0;
            return result;
        }
        rows.push_back(Row { 0, line2 });
    }

    // The levels as the tree can hold them: no task above the top level, the first task on it, and
    // no row more than one level below the row before it.
    int previous = -1;
    while (!in.AtEnd()) {
        Row row;
        row.cells = SplitCsvLine(in.ReadLine());
        row.level = std::clamp(roundedNumber(field(row.cells, 1), 1.0), 0, previous + 1);
        previous = row.level;
        rows.push_back(std::move(row));
    }

    const QString pattern = Module1::GetDateFormat();
    result.top = newLevel();
    std::vector<LevelPtr> open { result.top }; // the levels from the top down to the current one
    for (size_t i = 0; i < rows.size(); ++i) {
        const int level = rows[i].level;
        while (static_cast<int>(open.size()) - 1 > level)
            open.pop_back();
        const DragPicPtr node = nodeOf(rows[i].cells, pattern);
        if (i == 0) {
            makeCentre(*node);
            open.back()->push_back(node);
            continue;
        }
        const bool hasTasks = i + 1 < rows.size() && rows[i + 1].level > level;
        node->HasLink = hasTasks;
        node->look = DragPic::Look::JustRead;
        setCode(*node);
        open.back()->push_back(node);
        if (hasTasks) {
            auto twin = std::make_shared<DragPic>();
            takeTaskValues(*twin, *node);
            twin->BelongToCluster = true;
            twin->HasLink = true;
            makeCentre(*twin);
            setCode(*twin);
            node->mPics->push_back(twin);
            open.push_back(node->mPics);
        }
    }
    return result;
}

} // namespace exportfile
