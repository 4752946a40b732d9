// libFuzzer target of the FTP windows' settings reader: any bytes give settings without a crash,
// and settings read from anything are written and read back unchanged when they fit.
#include "net/rules/RemoteSettingsFile.h"

#include <QRandomGenerator>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const net::RemoteSettings read = net::ReadRemoteSettings(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QRandomGenerator random(static_cast<quint32>(size));
    if (const auto again = net::WriteRemoteSettings(read, random)) {
        if (!(net::ReadRemoteSettings(*again) == read)) std::abort();
    }
    return 0;
}
