// The kit's multi-line field takes text from every way in, and nothing from data that holds none
// (an empty clipboard, a picture), where a bare Qt field crashes.
#include "kit/TextArea.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <memory>

namespace {

QClipboard& clipboard()
{
    return *QGuiApplication::clipboard();
}

// The data a row pastes; made afresh for each paste, since the clipboard takes it.
struct Data {
    const char* name;
    std::function<QMimeData*()> make;
    QString inserted;
};

// One way in for `data`: puts it where that way takes it from and pastes or drops it.
struct Path {
    const char* name;
    std::function<void(kit::TextArea&, const Data&)> paste;
};

void onClipboard(const Data& data)
{
    clipboard().setMimeData(data.make());
}

} // namespace

TEST(TextArea, InsertsTheTextOfWhatIsPastedAndNothingWithoutText)
{
    const Data datas[] = {
        { "no formats (nothing copied yet)", [] { return new QMimeData; }, QString() },
        { "a picture, no text",
            [] {
                auto* d = new QMimeData;
                QImage picture(4, 4, QImage::Format_RGB32);
                picture.fill(Qt::red);
                d->setImageData(picture);
                return d;
            },
            QString() },
        { "text",
            [] {
                auto* d = new QMimeData;
                d->setText(QStringLiteral("two\nlines"));
                return d;
            },
            QStringLiteral("two\nlines") },
    };
    const Path paths[] = {
        { "Ctrl+V",
            [](kit::TextArea& f, const Data& d) {
                onClipboard(d);
                QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
            } },
        { "Shift+Insert",
            [](kit::TextArea& f, const Data& d) {
                onClipboard(d);
                QTest::keyClick(&f, Qt::Key_Insert, Qt::ShiftModifier);
            } },
        // What the windows' own Cut/Copy/Paste menus call.
        { "a Paste menu item",
            [](kit::TextArea& f, const Data& d) {
                onClipboard(d);
                f.paste();
            } },
        // The field's standard menu, opened on text; another program takes the clipboard while it is up.
        { "the standard menu's Paste",
            [](kit::TextArea& f, const Data& d) {
                clipboard().setText(QStringLiteral("copied before"));
                const std::unique_ptr<QMenu> menu(f.createStandardContextMenu());
                QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
                ASSERT_NE(paste, nullptr);
                ASSERT_TRUE(paste->isEnabled());
                onClipboard(d);
                paste->trigger();
            } },
        { "a drop",
            [](kit::TextArea& f, const Data& d) {
                const std::unique_ptr<QMimeData> dropped(d.make());
                const QPoint at(f.viewport()->width() - 5, f.viewport()->height() - 5);
                QDragEnterEvent enter(at, Qt::CopyAction, dropped.get(), Qt::LeftButton, {});
                QCoreApplication::sendEvent(f.viewport(), &enter);
                QDropEvent drop(QPointF(at), Qt::CopyAction, dropped.get(), Qt::LeftButton, {});
                QCoreApplication::sendEvent(f.viewport(), &drop);
            } },
    };
    kit::TextArea field;
    field.resize(300, 200);
    field.show();
    field.activateWindow();
    field.setFocus();
    for (const Path& path : paths) {
        for (const Data& data : datas) {
            SCOPED_TRACE(std::string(path.name) + ", " + data.name);
            field.setPlainText(QStringLiteral("kept "));
            field.moveCursor(QTextCursor::End);
            path.paste(field, data);
            EXPECT_EQ(field.toPlainText(), QStringLiteral("kept ") + data.inserted);
        }
    }
    clipboard().clear();
}
