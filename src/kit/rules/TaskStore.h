#pragma once
// A task store: folders of tasks that another program keeps, which the project's tasks are sent
// to and their progress taken back from. The calls are those the exchange makes, one for one:
// the store's task folder, its sub-folders counted, named, taken by name or added, and in a folder
// its items counted, taken by number, found by subject or added, each item saved on its own.
// What was saved reaches the store when the folder is committed, once for a whole command.
//
// Every call may fail with a TaskStoreError, whose text is shown to the person as it is; what was
// committed before the failure stays in the store.
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kit {

class TaskStoreError : public std::runtime_error {
public:
    explicit TaskStoreError(const QString& text)
        : std::runtime_error(text.toStdString())
        , text_(text)
    {
    }
    const QString& text() const { return text_; }

private:
    QString text_;
};

// An item of a folder that cannot be read (a date or a percent the store does not understand); the
// folder's other items still can be. `name` names the item to the person: its subject, or its UID
// when it has none.
class UnreadableTaskItem : public TaskStoreError {
public:
    UnreadableTaskItem(const QString& text, const QString& name)
        : TaskStoreError(text)
        , name_(name)
    {
    }
    const QString& name() const { return name_; }

private:
    QString name_;
};

// A date of a task: a day, or a moment of the local clock.
struct TaskDate {
    QDateTime at; // local wall-clock time; midnight for a day
    bool wholeDay = false;

    static TaskDate day(const QDate& d) { return TaskDate { QDateTime(d, QTime(0, 0)), true }; }
};

// One task as the store holds it. A date left empty is no date.
struct TaskItem {
    QString Subject;
    std::optional<TaskDate> StartDate;
    std::optional<TaskDate> DueDate;
    std::optional<TaskDate> DateCompleted;
    int PercentComplete = 0;
    QString Body;
    // The store's own name for the item; empty for an item not saved yet.
    QString id;
    // One occurrence of a recurring task that was moved or changed on its own; the item of the
    // whole series stands for the task.
    bool occurrence = false;
};

class TaskFolder {
public:
    virtual ~TaskFolder() = default;
    virtual QString Name() = 0;
    // The items, numbered from 1 in a stable order.
    virtual int count() = 0;
    // The item numbered i; an item that cannot be read fails with an UnreadableTaskItem. An
    // occurrence is not the task, so it comes as far as it can be read, and never fails.
    virtual TaskItem item(int i) = 0;
    // The first item the filter matches. The one filter understood is "[Subject] = '...'" with
    // every apostrophe of the subject doubled: the item whose subject is exactly that. An
    // occurrence is never found: a subject that only occurrences have is a task of its own.
    virtual std::optional<TaskItem> Find(const QString& filter) = 0;
    // A new item, stored once it is saved.
    virtual TaskItem Add() = 0;
    // Stores the item in the folder: the fields above replace the item's where they differ from
    // it (a date on the day, or at the moment, the item has leaves it as it is; an empty date
    // leaves the item's own), anything else the item held stays. An item below 100 % is not
    // completed: it keeps no completion date.
    virtual void save(TaskItem& item) = 0;
    // Writes what was saved since the last commit into the store.
    virtual void commit() = 0;
};

class TaskStore {
public:
    virtual ~TaskStore() = default;
    // The sub-folders of the store's task folder, numbered from 1.
    virtual int FoldersCount() = 0;
    virtual QString FolderName(int k) = 0;
    // The sub-folder of exactly that name.
    virtual std::unique_ptr<TaskFolder> Folder(const QString& name) = 0;
    virtual std::unique_ptr<TaskFolder> AddFolder(const QString& name) = 0;
};

} // namespace kit
