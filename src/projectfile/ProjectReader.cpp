// Reading a project file of any version into the top level: the header test, the node records in
// the layout the version selects, the sub-level markers, and the read-error state the open commands
// turn into messages.
//
// Every line is read only after testing for the end of the file, so a file cut short anywhere ends
// the read; nesting is limited, so no file can make the tree deeper than the walks over it can go.
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"
#include "projectfile/ProjectFormat.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

using namespace projectfile;

// The header's numbers, kept where their sum cannot overflow.
qint64 headerNumber(QStringView line)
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

} // namespace

void DragCanvas::OpenProjectFile(const QString& file)
{
    // A fresh top level: whoever still holds the old one keeps it whole.
    mSavedPics = newLevel();
    if (file.isEmpty()) return;
    const QFileInfo info(file);
    if (!info.exists()) {
        readerr = true;
        return;
    }
    std::unique_ptr<kit::TextInputStream> in = info.isFile() ? kit::TextInputStream::open(file) : nullptr;
    if (!in) {
        readerr = true;
        return;
    }

    // Header: version, width, height and their sum.
    const QString versionText = in->ReadLine();
    const qint64 w = headerNumber(in->ReadLine());
    const qint64 h = headerNumber(in->ReadLine());
    const qint64 check = headerNumber(in->ReadLine());
    oldw = clampToInt(w);
    oldh = clampToInt(h);
    if (!versionText.startsWith(QLatin1StringView(kVersionPrefix), Qt::CaseInsensitive) || check != w + h
        || w < 0 || h < 0) {
        readerr = true;
        return;
    }
    readerrnum = kReadComplete;
    const FileVersion version = fileVersion(QStringView(versionText).mid(4));
    if (version.newer) {
        readerr = true;
        readerrnum = kReadNewer;
        mstring = version.text;
    }

    const int dx = Width() - oldw;
    const int dy = Height() - oldh;
    LevelPtr level = mSavedPics;
    // The open sub-levels: the level each one was entered from, and the node that owns it.
    std::vector<LevelPtr> outer;
    std::vector<DragPicPtr> owners;
    bool centre = true;
    bool stopped = false; // a fault that ends the read where it is
    QString current = in->ReadLine();

    // A sub-level marker out of place. Once the project node is read, what was read so far is kept
    // and the user is told at once; it is never taken for the whole file.
    auto misplacedMarker = [&] {
        stopped = true;
        readerr = true;
        if (readerrnum != kReadDamaged && !mSavedPics->empty()) {
            readerrnum = kReadPartly;
            MsgWin& box = MsgWin::instance();
            box.SetTitle(QStringLiteral("Read Error"));
            box.SetCode(19);
        } else {
            readerrnum = kReadDamaged;
        }
    };

    // The lines of one record; rec[1] is its first line.
    std::array<QString, 18> rec;
    // Reads line k of the record; false when the file ends before it.
    auto readInto = [&](int k) {
        if (in->AtEnd()) return false;
        rec[static_cast<size_t>(k)] = in->ReadLine();
        return true;
    };

    while (!in->AtEnd()) {
        if (is(current, kSubLevelStart)) {
            if (level->empty()) {
                misplacedMarker();
                break;
            }
            if (static_cast<int>(outer.size()) >= kMaxDepth) {
                stopped = true;
                readerr = true;
                readerrnum = kReadDamaged;
                break;
            }
            current = in->ReadLine();
            outer.push_back(level);
            owners.push_back(level->back());
            level = level->back()->mPics;
            centre = true;
        } else {
            while (is(current, kSubLevelEnd)) {
                if (outer.empty()) {
                    misplacedMarker();
                    break;
                }
                current = in->ReadLine();
                level = outer.back();
                outer.pop_back();
                owners.pop_back();
            }
            if (stopped) break;
        }
        if (in->AtEnd() || isEndMarker(current)) break;

        // The rest of the record in the layout of the file's version.
        rec[1] = current;
        bool whole = true;
        for (int k = 2; k <= 13 && whole; ++k)
            whole = readInto(k);
        QString firstExtra; // the focus-zone flag, when the record has one
        bool hasExtra = false;
        if (whole && !version.layout14) {
            whole = readInto(14) && readInto(15);
            int last = 15;
            if (whole && version.linkLines) {
                whole = readInto(16) && readInto(17);
                last = 17;
            }
            QString tail = rec[static_cast<size_t>(last)];
            while (whole && !is(tail, kRecordEnd)) {
                if (!hasExtra) {
                    firstExtra = tail;
                    hasExtra = true;
                }
                if (in->AtEnd()) {
                    whole = false;
                    break;
                }
                tail = in->ReadLine();
            }
        }
        if (!whole) {
            // Cut short by the end of the file: the half record is dropped.
            stopped = true;
            readerr = true;
            readerrnum = kReadDamaged;
            break;
        }

        auto node = std::make_shared<DragPic>();
        node->BelongToCluster = flagValue(rec[1]);
        node->status = statusValue(rec[6]);
        node->Done = flagValue(rec[10]);
        if (node->Done) node->status = QStringLiteral("green");
        node->cangle = intValue(rec[2]);
        node->cposition = intValue(rec[3]);
        node->x = intValue(rec[4]);
        node->y = intValue(rec[5]);
        Updatedpxy(node, dx, dy);
        node->dateD = dateValue(rec[7]);
        node->dateS = dateValue(rec[8]);
        node->dateF = dateValue(rec[9]);
        node->PDone = intValue(rec[11]);
        node->Text = captionValue(rec[12]);
        const QString& subLevelFlag = version.layout14 ? rec[13] : rec[14];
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
            // No node is shown while the file is read: its picture is made when its level is.
            InitStatus(node, kit::Picture());
            if (!level->empty()) node->CentralNode = level->front();
            // Only tasks have copies in the zone; a level centre is its owner's twin.
            if (node->Fernlock) addToFocusZone(*this, node);
        }
        level->push_back(node);
        current = in->ReadLine();
        if (!ValidStatus(node->status)) {
            readerr = true;
            readerrnum = kReadDamaged;
        }
    }

    if (!stopped && (!outer.empty() || !isEndMarker(current))) {
        readerr = true;
        readerrnum = kReadDamaged;
    }
    // Nothing to show without a project node.
    if (mSavedPics->empty()) {
        readerr = true;
        readerrnum = kReadDamaged;
    }
}
