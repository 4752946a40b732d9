#pragma once
// Text in the single-byte encoding older programs on other systems write.
#include <QByteArrayView>
#include <QString>

namespace kit {

// Windows-1252: bytes 0x80 to 0x9F are its own characters (the five it leaves undefined stay the
// control characters of those codes), every other byte is the Latin-1 character of its code.
QString fromWindows1252(QByteArrayView bytes);

} // namespace kit
