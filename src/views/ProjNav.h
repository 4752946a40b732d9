#pragma once
// The multi-project navigator: every project file of one folder, the master folder, listed with the
// project's caption, a bar in its status colour judged against today and its percent done. A double
// click opens the project in the main window; a save of a listed file brings its row up to date
// (DragCanvas::ProjNavRefresh). The files are read by the navigator's own reader into trees of
// their own, so the project shown is never touched.
//
// A scan runs to its end inside the event that started it. It repaints its bar between files with
// user input held back, so no handler of this window or another runs inside it; a close that
// arrives meanwhile stops it after the file in hand.
#include "kit/Window.h"
#include "navigator/rules/Navigator.h"

#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class ProjNav : public kit::Window, public kit::ImplicitInstance<ProjNav> {
    Q_OBJECT
public:
    ProjNav();
    ~ProjNav() override;

    static constexpr int kFormWidth = 635;
    static constexpr int kFormHeight = 400;
    // A scan that takes longer than this many ticks (half a second) shows its bar.
    static constexpr int kBarDelay = 30;

    // --- The form, in creation order ----------------------------------------------------------
    QTreeWidget* LBPN = nullptr;
    QLineEdit* EF1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticText3 = nullptr;

    // Lists the project files of the folder after the rows already listed.
    void ScanFolder(const QString& folder);
    // The navigator's code of a status word (red 1, yellow 2, blue 3, green 5, else 4).
    static int GetStatusCode(const QString& word);
    // Shows the code's bar and the percent in the row.
    void UpdateRow(int row, int code, int percent);

    // The rows: how many, and each row's file (absolute path), code, caption and percent text.
    int RowCount() const;
    QString RowFile(int row) const;
    int RowCode(int row) const;
    QString RowName(int row) const;
    QString RowPercent(int row) const;

    // The handlers of the form.
    void LBPN_DoubleClick(QTreeWidgetItem* item);
    void EF1_Return();
    void PushButton1_Action();
    void SortBy(int column, Qt::SortOrder order);

    bool Scanning() const { return scanning_; }

protected:
    void Event_Close() override;
    void Event_Activate() override;

private:
    void addRow(const navigator::ProjRow& row, const QString& file);
    // Empties the list and lists the folder, which becomes the master folder.
    void rescan(const QString& folder);
    void showBar();
    void repaintNow();

    bool scanning_ = false;
    bool sorting_ = false;
    // A close arrived while a scan ran: the scan stops and the window goes when it has.
    bool closedWhileScanning_ = false;
};

// Shows the navigator, made on first use, and brings it to the front.
void showProjectNavigator();
