// The task-store commands: the project's tasks sent to the store folder named after the project,
// and the folder's items taken back into the tree.
#include "exchange/Exchange.h"

#include "exchange/rules/TaskStoreFiles.h"
#include "kit/rules/Date.h"
#include "kit/rules/Seams.h"
#include "model/DragCanvas.h"
#include "nodeops/NodeOpsShared.h"
#include "status/rules/DateRules.h"
#include "status/rules/StatusWords.h"

#include <QCoreApplication>
#include <QHash>

namespace exchange {

namespace {

// The store of the task folder, or null when it cannot be made: the person is told so, with the
// folder and the system's reason under the message.
std::unique_ptr<kit::TaskStore> storeOrSay()
{
    QString problem;
    std::unique_ptr<kit::TaskStore> store = openTaskStore(taskStoreFolder(), &problem);
    if (!store)
        kit::alert(QStringLiteral("You need to have Microsoft Outlook installed on your computer.")
            + QLatin1Char('\n') + problem);
    return store;
}

// Between tasks the window repaints and the system's events are served; the person's clicks and
// keys wait for the end of the command, so no other command runs inside this one.
void letTheWindowBreathe()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Whether the store has a folder of exactly that name; every folder is looked at, as the count
// may change while they are.
bool hasFolder(kit::TaskStore& store, const QString& name)
{
    bool found = false;
    for (int k = 1; k <= store.FoldersCount(); ++k) {
        if (store.FolderName(k) == name) found = true;
        letTheWindowBreathe();
    }
    return found;
}

QString findFilter(const QString& subject)
{
    QString doubled = subject;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("[Subject] = '") + doubled + QLatin1Char('\'');
}

// A date of the store into a node's date: a date before the store's "none" is written as it comes,
// time of day included, into the node's own date object; none, or one past it, removes the date.
void takeDate(NodeDate& field, const std::optional<kit::TaskDate>& date)
{
    const double seconds = date ? kit::Date::fromQDateTime(date->at)->TotalSeconds() : kStoreNoDate;
    if (seconds < kStoreNoDate)
        status::setDateValue(field, seconds);
    else
        field = nullptr;
}

// The item's values taken over by the task of its subject, or by a new loose node when no task has
// it; false when the node cannot be made.
bool takeItem(
    DragCanvas& canvas, const QHash<QString, DragPicPtr>& byCaption, const kit::TaskItem& item, int& cby)
{
    DragPicPtr node = byCaption.value(item.Subject);
    if (!node) node = AddQuickTask2(canvas, item.Subject, cby);
    if (!node) return false;
    takeDate(node->dateS, item.StartDate);
    takeDate(node->dateD, item.DueDate);
    takeDate(node->dateF, item.DateCompleted);
    node->PDone = item.PercentComplete;
    if (node->PDone == 100) {
        node->Done = true;
        node->status = status::kWordGreen;
    } else {
        node->Done = false;
        if (node->PDone > 0 && !node->dateS) node->dateS = kit::Date::now();
    }
    if (!item.Body.isEmpty()) node->Notes = item.Body;
    canvas.XnodeUpdate(node);
    return true;
}

// The items an import could not read. The first one's reason heads what the person is told, then
// the skipped items are named.
class SkippedItems {
public:
    void note(const kit::UnreadableTaskItem& e)
    {
        if (head_.isEmpty()) head_ = e.text();
        names_ << e.name();
    }

    bool any() const { return !names_.isEmpty(); }

    // `taken`: whether any other item was taken over.
    QString text(bool taken) const
    {
        return list()
            + (taken ? QStringLiteral("; the other tasks were taken.")
                     : QStringLiteral("; no task could be taken, the project is unchanged."));
    }

    // What stopped the import, and what was skipped before it stopped.
    QString stoppedText(const QString& why) const
    {
        return any() ? why + QLatin1Char('\n') + list() + QStringLiteral("; then the import stopped.") : why;
    }

private:
    QString list() const
    {
        constexpr qsizetype kNamed = 10; // a folder of many broken items is not listed whole
        QString text
            = head_ + QStringLiteral("\nSkipped: ") + names_.mid(0, kNamed).join(QStringLiteral(", "));
        if (names_.size() > kNamed) text += QStringLiteral(" and %1 more").arg(names_.size() - kNamed);
        return text;
    }

    QString head_;
    QStringList names_;
};

// The item numbered i, or none for an item that cannot be read, which is noted.
std::optional<kit::TaskItem> readableItem(kit::TaskFolder& folder, int i, SkippedItems& skipped)
{
    try {
        return folder.item(i);
    } catch (const kit::UnreadableTaskItem& e) {
        skipped.note(e);
        return std::nullopt;
    }
}

} // namespace

void exportTasks(DragCanvas& canvas)
{
    OutlookExport(OutlookTaskRows(canvas.mSavedPics));
}

void OutlookExport(const std::vector<OutlookTaskLine>& rows)
{
    if (rows.empty()) {
        kit::alert(QStringLiteral("Project is empty, no data transferred"));
        return;
    }
    const std::unique_ptr<kit::TaskStore> store = storeOrSay();
    if (!store) return;
    const QString caption = rows.front().subject;
    std::unique_ptr<kit::TaskFolder> folder;
    try {
        folder = hasFolder(*store, caption) ? store->Folder(caption) : store->AddFolder(caption);
        for (size_t j = 1; j < rows.size(); ++j) {
            const OutlookTaskLine& row = rows[j];
            std::optional<kit::TaskItem> found = folder->Find(findFilter(row.subject));
            kit::TaskItem item = found ? *found : folder->Add();
            item.Subject = row.subject;
            // Dates go as days; a task without one leaves the item's date as it was.
            if (row.start) item.StartDate = kit::TaskDate::day(*row.start);
            if (row.finish) item.DateCompleted = kit::TaskDate::day(*row.finish);
            if (row.due) item.DueDate = kit::TaskDate::day(*row.due);
            item.PercentComplete = row.percent;
            item.Body = row.body;
            folder->save(item);
            letTheWindowBreathe();
        }
        // The folder's file is written once, when every task is in it.
        folder->commit();
    } catch (const kit::TaskStoreError& e) {
        // The tasks saved before the failure stay in the store, as far as it can be written.
        try {
            if (folder) folder->commit();
        } catch (const kit::TaskStoreError&) {
        }
        kit::alert(e.text());
    }
}

void importTasks(DragCanvas& canvas)
{
    OutlookImport(canvas, TaskMatrix(canvas.mSavedPics));
}

void OutlookImport(DragCanvas& canvas, const std::vector<DragPicPtr>& TaskX)
{
    if (canvas.mSavedPics->empty()) return;
    const QString caption = canvas.mSavedPics->front()->Text;
    int cby = 0;
    // The later of two tasks of the same caption is the one an item reaches.
    QHash<QString, DragPicPtr> byCaption;
    byCaption.reserve(static_cast<qsizetype>(TaskX.size()));
    for (const DragPicPtr& node : TaskX)
        byCaption.insert(node->Text, node);

    const std::unique_ptr<kit::TaskStore> store = storeOrSay();
    if (!store) return;
    const LevelPtr project = canvas.mSavedPics;
    bool changed = false;
    bool stopped = false;
    SkippedItems skipped;
    try {
        if (!hasFolder(*store, caption)) {
            kit::alert(QStringLiteral("Cannot find ") + caption
                + QStringLiteral(" folder in Outlook. Please export data first, or create a ") + caption
                + QStringLiteral(" folder in Outlook."));
            return;
        }
        const std::unique_ptr<kit::TaskFolder> folder = store->Folder(caption);
        const int n = folder->count();
        for (int i = 1; i <= n; ++i) {
            const std::optional<kit::TaskItem> item = readableItem(*folder, i, skipped);
            // The series' own item carries the task's progress: an occurrence of it is not the task.
            if (item && !item->occurrence) {
                if (!takeItem(canvas, byCaption, *item, cby)) {
                    // As after a failure of the store: what was taken over stays, nothing is rolled up.
                    stopped = true;
                    break;
                }
                changed = true;
            }
            letTheWindowBreathe();
            // A project that arrived meanwhile (a download finished) is not the one these items
            // are for: the import ends, and the new project stays as it came.
            if (canvas.mSavedPics != project) return;
        }
        if (changed) canvas.ProjectEdited(DragCanvas::Edit::Mark);
    } catch (const kit::TaskStoreError& e) {
        // What was taken over before the failure stays, and the project knows it changed.
        if (changed) canvas.ProjectEdited(DragCanvas::Edit::Mark);
        kit::alert(skipped.stoppedText(e.text()));
        return;
    }
    if (stopped) {
        kit::alert(skipped.stoppedText(nodeops::outOfMemoryText()));
        return;
    }
    // Nothing taken (an empty folder, occurrences only, or nothing that could be read): the project
    // stays exactly as it was.
    if (!changed) {
        if (skipped.any()) kit::alert(skipped.text(false));
        return;
    }
    UpdateTreeOutlook(canvas);
    canvas.RedrawProject();
    if (skipped.any()) kit::alert(skipped.text(true));
}

DragPicPtr AddQuickTask2(DragCanvas& canvas, const QString& caption, int& cby)
{
    const int x = static_cast<int>((canvas.Width() - 30) * 0.9);
    const int y = static_cast<int>(canvas.Height() * 0.2) + cby;
    cby += 5;
    const kit::Picture picture = nodeops::newCard(QStringLiteral("grey"), true);
    if (picture.isNull()) return nullptr;
    canvas.AddPicture(picture, x, y, false);
    const DragPicPtr node = canvas.mPics->back();
    node->status = status::kWordGrey;
    node->statuscode = status::kGrey;
    node->Text = caption;
    if (canvas.Highlit && canvas.Highlit != node) {
        nodeops::setSelectedLook(canvas, canvas.Highlit, false);
        canvas.RefreshPic(canvas.Highlit);
    }
    canvas.Highlit = node;
    canvas.TextPicRefresh();
    return node;
}

void UpdateTreeOutlook(DragCanvas& canvas)
{
    // Only the level shown has pictures: its centre's card, and a node of it that owns a level.
    const LevelPtr shown = canvas.mPics;
    canvas.WarningFlag = exchange::UpdateTreeOutlook(
        canvas.mSavedPics, [&canvas, &shown](const DragPicPtr& centre, const DragPicPtr& owner) {
            if (owner && canvas.IsShown(owner)) canvas.TextPicRefresh(owner);
            if (!shown->empty() && shown->front() == centre) canvas.UpdateZnode(centre);
        });
    canvas.ShowStatusFace();
}

} // namespace exchange
