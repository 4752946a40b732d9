#pragma once
// The task store on disk: one iCalendar file (RFC 5545) per folder, one VTODO per task. A folder's
// name lives in its file (X-WR-CALNAME); the file is named after it, percent-encoded, so that no
// name reaches a path outside the store. Files written by other programs are read without loss:
// what this store does not know of an item (alarms, categories, its own properties), and every
// property a save leaves as it was, is written back as it stood, and a file that cannot be read is
// never written. An item is known by its UID and RECURRENCE-ID: a moved occurrence of a recurring
// task is an item of its own.
#include "kit/rules/TaskStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace exchange {

// One component of an iCalendar file: its content lines (unfolded, as they stand) and the
// components inside it.
struct CalComponent {
    QString name; // upper case: VCALENDAR, VTODO, ...
    QStringList lines; // the component's own properties, without BEGIN and END
    std::vector<CalComponent> children;
};

// The components of a file, or none with the reason when it is not an iCalendar file: a BEGIN
// without its END, an END without its BEGIN, or a line outside every component (the reason quotes
// no more than the head of a line). Lines are unfolded by octets, then decoded one by one: UTF-8,
// but each byte of a line that is no part of a UTF-8 character as Windows-1252.
std::optional<std::vector<CalComponent>> ReadCalendar(QByteArrayView bytes, QString* problem);
// The components as a file, in UTF-8 (what was read as Windows-1252 too): CRLF line ends, lines
// folded at 75 octets, never inside a character.
QByteArray WriteCalendar(const std::vector<CalComponent>& components);

// The name of a content line, upper case, and its value as text (TEXT escapes undone).
QString propertyName(const QString& line);
QString textValue(const QString& line);
// The first line of the component with that property name; empty when there is none.
QString propertyLine(const CalComponent& c, const QString& name);

// The task a VTODO holds; one with a RECURRENCE-ID is an occurrence. A date, percent or text it
// cannot read leaves `problem` saying which, with the head of its value.
kit::TaskItem readItem(const CalComponent& todo, QString* problem);
// Writes the task's fields into the VTODO as TaskFolder::save describes; every other property stays
// as it was. Whether any line changed.
bool writeItem(CalComponent& todo, const kit::TaskItem& item);

// The store's folder: Quillmere/Tasks in the user's data folder ($XDG_DATA_HOME).
QString taskStoreFolder();
// Tests put the store elsewhere; an empty text goes back to the real place.
void setTaskStoreFolderOverride(const QString& folder);

// The store in that folder, or null when the folder cannot be made or used; `problem` then says
// which folder and the system's reason.
std::unique_ptr<kit::TaskStore> openTaskStore(
    const QString& folder = taskStoreFolder(), QString* problem = nullptr);

// The file name of a folder's file.
QString folderFileName(const QString& folderName);

} // namespace exchange
