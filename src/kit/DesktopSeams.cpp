// The seams that are windows (alerts, questions, file and printer dialogs, pop-up menus). Their real
// implementations are filled in on first use, so that the rules, which open no window, need no
// widgets for the other seams.
#include "kit/Controls.h"
#include "kit/Questions.h"
#include "kit/rules/FileTypeRegistry.h"
#include "kit/rules/Seams.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <vector>

namespace kit {

namespace {

// When tests script the person, the box about to run modally is answered once it is up.
void answerWhenUp(QDialog& box)
{
    if (!seams().modalScript.empty() || seams().unscriptedModal)
        QTimer::singleShot(0, &box, [&box] { runModalScript(&box); });
}

// Puts the prompt in a line above the dialog's own controls. Only the toolkit's own dialog has
// room for it: the desktop's dialog is not used then.
void showPrompt(QFileDialog& dialog, const QString& prompt)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    struct Cell {
        QLayoutItem* item = nullptr;
        int row = 0, column = 0, rows = 0, columns = 0;
    };
    std::vector<Cell> cells;
    while (grid->count() > 0) {
        Cell c;
        grid->getItemPosition(0, &c.row, &c.column, &c.rows, &c.columns);
        c.item = grid->takeAt(0);
        cells.push_back(c);
    }
    auto* line = new QLabel(prompt, &dialog);
    line->setObjectName(QStringLiteral("prompt"));
    grid->addWidget(line, 0, 0, 1, -1);
    for (const Cell& c : cells)
        grid->addItem(c.item, c.row + 1, c.column, c.rows, c.columns);
}

QString realFileDialog(const FileDialogRequest& r)
{
    QString filter;
    for (const QString& t : r.fileTypes) {
        if (!filter.isEmpty()) filter += ";;";
        filter += fileTypeFilter(t);
    }
    QString start = r.folder;
    // A save dialog starts with the suggested name in its folder.
    if (r.kind == FileDialogRequest::Save)
        start = r.folder.isEmpty() ? r.defaultName : r.folder + "/" + r.defaultName;
    QFileDialog dialog(QApplication::activeWindow(), r.title, start, filter);
    switch (r.kind) {
    case FileDialogRequest::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a dot gets the type's extension before the dialog checks whether
        // it would replace a file.
        if (!r.fileTypes.isEmpty()) dialog.setDefaultSuffix(fileTypeExtensions(r.fileTypes.front()).value(0));
        break;
    case FileDialogRequest::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!r.acceptLabel.isEmpty()) dialog.setLabelText(QFileDialog::Accept, r.acceptLabel);
    if (!r.prompt.isEmpty()) showPrompt(dialog, r.prompt);
    answerWhenUp(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

void realAlert(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), QString(), QMessageBox::Ok,
        QApplication::activeWindow());
    setBoxText(box, text);
    answerWhenUp(box);
    box.exec();
}

bool realAskYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, QString(), QMessageBox::Yes | QMessageBox::No,
        QApplication::activeWindow());
    setBoxText(box, text);
    box.setDefaultButton(QMessageBox::Yes);
    QTimer::singleShot(0, &box, [&box] { runModalScript(&box); });
    return box.exec() == QMessageBox::Yes;
}

bool realPrintDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

QAction* realPopupMenu(QMenu* menu, const QPoint& at)
{
    return menu->exec(at);
}

} // namespace

void alert(const QString& text)
{
    Seams& s = seams();
    if (!s.alert) s.alert = realAlert;
    s.alert(text);
}

bool askYesNo(const QString& title, const QString& text)
{
    return realAskYesNo(title, text);
}

QString fileDialog(const FileDialogRequest& request)
{
    Seams& s = seams();
    if (!s.fileDialog) s.fileDialog = realFileDialog;
    FileDialogRequest r = request;
    if (r.folder.isEmpty()) r.folder = fileDialogFolder(r.kind);
    const QString chosen = s.fileDialog(r);
    noteChosenFile(chosen, r.kind);
    return chosen;
}

void openUrlOrSay(const QUrl& url)
{
    openUrl(url, [url](bool taken) {
        if (taken) return;
        QString what;
        if (url.isLocalFile()) {
            const QString path = QDir::toNativeSeparators(url.toLocalFile());
            what = (QFileInfo(path).isDir() ? QStringLiteral("the folder:\n") : QStringLiteral("the file:\n"))
                + path;
        } else if (url.scheme() == QLatin1String("mailto")) {
            what = QStringLiteral("the e-mail address:\n") + url.path(QUrl::FullyDecoded);
        } else {
            what = QStringLiteral("the web address:\n") + url.toDisplayString();
        }
        alert(QStringLiteral("No program on this computer could open ") + what);
    });
}

bool printDialog(QPrinter& printer)
{
    Seams& s = seams();
    if (!s.printDialog) s.printDialog = realPrintDialog;
    return s.printDialog(printer);
}

QAction* popupMenu(QMenu* menu, const QPoint& at)
{
    Seams& s = seams();
    if (!s.popupMenu) s.popupMenu = realPopupMenu;
    return s.popupMenu(menu, at);
}

} // namespace kit
