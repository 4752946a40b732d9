#pragma once
// The report upload window: server, user name, password, server folder and report name, whether
// the settings are kept and the chart goes along, and Start, which uploads "report.html" (and the
// chart picture) over FTP with progress in the status line and the bar. The settings are kept in
// "qm.cfd" in the settings folder; a kept password goes to the desktop keyring, never the file.
#include "remote/RemoteForm.h"

#include <QString>

class FTPWin : public RemoteForm, public kit::ImplicitInstance<FTPWin> {
    Q_OBJECT
public:
    FTPWin();
    ~FTPWin() override;

    // The open window, or a new one over the main window's project; titled "FTP Report Upload".
    static FTPWin& instance();

    // Where the settings are kept, and the keyring's key of their password.
    static QString settingsPath();

    void StartFTP();
    void ResetFTP(bool success) override;
    // Composes the chart and writes "repchart.png" into the report folder; false when it could not.
    bool SavePlot();

    // The chart picture's name on the server for a report name.
    static QString ChartName(const QString& reportName);

    // The transfer's files and names.
    QString file1;
    QString file2;
    bool file2sent = false;
    QString plotname;
    QString repname;

protected:
    void Event_Open() override;
    QString settingsFile() const override { return settingsPath(); }

private:
    void StartBtn_Action() override;
    void FTPS_LoggedIn();
    void FTPS_ChangedDirectory();
    void FTPS_FileComplete();
    void FTPS_ProgressChange(const QString& detail);
    void FTPS_ProtocolError(const net::FTPResponse& reply);
};
