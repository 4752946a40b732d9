#pragma once
// The small settings files of the FTP windows ("qm.cfd" for the report upload, "rf.cfd" for remote
// projects): server, user name, password frame and folder, each wrapped in several layers of
// Base64 between a marker, random filler and a closing value. The layers only keep the names from
// being read at a glance; they protect nothing, which is why the windows keep passwords in the
// desktop keyring and write an empty password here.
#include <QByteArray>
#include <QString>
#include <optional>

class QRandomGenerator;

namespace net {

struct RemoteSettings {
    QString server;
    QString user;
    QString password;
    QString folder;
    bool operator==(const RemoteSettings&) const = default;
};

// Every write draws its layer count from those at which server and user name still fit their
// one-byte lengths; a password beyond this many bytes has no room at all.
constexpr int kLongestStoredPassword = 136;

// The file's bytes, or nothing when server or user name fit no layer count or the password is too
// long (the caller keeps the old file and tells the user).
std::optional<QByteArray> WriteRemoteSettings(const RemoteSettings& settings, QRandomGenerator& random);

// What a file gave. A damaged or foreign file gives what could be read up to the damage: a field
// that is cut, not Base64, not UTF-8, or whose layer count is out of range stays empty.
RemoteSettings ReadRemoteSettings(const QByteArray& file);

} // namespace net
