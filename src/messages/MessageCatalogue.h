#pragma once
// The numbered messages of the message window: the text of each code, with the caller's value put
// in where the message carries one. Every blank and line break counts, because the window sizes
// itself by the number of characters.
#include <QString>
#include <optional>

namespace messages {

// The text of message `code`. `mstring` is the value a caller inserts (a version, a path or a file
// name); `projectFileName` is the project file's name (code 9). No text for a code that does not
// exist.
std::optional<QString> messageText(int code, const QString& mstring, const QString& projectFileName);

} // namespace messages
