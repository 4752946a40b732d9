#pragma once
// A canvas of the main window's size, project trees built field by field, and helpers to write,
// read and compare project files.
#include "kit/Date.h"
#include "kit/Files.h"
#include "messages/MsgWin.h"
#include "model/DragCanvas.h"
#include "support/CanvasSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

namespace pftest {

// 2024-03-01, 03-04, 03-09 and 03-15 at midnight.
inline double day(int y, int m, int d)
{
    return static_cast<double>(kit::Date::daysFromCivil(y, m, d)) * 86400.0;
}

inline DragPicPtr node(
    const QString& caption, int x, int y, bool ring, const QString& word = QStringLiteral("grey"))
{
    auto n = std::make_shared<DragPic>();
    n->Text = caption;
    n->x = x;
    n->y = y;
    n->BelongToCluster = ring;
    n->cposition = ring ? 0 : -1;
    n->cangle = ring ? 0 : -1;
    n->status = word;
    return n;
}

// Gives the node a sub-level whose centre is its twin.
inline DragPicPtr twinOf(const DragPicPtr& owner, int cx, int cy)
{
    auto c = node(owner->Text, cx, cy, true, owner->status);
    c->cangle = -1;
    c->dateD = owner->dateD;
    c->dateS = owner->dateS;
    c->dateF = owner->dateF;
    c->PDone = owner->PDone;
    c->Done = owner->Done;
    c->ParentNode = owner;
    owner->mPics->push_back(c);
    owner->HasLink = true;
    return c;
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

inline QStringList linesOf(const QString& path)
{
    return kit::splitLines(QString::fromUtf8(readBytes(path)));
}

// The text of the message box, when one is up.
inline QString shownMessage()
{
    MsgWin* box = MsgWin::existing();
    return box && !box->isClosed() ? box->Mbox->text() : QString();
}
inline QString shownTitle()
{
    MsgWin* box = MsgWin::existing();
    return box && !box->isClosed() ? box->windowTitle() : QString();
}
inline int shownCode()
{
    MsgWin* box = MsgWin::existing();
    return box && !box->isClosed() ? box->CurrentCode : -1;
}
inline void dismissMessage()
{
    if (MsgWin* box = MsgWin::existing()) box->Close();
    qmtest::processEvents();
}

// Every stored field of two trees, level by level; a failure names the path of the node.
void expectSameTree(const CanvasLevel& a, const CanvasLevel& b, const QString& path = QStringLiteral("top"));

class ProjectTest : public ::testing::Test {
protected:
    std::unique_ptr<DragCanvas> owned;
    DragCanvas* canvas = nullptr;
    QTemporaryDir dir;

    void SetUp() override
    {
        qmtest::setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        ASSERT_TRUE(dir.isValid());
        make(865, 545);
    }
    void TearDown() override { dismissMessage(); }

    DragCanvas& make(int w, int h)
    {
        owned = qmtest::canvasLikeMainWindow(w, h);
        canvas = owned.get();
        return *canvas;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Saves the canvas's project to `file` through Save As, answering the dialog.
    void saveAs(const QString& file)
    {
        kit::seams().fileDialog = [file](const kit::FileDialogRequest&) { return file; };
        canvas->SaveProject(2);
        kit::seams().fileDialog = nullptr;
    }

    // Makes the canvas's top level the given project.
    void setProject(const LevelPtr& top)
    {
        canvas->mSavedPics = top;
        canvas->mPics = top;
        canvas->TaskList.clear();
        canvas->Highlit.reset();
    }

    // Reads a file with the reader alone, as the open commands prepare it.
    void read(const QString& file)
    {
        canvas->readerr = false;
        canvas->readerrnum = 0;
        canvas->mPics = newLevel();
        canvas->TaskList.clear();
        canvas->OpenProjectFile(file);
    }

    QString fixture(const QString& name, const QByteArray& bytes)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeBytes(p, bytes));
        return p;
    }
};

// The project of the format's example: "Website" with "Design" (notes, a sub-level holding
// "Sketch"), "Build" (in the focus zone) and a loose web link "Specs", on an 865 x 545 canvas.
LevelPtr websiteProject();

// The example file exactly as the writer produces it.
QByteArray websiteFile();

} // namespace pftest
