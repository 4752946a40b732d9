// The desktop's opener run for an address, and its answer read when it ends. The address is the
// opener's one argument (no shell reads it). The window goes on meanwhile: without a desktop
// session the opener waits until the program it started has ended, and only then answers.
#include "kit/rules/Seams.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace kit {

namespace {

// A local file goes as its absolute path: as a file address the opener would cut its name at a
// '#' or '?'. Anything else goes as its encoded address.
QString openerArgument(const QUrl& url)
{
    if (url.isLocalFile()) return QFileInfo(url.toLocalFile()).absoluteFilePath();
    return QString::fromLatin1(url.toEncoded());
}

} // namespace

void openWithDesktop(const QUrl& url, UrlHandlerSeam::Answer answer)
{
    QCoreApplication* app = QCoreApplication::instance();
    auto* opener = new QProcess(app);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments(QStringList { openerArgument(url) });
    // The program started inherits this program's output, not a pipe that would break when this
    // program ends, and reads no input of ours.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());

    // Answered once: a start that fails ends without `finished`, a crash reports both.
    auto pending = std::make_shared<UrlHandlerSeam::Answer>(std::move(answer));
    const auto reply = [opener, pending](bool taken) {
        opener->deleteLater();
        UrlHandlerSeam::Answer answerNow = std::move(*pending);
        *pending = nullptr;
        // An opener stopped as the program closes tells nobody.
        if (answerNow && !QCoreApplication::closingDown()) answerNow(taken);
    };
    QObject::connect(opener, &QProcess::finished, opener, [reply](int code, QProcess::ExitStatus status) {
        reply(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [reply](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) reply(false);
    });
    if (app) {
        // An opener still waiting for its program is let go when this program quits; the program it
        // started goes on.
        QObject::connect(app, &QCoreApplication::aboutToQuit, opener, [opener] {
            opener->disconnect();
            opener->kill();
            opener->waitForFinished();
        });
    }
    opener->start();
}

} // namespace kit
