// The link properties dialog, reached from the main window's Add Hyperlink button, the Edit Task
// button and a contextual click on a link node.
#include "dialogs/DialogFixture.h"
#include "dialogs/Elink.h"
#include "dialogs/Window2.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class LinkDialog : public DialogTest {
protected:
    // Adds a link node with the toolbar button; the dialog that opens is returned (left open).
    Elink* addLink()
    {
        click(w->Button19);
        Elink* dialog = Elink::existing();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // A link node as a project file brings it.
    DragPicPtr addStoredLink(const QString& caption, const QString& path, int type)
    {
        return addTask(caption, false, [&](DragPic& n) {
            n.isLink = true;
            n.LinkPath = path;
            n.LinkType = type;
        });
    }
    static QRadioButton* kindButton(Elink* d, int kind)
    {
        return kind == 2 ? d->RadioButton2 : kind == 3 ? d->RadioButton3 : d->RadioButton1;
    }
    // What the person sees of the kind-dependent controls: label, Get File shown, Paste shown.
    static std::tuple<QString, bool, bool> kindLook(Elink* d)
    {
        return { d->StaticText2->text(), d->GetFile->isVisible(), d->PasteLink->isVisible() };
    }

    QList<QUrl> opened;
    void recordOpenedUrls()
    {
        kit::seams().openUrl = [this](const QUrl& u) {
            opened << u;
            return true;
        };
    }
};

} // namespace

TEST_F(LinkDialog, AddHyperlinkThenOkStoresTheLinkAndGoingDownFollowsIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("beds and paths\n");
    }
    struct Case {
        const char* name;
        int kind;
        QString typed; // empty: the file comes from Get File
        QString stored;
        QUrl followed;
    };
    const Case cases[] = {
        { "Garden plans", 1, "www.example.org/plan", "http://www.example.org/plan",
            QUrl("http://www.example.org/plan") },
        { "Secure site", 1, "https://example.org/a?b=1", "https://example.org/a?b=1",
            QUrl("https://example.org/a?b=1") },
        { "Ann", 2, "ann@example.org", "ann@example.org", QUrl("mailto:ann@example.org") },
        { "Plan file", 3, QString(), file, QUrl::fromLocalFile(file) },
    };
    recordOpenedUrls();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const size_t before = pad->mPics->size();
        pad->projmod = false;
        kit::seams().fileDialog = [&](const kit::FileDialogRequest& r) {
            EXPECT_EQ(r.kind, kit::FileDialogRequest::Open);
            EXPECT_TRUE(r.fileTypes.isEmpty()) << "any file may be linked";
            return file;
        };
        qmtest::whenModal([&](QWidget* window) {
            auto* d = qobject_cast<Elink*>(window);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Title(), "Link Properties");
            EXPECT_EQ(d->EditField2->text(), "");
            EXPECT_EQ(d->EditField1->text(), "http://");
            EXPECT_TRUE(d->RadioButton1->isChecked());
            QTest::keyClicks(d->EditField2, k.name);
            click(kindButton(d, k.kind));
            if (k.typed.isEmpty()) {
                click(d->GetFile);
                EXPECT_EQ(d->EditField1->text(), file);
                EXPECT_EQ(pad->Highlit->LinkPath, "") << "the chosen file waits for OK";
            } else {
                retype(d->EditField1, k.typed);
            }
            click(d->OK);
        });
        click(w->Button19);

        EXPECT_EQ(Elink::existing(), nullptr);
        ASSERT_EQ(pad->mPics->size(), before + 1);
        const DragPicPtr link = pad->mPics->back();
        EXPECT_EQ(pad->Highlit, link);
        EXPECT_TRUE(link->isLink);
        EXPECT_EQ(link->Text, k.name);
        EXPECT_EQ(link->LinkPath, k.stored);
        EXPECT_EQ(link->LinkType, k.kind);
        EXPECT_EQ(link->status, "grey") << "the dialog leaves the status alone";
        EXPECT_TRUE(pad->projmod);

        opened.clear();
        click(w->Button7);
        EXPECT_EQ(opened, QList<QUrl> { k.followed });
    }
    // The caption is drawn on the node.
    qmtest::grab(w, QStringLiteral("map"));
}

TEST_F(LinkDialog, ClosingWithoutStoringKeepsOrRemovesTheNewLink)
{
    enum Close { CancelButton, EscapeInName, EscapeInLink, EscapeOnButton, CloseBox };
    struct Case {
        const char* what;
        QString name, link; // typed; a null link leaves the field's "http://"
        Close how;
        bool kept;
    };
    const Case cases[] = {
        { "closed at once with Cancel", {}, {}, CancelButton, false },
        { "closed at once with Escape in the name", {}, {}, EscapeInName, false },
        { "closed at once with Escape in the link", {}, {}, EscapeInLink, false },
        { "closed at once with Escape on a button", {}, {}, EscapeOnButton, false },
        { "closed at once with the close box", {}, {}, CloseBox, false },
        { "link emptied, then Cancel", {}, "", CancelButton, false },
        { "a name but no link", "Later", {}, CancelButton, true },
        { "a link but no name", {}, "example.org", CloseBox, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const size_t before = pad->mPics->size();
        Elink* d = addLink();
        ASSERT_NE(d, nullptr);
        const DragPicPtr link = pad->Highlit;
        if (!k.name.isEmpty()) QTest::keyClicks(d->EditField2, k.name);
        if (!k.link.isNull()) retype(d->EditField1, k.link);
        switch (k.how) {
        case CancelButton:
            click(d->CancelButton);
            break;
        case EscapeInName:
            QTest::keyClick(d->EditField2, Qt::Key_Escape);
            break;
        case EscapeInLink:
            QTest::keyClick(d->EditField1, Qt::Key_Escape);
            break;
        case EscapeOnButton:
            QTest::keyClick(d->RadioButton1, Qt::Key_Escape);
            break;
        case CloseBox:
            d->close();
            break;
        }
        qmtest::processEvents();
        EXPECT_EQ(Elink::existing(), nullptr);
        if (k.kept) {
            ASSERT_EQ(pad->mPics->size(), before + 1);
            EXPECT_EQ(pad->mPics->back(), link);
            EXPECT_EQ(link->Text, "") << "nothing typed is stored";
            EXPECT_EQ(link->LinkPath, "");
            EXPECT_EQ(link->LinkType, 0);
        } else {
            EXPECT_EQ(pad->mPics->size(), before);
            EXPECT_EQ(pad->Highlit, nullptr);
        }
        EXPECT_TRUE(w->isActiveWindow() || w->hasFocus()) << "the main window has the keyboard again";
    }
}

TEST_F(LinkDialog, AStoredLinkIsKeptWhenItsFieldsAreClearedAndCancelled)
{
    const DragPicPtr link
        = addStoredLink(QStringLiteral("Shop"), QStringLiteral("http://shop.example.org"), 1);
    const DragPicPtr task = addTask(QStringLiteral("Plant roses"));
    const size_t before = pad->mPics->size();

    // A contextual click on the link node selects it and opens its dialog, filled from it.
    clickNode(link, Qt::RightButton);
    Elink* d = Elink::existing();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pad->Highlit, link);
    EXPECT_EQ(d->Title(), "Link Properties");
    EXPECT_EQ(d->EditField2->text(), "Shop");
    EXPECT_EQ(d->EditField1->text(), "http://shop.example.org");
    retype(d->EditField2, QString());
    retype(d->EditField1, QString());
    click(d->CancelButton);
    qmtest::processEvents();
    EXPECT_EQ(pad->mPics->size(), before);
    EXPECT_EQ(link->Text, "Shop");
    EXPECT_EQ(link->LinkPath, "http://shop.example.org");

    // The Edit Task button opens the same dialog for a selected link, the properties for a task.
    clickNode(task);
    click(w->Button15);
    EXPECT_EQ(Elink::existing(), nullptr);
    ASSERT_NE(Window2::existing(), nullptr);
    Window2::existing()->Close();
    qmtest::processEvents();
    clickNode(link);
    click(w->Button15);
    d = Elink::existing();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->EditField2->text(), "Shop");

    // A name emptied while the address stays valid is stored, and the node stays.
    retype(d->EditField2, QString());
    click(d->OK);
    qmtest::processEvents();
    EXPECT_EQ(Elink::existing(), nullptr);
    EXPECT_EQ(pad->mPics->size(), before);
    EXPECT_EQ(link->Text, "");
    EXPECT_EQ(link->LinkType, 1);
}

TEST_F(LinkDialog, OkWarnsWhenTheLinkDoesNotFitItsKind)
{
    struct Case {
        int kind;
        QString typed;
        int code;
        const char* text;
        int caret; // -1: not checked
    };
    const Case cases[] = {
        { 1, "", 23, "You left the link address field blank.", 0 },
        { 1, "http://", 23, "You left the link address field blank.", 7 },
        { 1, "HTTP://", 23, "You left the link address field blank.", 7 },
        { 1, "intranet", 24, "You've entered an invalid web address.", 8 },
        { 1, "ftp://files.example.org", 24, "You've entered an invalid web address.", 23 },
        { 2, "", 25, "You left the email address field blank.", -1 },
        { 2, "ann.example.org", 26, "You've entered an invalid email address.", -1 },
        { 3, "", 27, "You left the file link field blank.", -1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString() + " as kind " + std::to_string(k.kind));
        Elink* d = addLink();
        ASSERT_NE(d, nullptr);
        const DragPicPtr link = pad->Highlit;
        QTest::keyClicks(d->EditField2, "Named");
        click(kindButton(d, k.kind));
        retype(d->EditField1, k.typed);
        d->EditField1->setCursorPosition(0);
        pad->projmod = false;
        click(d->OK);

        EXPECT_EQ(messageText(), k.text);
        EXPECT_EQ(takeMessage(), std::make_pair(k.code, QStringLiteral("Warning")));
        ASSERT_EQ(Elink::existing(), d) << "the dialog stays open";
        EXPECT_EQ(d->focusWidget(), d->EditField1);
        if (k.caret >= 0) {
            EXPECT_EQ(d->EditField1->cursorPosition(), k.caret);
        }
        EXPECT_EQ(d->EditField1->text(), k.typed) << "everything stays as typed";
        EXPECT_EQ(link->Text, "");
        EXPECT_EQ(link->LinkType, 0);
        EXPECT_TRUE(pad->projmod) << "OK counts as a change even when refused";
        click(d->CancelButton);
        qmtest::processEvents();
    }
}

TEST_F(LinkDialog, AcceptedAddressesAreStoredTheWayTheirKindWants)
{
    struct Case {
        int kind;
        QString typed, stored;
    };
    const Case cases[] = {
        { 1, "example.com", "http://example.com" },
        { 1, "HTTP://Example.com", "HTTP://Example.com" },
        { 1, "https://example.com", "https://example.com" },
        { 1, ".", "http://." },
        { 2, "bob@host", "bob@host" },
        { 3, "/no/such/file.pdf", "/no/such/file.pdf" },
        { 3, "http://", "http://" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        Elink* d = addLink();
        ASSERT_NE(d, nullptr);
        const DragPicPtr link = pad->Highlit;
        click(kindButton(d, k.kind));
        retype(d->EditField1, k.typed);
        click(d->OK);
        qmtest::processEvents();
        EXPECT_EQ(takeMessage().first, -1);
        EXPECT_EQ(Elink::existing(), nullptr);
        EXPECT_EQ(pad->Highlit, link) << "an accepted link stays, even without a name";
        EXPECT_EQ(link->LinkPath, k.stored);
        EXPECT_EQ(link->LinkType, k.kind);
    }
}

TEST_F(LinkDialog, ChoosingAKindRewritesTheLinkAndShowsItsButtons)
{
    Elink* d = addLink();
    ASSERT_NE(d, nullptr);
    using Look = std::tuple<QString, bool, bool>;
    EXPECT_EQ(kindLook(d), Look("Link:", false, true));
    EXPECT_EQ(d->width(), 545) << "widened when it opens";

    click(d->RadioButton2);
    EXPECT_EQ(d->EditField1->text(), "");
    EXPECT_EQ(kindLook(d), Look("Email:", false, true));
    click(d->RadioButton3);
    EXPECT_EQ(kindLook(d), Look("Link:", true, false));
    click(d->RadioButton1);
    EXPECT_EQ(d->EditField1->text(), "http://");
    click(d->RadioButton2);
    QTest::keyClicks(d->EditField1, "bob@example.org");
    click(d->RadioButton1);
    EXPECT_EQ(d->EditField1->text(), "http://bob@example.org");
    retype(d->EditField1, "HTTPS://example.org");
    click(d->RadioButton3);
    click(d->RadioButton1);
    EXPECT_EQ(d->EditField1->text(), "HTTPS://example.org") << "an address of its own scheme keeps it";
    click(d->CancelButton);
    qmtest::processEvents();

    // Stored links open as their kind, with the address as stored.
    struct Case {
        int type;
        QString path;
        Look look;
        QRadioButton* Elink::*selected;
    };
    const Case cases[] = {
        { 2, "ann@example.org", { "Email:", false, true }, &Elink::RadioButton2 },
        { 3, "/home/ann/plan.odt", { "Link:", true, false }, &Elink::RadioButton3 },
        { 1, "http://example.org", { "Link:", false, true }, &Elink::RadioButton1 },
        { 0, "typed.example.org", { "Link:", false, true }, &Elink::RadioButton1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        const DragPicPtr link = addStoredLink(QStringLiteral("Stored"), k.path, k.type);
        clickNode(link, Qt::RightButton);
        d = Elink::existing();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE((d->*k.selected)->isChecked());
        EXPECT_EQ(kindLook(d), k.look);
        EXPECT_EQ(d->EditField1->text(), k.path);
        d->close();
        qmtest::processEvents();
    }
}

TEST_F(LinkDialog, KeysLimitsClipboardAndGetFile)
{
    Elink* d = addLink();
    ASSERT_NE(d, nullptr);
    const DragPicPtr link = pad->Highlit;

    QTest::keyClicks(d->EditField2, QString(60, QLatin1Char('n')));
    EXPECT_EQ(d->EditField2->text().size(), 55);
    QTest::keyClicks(d->EditField1, QString(300, QLatin1Char('x')));
    EXPECT_EQ(d->EditField1->text().size(), 307) << "the link takes any length";
    QTest::keyClick(d->EditField2, Qt::Key_Return);
    QTest::keyClick(d->EditField1, Qt::Key_Return);
    qmtest::processEvents();
    EXPECT_EQ(Elink::existing(), d) << "Return in a field does nothing";

    // The fields' contextual menu: Cut, Copy and Paste on the selection.
    QClipboard* clipboard = QGuiApplication::clipboard();
    QStringList menus;
    auto answer = [&](const QString& item) { qmtest::chooseFromMenus(item, &menus); };
    retype(d->EditField2, "Garden shop");
    d->EditField2->setSelection(7, 4);
    answer("Cut");
    QTest::mouseClick(d->EditField2, Qt::RightButton);
    EXPECT_EQ(d->cefield, 2);
    EXPECT_EQ(clipboard->text(), "shop");
    EXPECT_EQ(d->EditField2->text(), "Garden ");
    retype(d->EditField1, "http://old.example.org");
    d->EditField1->setSelection(7, 3);
    answer("Paste");
    QTest::mouseClick(d->EditField1, Qt::RightButton);
    EXPECT_EQ(d->cefield, 1);
    EXPECT_EQ(d->EditField1->text(), "http://shop.example.org");
    d->EditField1->setSelection(7, 4);
    answer("Copy");
    QTest::mouseClick(d->EditField1, Qt::RightButton);
    EXPECT_EQ(clipboard->text(), "shop");
    EXPECT_EQ(d->EditField1->text(), "http://shop.example.org");
    answer(QString());
    QTest::mouseClick(d->EditField2, Qt::RightButton);
    EXPECT_EQ(d->EditField2->text(), "Garden ") << "a dismissed menu changes nothing";
    EXPECT_EQ(menus, QStringList(4, "Cut,Copy,Paste"));

    // Paste replaces the whole link by the clipboard's text.
    clipboard->setText(QStringLiteral("https://pasted.example.org"));
    click(d->PasteLink);
    EXPECT_EQ(d->EditField1->text(), "https://pasted.example.org");

    // Get File: a cancelled file dialog changes nothing; a chosen file waits in the field, and
    // Cancel stores none of it.
    click(d->RadioButton3);
    kit::seams().fileDialog = [](const kit::FileDialogRequest&) { return QString(); };
    click(d->GetFile);
    EXPECT_EQ(d->EditField1->text(), "https://pasted.example.org");
    kit::seams().fileDialog
        = [](const kit::FileDialogRequest&) { return QStringLiteral("/tmp/../tmp/list.txt"); };
    click(d->GetFile);
    EXPECT_EQ(d->EditField1->text(), "/tmp/list.txt");
    click(d->CancelButton);
    qmtest::processEvents();
    EXPECT_EQ(link->LinkPath, "");
    EXPECT_EQ(link->LinkType, 0);
    EXPECT_EQ(link->Text, "") << "a name typed but never stored";

    // OK with the keyboard focus is the default button: Return presses it.
    link->Text = QStringLiteral("Shop");
    clickNode(link, Qt::RightButton);
    d = Elink::existing();
    ASSERT_NE(d, nullptr);
    retype(d->EditField1, "shop.example.org");
    QTest::keyClick(d->RadioButton1, Qt::Key_Return);
    EXPECT_EQ(Elink::existing(), d) << "Return presses only a focused OK";
    d->OK->setFocus();
    QTest::keyClick(d->OK, Qt::Key_Return);
    qmtest::processEvents();
    EXPECT_EQ(Elink::existing(), nullptr);
    EXPECT_EQ(link->LinkPath, "http://shop.example.org");
}

TEST_F(LinkDialog, Looks)
{
    Elink* d = addLink();
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->EditField2, "Garden supplies");
    QImage shot = qmtest::grab(d, QStringLiteral("web"));
    EXPECT_EQ(shot.size(), QSize(545, 150));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0xD8, 0xE9, 0xEC));
    EXPECT_EQ(shot.pixelColor(57, 29), QColor(0xC0, 0xC0, 0xC0)) << "the name field's frame";
    EXPECT_EQ(shot.pixelColor(460, 40), QColor(255, 255, 255));
    click(d->RadioButton3);
    shot = qmtest::grab(d, QStringLiteral("file"));
    EXPECT_EQ(shot.size(), QSize(545, 150));
}
