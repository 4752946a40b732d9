#pragma once
// What the e-mail windows' tests share: the settings folder in a fresh temporary folder, no
// keyring (a test that wants one starts its own), alerts collected, and the settings file's bytes.
#include "email/EmailWin.h"
#include "kit/rules/Files.h"
#include "kit/rules/Seams.h"
#include "net/SecretStore.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>

namespace qmtest {

class EmailPlace {
public:
    void enter()
    {
        ASSERT_TRUE(folder.isValid());
        kit::folders::setInstalledOverride(0);
        kit::folders::setApplicationFolderOverride(folder.path());
        net::secretBackend() = net::noKeyring();
        kit::seams().alert = [this](const QString& text) { alerts << text; };
    }
    static void leave() { net::resetSecretBackend(); }

    static QByteArray settingsFile()
    {
        QByteArray bytes;
        kit::readFileBytes(EmailWin::settingsPath(), bytes);
        return bytes;
    }
    static void putSettings(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(EmailWin::settingsPath()).path());
        ASSERT_TRUE(kit::writeFileAtomically(EmailWin::settingsPath(), bytes));
    }

    // The person at a field's menu: the items shown go to `menu`, and the item named `choice`
    // (read when the menu opens) is chosen; none when no item has that name.
    QString choice;
    QStringList menu;
    void answerMenus()
    {
        kit::seams().popupMenu = [this](QMenu* m, const QPoint&) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* a : m->actions()) {
                menu << a->text();
                if (a->text() == choice) chosen = a;
            }
            return chosen;
        };
    }

    QTemporaryDir folder;
    QStringList alerts;
};

} // namespace qmtest
