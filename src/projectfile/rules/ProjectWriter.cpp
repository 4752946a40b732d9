// The records of a project file: eighteen lines per node, each node followed by its sub-level
// framed by "SSXNNX" and "EENXX", depth first. Template records carry no progress.
//
// Each field is written in place into one buffer, which holds the whole file or hands it on a
// block at a time; sub-levels are followed with
// a stack of their own, so any depth a project reaches is written.
#include "projectfile/rules/ProjectFormat.h"
#include "projectfile/rules/ProjectIO.h"
#include "status/rules/StatusWords.h"

namespace projectfile {

namespace {

void endLine(FileBuffer& out)
{
    out.append('\n');
}

void flag(FileBuffer& out, bool value)
{
    char* o = out.room(2);
    o[0] = value ? '1' : '0';
    o[1] = '\n';
    out.advance(o + 2);
}

void number(FileBuffer& out, int value)
{
    appendNumber(out, value);
    endLine(out);
}

// One node's record; a template record has no status but "grey", no dates, no progress and no
// notes.
void appendRecord(FileBuffer& out, const DragPic& node, bool asTemplate)
{
    flag(out, node.BelongToCluster);
    number(out, node.cangle);
    number(out, node.cposition);
    number(out, node.x);
    number(out, node.y);
    if (asTemplate) {
        appendStatus(out, status::kWordGrey);
        endLine(out);
        for (int i = 0; i < 3; ++i) {
            appendDate(out, nullptr);
            endLine(out);
        }
        flag(out, false);
        number(out, 0);
    } else {
        appendStatus(out, node.status);
        endLine(out);
        appendDate(out, node.dateD.get());
        endLine(out);
        appendDate(out, node.dateS.get());
        endLine(out);
        appendDate(out, node.dateF.get());
        endLine(out);
        flag(out, node.Done);
        number(out, node.PDone);
    }
    appendCaption(out, node.Text);
    endLine(out);
    appendText(out, asTemplate ? QString() : node.Notes);
    endLine(out);
    flag(out, node.hasSubLevel());
    appendText(out, node.LinkPath);
    endLine(out);
    number(out, node.LinkType);
    flag(out, node.Fernlock);
    out.append(kRecordEnd);
    endLine(out);
}

QByteArray write(const CanvasLevel& top, int width, int height, bool asTemplate,
    const std::function<bool(const DragPic&)>& keep, FileBuffer&& out)
{
    out.append(kVersionPrefix);
    out.append(kVersion);
    endLine(out);
    number(out, width);
    number(out, height);
    number(out, width + height);

    struct Open {
        const CanvasLevel* level;
        size_t next;
    };
    std::vector<Open> open { { &top, 0 } };
    while (!open.empty()) {
        Open& at = open.back();
        if (at.next == at.level->size()) {
            open.pop_back();
            if (!open.empty()) {
                out.append(kSubLevelEnd);
                endLine(out);
            }
            continue;
        }
        const DragPic& node = *(*at.level)[at.next++];
        if (asTemplate && node.isLink && keep && !keep(node)) continue;
        appendRecord(out, node, asTemplate);
        if (node.hasSubLevel()) {
            out.append(kSubLevelStart);
            endLine(out);
            open.push_back({ node.mPics.get(), 0 }); // `at` is not used after this
        }
    }
    const QByteArray end = endMarkerLine().toLatin1();
    out.append(end.constData(), end.size());
    endLine(out);
    return out.take();
}

} // namespace

QByteArray writeProject(const CanvasLevel& top, int width, int height)
{
    return write(top, width, height, false, nullptr, FileBuffer());
}

void writeProject(const CanvasLevel& top, int width, int height, const FileSink& sink)
{
    write(top, width, height, false, nullptr, FileBuffer(sink));
}

QByteArray writeTemplate(
    const CanvasLevel& top, int width, int height, const std::function<bool(const DragPic&)>& keep)
{
    return write(top, width, height, true, keep, FileBuffer());
}

void writeTemplate(const CanvasLevel& top, int width, int height,
    const std::function<bool(const DragPic&)>& keep, const FileSink& sink)
{
    write(top, width, height, true, keep, FileBuffer(sink));
}

} // namespace projectfile
