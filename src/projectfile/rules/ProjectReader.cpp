// Reading a project file of any version into a new tree: the header test, the node records in the
// layout the version selects, the sub-level markers, and the outcome the open commands turn into
// messages. Nothing here touches a window or the canvas: the caller binds what was read.
//
// The file is read once, a block at a time; its lines are views into the bytes, held until their
// record is in the tree, and only captions and text values are decoded. Every line is read only
// after testing for the end of the file, so a file cut short anywhere ends the read. Sub-levels are
// followed with a stack of their own, so any depth the writer can write is read back.
#include "kit/rules/Files.h"
#include "kit/rules/Pool.h"
#include "projectfile/rules/ProjectFormat.h"
#include "projectfile/rules/ProjectIO.h"
#include "status/rules/StatusWords.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace projectfile {

namespace {

// The header's numbers, kept where their sum cannot overflow.
qint64 headerNumber(QByteArrayView line)
{
    const double v = leadingNumber(line);
    if (!(v > -1e15)) return -1000000000000000LL;
    if (!(v < 1e15)) return 1000000000000000LL;
    return static_cast<qint64>(v);
}

int clampToInt(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, -kIntLimit, kIntLimit));
}

// A loose node read from a file made on another canvas size moves by the difference and stays
// inside the canvas.
void moveLoose(DragPic& node, int dx, int dy, int width, int height)
{
    if (node.BelongToCluster) return;
    node.x += dx;
    if (node.x < 50) node.x = 50;
    if (node.x > width - 50) node.x = width - 50;
    node.y += dy;
    if (node.y < 50) node.y = 50;
    if (node.y > height - 50) node.y = height - 50;
}

class Reader {
public:
    Reader(kit::TextInputStream& in, int width, int height)
        : in_(in)
        , width_(width)
        , height_(height)
    {
    }

    ReadResult run();

private:
    QByteArrayView next()
    {
        ++line_;
        return in_.ReadLineBytes();
    }
    // A fault at the line; the first one found is the one reported.
    void fail(int line, int outcome = kReadDamaged)
    {
        r_.error = true;
        r_.outcome = outcome;
        if (r_.line == 0) r_.line = line;
    }

    kit::TextInputStream& in_;
    int width_;
    int height_;
    int line_ = 0;
    ReadResult r_;
};

ReadResult Reader::run()
{
    // Header: version, width, height and their sum.
    const QString versionText = in_.Decode(next());
    const qint64 w = headerNumber(next());
    const qint64 h = headerNumber(next());
    const qint64 check = headerNumber(next());
    r_.headerRead = true;
    r_.oldw = clampToInt(w);
    r_.oldh = clampToInt(h);
    const bool prefix = versionText.startsWith(QLatin1StringView(kVersionPrefix), Qt::CaseInsensitive);
    if (!prefix || check != w + h || w < 0 || h < 0) {
        fail(prefix ? 4 : 1);
        return std::move(r_);
    }
    r_.headerAccepted = true;
    r_.error = false;
    r_.outcome = kReadComplete;
    const FileVersion version = fileVersion(QStringView(versionText).mid(4));
    if (version.newer) {
        r_.error = true;
        r_.outcome = kReadNewer;
        r_.versionText = version.text;
    }

    const int dx = width_ - r_.oldw;
    const int dy = height_ - r_.oldh;
    CanvasLevel* level = r_.top.get();
    // The open sub-levels: the level each one was entered from, and the node that owns it.
    std::vector<CanvasLevel*> outer;
    std::vector<DragPicPtr> owners;
    bool centre = true;
    bool stopped = false; // a fault that ends the read where it is
    QByteArrayView current = next();
    int currentLine = line_;
    auto advance = [&] {
        current = next();
        currentLine = line_;
    };

    // A sub-level marker out of place. Once the project node is read, what was read so far is kept;
    // it is never taken for the whole file.
    auto misplacedMarker = [&] {
        stopped = true;
        r_.markerOutOfPlace = true;
        fail(currentLine, r_.outcome != kReadDamaged && !r_.top->empty() ? kReadPartly : kReadDamaged);
    };

    // The lines of one record; rec[1] is its first line.
    std::array<QByteArrayView, 18> rec;
    // Reads line k of the record; false when the file ends before it.
    auto readInto = [&](int k) {
        if (in_.AtEnd()) return false;
        rec[static_cast<size_t>(k)] = next();
        return true;
    };

    while (!in_.AtEnd()) {
        // What came before this line has been taken into the tree.
        in_.Release(current);
        if (is(current, kSubLevelStart)) {
            if (level->empty()) {
                misplacedMarker();
                break;
            }
            advance();
            outer.push_back(level);
            owners.push_back(level->back());
            level = level->back()->mPics.get();
            centre = true;
        } else {
            while (is(current, kSubLevelEnd)) {
                if (outer.empty()) {
                    misplacedMarker();
                    break;
                }
                advance();
                level = outer.back();
                outer.pop_back();
                owners.pop_back();
            }
            if (stopped) break;
        }
        if (in_.AtEnd() || isEndMarker(current)) break;

        // The rest of the record in the layout of the file's version.
        rec[1] = current;
        bool whole = true;
        for (int k = 2; k <= 13 && whole; ++k)
            whole = readInto(k);
        QByteArrayView firstExtra; // the focus-zone flag, when the record has one
        bool hasExtra = false;
        if (whole && !version.layout14) {
            whole = readInto(14) && readInto(15);
            int last = 15;
            if (whole && version.linkLines) {
                whole = readInto(16) && readInto(17);
                last = 17;
            }
            QByteArrayView tail = rec[static_cast<size_t>(last)];
            while (whole && !is(tail, kRecordEnd)) {
                if (!hasExtra) {
                    firstExtra = tail;
                    hasExtra = true;
                }
                if (in_.AtEnd()) {
                    whole = false;
                    break;
                }
                tail = next();
            }
        }
        if (!whole) {
            // Cut short by the end of the file: the half record is dropped.
            stopped = true;
            fail(line_ + 1);
            break;
        }

        auto node = newReadNode();
        // A level centre is on its ring whatever its flag says: the ring is laid out and rolled up
        // from it, and a level whose centre is off the ring has nothing to lay out.
        node->BelongToCluster = centre || flagValue(rec[1]);
        node->status = statusValue(rec[6]);
        node->Done = flagValue(rec[10]);
        if (node->Done) node->status = status::kWordGreen;
        node->cangle = intValue(rec[2]);
        node->cposition = intValue(rec[3]);
        node->x = intValue(rec[4]);
        node->y = intValue(rec[5]);
        moveLoose(*node, dx, dy, width_, height_);
        // Each date is the node's own, with no object of its own, until something shares it.
        const auto readDate = [](NodeDate& date, QByteArrayView line) {
            if (const std::optional<double> seconds = dateSeconds(line)) date.setSeconds(*seconds);
        };
        readDate(node->dateD, rec[7]);
        readDate(node->dateS, rec[8]);
        readDate(node->dateF, rec[9]);
        node->PDone = intValue(rec[11]);
        node->Text = captionValue(in_.Decode(rec[12]));
        const QByteArrayView subLevelFlag = version.layout14 ? rec[13] : rec[14];
        if (!version.layout14 && version.notes) node->Notes = textValue(rec[13]);
        if (!version.layout14 && version.linkLines && !is(rec[16], "0")) {
            node->isLink = true;
            node->LinkPath = textValue(rec[15]);
            node->LinkType = intValue(rec[16]);
        }
        node->Fernlock = hasExtra && flagValue(firstExtra);
        node->HasLink = flagValue(subLevelFlag);

        if (centre) {
            // A level centre: the deep-blue card, drawn when its level is shown.
            node->centreCard = node->Done ? DragPic::CentreCard::Done : DragPic::CentreCard::Open;
            node->cangle = -1;
            centre = false;
            if (!owners.empty()) node->ParentNode = owners.back();
        } else {
            // No node is shown while the file is read: its picture is made when its level is, from
            // the status layers of a node just read.
            if (const auto code
                = status::pictureCode(node->status, node->HasLink, node->isLink, status::Drawing::JustRead))
                node->statuscode = *code;
            node->look = DragPic::Look::JustRead;
            if (!level->empty()) node->CentralNode = level->front();
            // Only tasks have copies in the zone; a level centre is its owner's twin.
            if (node->Fernlock) r_.focusZone.push_back(node);
        }
        const bool valid = status::ValidStatus(node->status);
        level->push_back(std::move(node));
        if (!valid) fail(currentLine + 5);
        advance();
    }

    if (!stopped && (!outer.empty() || !isEndMarker(current))) fail(currentLine);
    // Nothing to show without a project node.
    if (r_.top->empty()) fail(currentLine);
    return std::move(r_);
}

} // namespace

ReadResult readProject(QByteArrayView bytes, int width, int height)
{
    kit::TextInputStream in(QByteArray::fromRawData(bytes.data(), bytes.size()));
    return Reader(in, width, height).run();
}

ReadResult readProjectFile(const QString& path, int width, int height)
{
    const QFileInfo info(path);
    if (!info.isFile()) return ReadResult();
    // The strings of a large tree take about as much room as its file; the blocks read are small
    // enough to come from the same heap.
    const kit::pool::TreeHeap heap(static_cast<std::size_t>(info.size()) / 2 * 3);
    const std::unique_ptr<kit::TextInputStream> in
        = kit::TextInputStream::openInBlocks(path, nullptr, 64 * 1024);
    if (!in) return ReadResult();
    ReadResult r = Reader(*in, width, height).run();
    // A file that cannot be read to its end is not read at all.
    if (in->failed()) return ReadResult();
    return r;
}

} // namespace projectfile
