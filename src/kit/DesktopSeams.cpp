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
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace kit {

namespace {

QString realFileDialog(const FileDialogRequest& r)
{
    QString filter;
    for (const QString& t : r.fileTypes) {
        if (!filter.isEmpty()) filter += ";;";
        filter += fileTypeFilter(t);
    }
    switch (r.kind) {
    case FileDialogRequest::Open:
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.folder, filter);
    case FileDialogRequest::Save: {
        QString start = r.folder.isEmpty() ? r.defaultName : r.folder + "/" + r.defaultName;
        QFileDialog dialog(QApplication::activeWindow(), r.title, start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a dot gets the type's extension before the dialog checks whether
        // it would replace a file.
        if (!r.fileTypes.isEmpty()) dialog.setDefaultSuffix(fileTypeExtensions(r.fileTypes.front()).value(0));
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.selectedFiles().value(0);
    }
    case FileDialogRequest::Folder:
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), r.title, r.folder);
    }
    return {};
}

void realAlert(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), QString(), QMessageBox::Ok,
        QApplication::activeWindow());
    setBoxText(box, text);
    if (!seams().modalScript.empty() || seams().unscriptedModal) {
        QTimer::singleShot(0, &box, [&box] { runModalScript(&box); });
    }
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
