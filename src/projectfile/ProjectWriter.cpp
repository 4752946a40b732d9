// The records of a project file: eighteen lines per node, each node followed by its sub-level
// framed by "SSXNNX" and "EENXX", depth first. Template records carry no progress.
#include "model/DragCanvas.h"
#include "projectfile/ProjectFiles.h"
#include "projectfile/ProjectFormat.h"

namespace {

using namespace projectfile;

void line(QByteArray& out, const QByteArray& value)
{
    out += value;
    out += '\n';
}

void line(QByteArray& out, int value)
{
    out += QByteArray::number(value);
    out += '\n';
}

// One node's record; a template record has no status but "grey", no dates, no progress and no
// notes.
void appendRecord(QByteArray& out, const DragPic& node, bool asTemplate)
{
    // Built once: the grey status, an empty notes line and the "-1" of a missing date.
    static const QByteArray grey = statusLine(QStringLiteral("grey"));
    static const QByteArray noNotes = textLine(QString());
    static const QByteArray noDate = dateLine(nullptr);
    // The lines are written in the order the reader fills rec[1] to rec[17]. The closing
    // kRecordEnd ends the reader's search for the focus-zone flag.
    line(out, flagLine(node.BelongToCluster));
    line(out, node.cangle);
    line(out, node.cposition);
    line(out, node.x);
    line(out, node.y);
    if (asTemplate) {
        line(out, grey);
        line(out, noDate);
        line(out, noDate);
        line(out, noDate);
        line(out, flagLine(false));
        // A template starts with nothing done and no progress.
        line(out, 0);
    } else {
        line(out, statusLine(node.status));
        line(out, dateLine(node.dateD));
        line(out, dateLine(node.dateS));
        line(out, dateLine(node.dateF));
        line(out, flagLine(node.Done));
        line(out, node.PDone);
    }
    // The caption is the only text written without base64, so captionLine must keep it on one
    // line.
    line(out, captionLine(node.Text).toUtf8());
    line(out, asTemplate ? noNotes : textLine(node.Notes));
    // This flag is matched by the sub-level markers written after the record.
    line(out, flagLine(node.hasSubLevel()));
    line(out, textLine(node.LinkPath));
    // A LinkType of 0 makes the reader treat the node as having no link.
    line(out, node.LinkType);
    line(out, flagLine(node.Fernlock));
    line(out, QByteArray(kRecordEnd));
}

} // namespace

QString DragCanvas::Cx(const QString& text)
{
    return projectfile::shift(text);
}

QString DragCanvas::Dx(const QString& text)
{
    return projectfile::unshift(text);
}

// Each record is written before its sub-level markers, because the reader attaches a sub-level to
// the last node it read on that level. One buffer is reused for all records.
void DragCanvas::SavemPics(const CanvasLevel& level, kit::TextOutputStream& stream)
{
    QByteArray record;
    for (const DragPicPtr& node : level) {
        record.clear();
        appendRecord(record, *node, false);
        stream.WriteBytes(record);
        if (node->hasSubLevel()) {
            stream.WriteLine(QLatin1StringView(kSubLevelStart));
            SavemPics(*node->mPics, stream);
            stream.WriteLine(QLatin1StringView(kSubLevelEnd));
        }
    }
}

void DragCanvas::SaveClearmPics(const CanvasLevel& level, kit::TextOutputStream& stream)
{
    QByteArray record;
    for (const DragPicPtr& node : level) {
        if (node->isLink) {
            // The answer is kept in mLinkDetected and mSkipLinks, so while they stay set the
            // question is asked at most once. A skipped link node also drops its whole sub-level.
            if (mLinkDetected && mSkipLinks) continue;
            if (!mLinkDetected) {
                const bool include = askYesNo(QStringLiteral("Make Template - Hyperlink Objects"),
                    QStringLiteral("Hyperlinks detected. Do you want to include the hyperlinks?")
                        + QString(12, QLatin1Char(' ')));
                mLinkDetected = true;
                if (!include) {
                    mSkipLinks = true;
                    continue;
                }
            }
        }
        record.clear();
        // Template records are written without progress, dates or notes.
        appendRecord(record, *node, true);
        stream.WriteBytes(record);
        if (node->hasSubLevel()) {
            stream.WriteLine(QLatin1StringView(kSubLevelStart));
            SaveClearmPics(*node->mPics, stream);
            stream.WriteLine(QLatin1StringView(kSubLevelEnd));
        }
    }
}
