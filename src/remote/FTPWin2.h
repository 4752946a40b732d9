#pragma once
// The remote project window: the same server form as the report upload, a file name on the server,
// and Start, which either saves the open project to a private temporary copy and uploads it, or
// downloads the named file and opens it in its place. The window's title chooses which, at every
// Start: a title beginning with "Open" downloads. The settings are kept in "rf.cfd" in the settings
// folder, a kept password in the desktop keyring.
#include "remote/RemoteForm.h"

#include <QString>
#include <optional>

class QMenu;

class FTPWin2 : public RemoteForm, public kit::ImplicitInstance<FTPWin2> {
    Q_OBJECT
public:
    FTPWin2();
    ~FTPWin2() override;

    // The open window, or a new one; then titled `title`.
    static FTPWin2& show(const QString& title);
    static QString settingsPath();

    // The name proposed for the project on the server: its file name, else its caption plus
    // ".qmx", without blanks and in lower case.
    static QString ProposedName(const QString& fileName, const QString& caption);

    void StartBtn_Action() override;
    void ContextualMenu1_Action(const QString& item);

    int mode = 1; // 1 upload, 2 download
    bool directoryok = false; // the change to the server folder succeeded in this transfer
    QMenu* ContextualMenu1 = nullptr;
    // Which field's menu was opened last: "server", "user", "dir" or "fname".
    QString caller;
    QString file1;
    QString repname;

protected:
    void Event_Open() override;
    void Event_Close() override;
    QString settingsFile() const override { return settingsPath(); }
    void StartFTP();
    void ResetFTP(bool success) override;

private:
    void FTPS_ChangedDirectory();
    void FTPS_FileComplete();
    void FTPS_ProgressChange(const QString& detail);
    void FTPS_ProtocolError(const net::FTPResponse& reply);
    // An upload that did not finish leaves the project as modified as it was before the copy.
    void restoreModified();

    std::optional<bool> modifiedBeforeCopy_;
};
