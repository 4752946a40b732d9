// The status report's focus filter: the text view narrowed to the tasks in the focus zone or to
// those on and under the level the canvas showed when the rows were built. The focus button
// offers the kinds in a menu; two keys toggle them; the label under the button says whether the
// filter is on.
#include "report/Report.h"

#include "app/App.h"
#include "kit/Canvas.h"
#include "kit/Controls.h"
#include "pictures/rules/Palette.h"

#include <QLabel>
#include <QMenu>

namespace {

const QString kZone = QStringLiteral("Fernlock Zone");
const QString kMapView = QStringLiteral("Current Map View");
const QString kFocusOff = QStringLiteral("Focus Off");
const QString kTagOn = QStringLiteral("Turn Focus View On");
const QString kTagOff = QStringLiteral("Turn Focus View Off");
// The kind "Focus Off" sets until the button's handler turns the filter off.
constexpr int kOffChosen = 3;

bool largeFont()
{
    return App::instance().ldpi > 0;
}

} // namespace

void Report::StaticText1_Open()
{
    if (!largeFont()) return;
    StaticText1->setGeometry(
        StaticText1->x() - 3, StaticText1->y(), StaticText1->width() + 10, StaticText1->height());
}

void Report::ContextualMenu1_Open()
{
    ContextualMenu1->addAction(kZone);
    ContextualMenu1->addAction(kMapView);
}

void Report::ContextualMenu2_Open()
{
    ContextualMenu2->addAction(kZone);
    ContextualMenu2->addAction(kMapView);
    ContextualMenu2->addSeparator();
    ContextualMenu2->addAction(kFocusOff);
}

void Report::ContextualMenu1_Action(const QString& item)
{
    if (item == kZone)
        FernLockCode = 0;
    else if (item == kMapView)
        FernLockCode = 1;
}

void Report::ContextualMenu2_Action(const QString& item)
{
    if (item == kFocusOff)
        FernLockCode = kOffChosen;
    else
        ContextualMenu1_Action(item);
}

bool Report::Canvas3_MouseDown(int, int)
{
    kit::setPicture(Canvas3, QStringLiteral("focusp"));
    return true;
}

void Report::Canvas3_MouseUp(int, int)
{
    kit::setPicture(Canvas3, QStringLiteral("focusp"));
    // A dismissed menu chooses nothing: off it turns the focus zone on, on it keeps the kind.
    if (!FernLockMode) {
        const QString chosen = kit::popUp(ContextualMenu1);
        if (!chosen.isEmpty()) ContextualMenu1_Action(chosen);
        FernLockMode = true;
    } else {
        const QString chosen = kit::popUp(ContextualMenu2);
        if (!chosen.isEmpty()) ContextualMenu2_Action(chosen);
        if (FernLockCode == kOffChosen) {
            FernLockCode = 0;
            FernLockMode = false;
        }
    }
    if (FernLockMode)
        setFocusLabel(true, 269, 264);
    else
        setFocusLabel(false, 275, 272);
    focusChanged();
}

void Report::Canvas3_MouseEnter()
{
    if (FocusButtonDisabled) return;
    kit::setPicture(Canvas3, QStringLiteral("focusB"));
}

void Report::Canvas3_MouseExit()
{
    if (FocusButtonDisabled) return;
    kit::setPicture(Canvas3, QStringLiteral("focusp"));
    Canvas3->setToolTip(FernLockMode ? kTagOff : kTagOn);
}

void Report::FocusVisible(bool visible)
{
    FocusButtonDisabled = !visible;
    Canvas3->setEnabled(visible);
    if (!visible) {
        kit::setPicture(Canvas3, QStringLiteral("bbk"));
        StaticText1->setText(QString());
        Canvas3->setToolTip(QString());
        return;
    }
    kit::setPicture(Canvas3, QStringLiteral("focusp"));
    Canvas3->setToolTip(FernLockMode ? kTagOff : kTagOn);
    StaticText1->setText(FernLockMode ? QStringLiteral("Focus On") : QStringLiteral("Focus"));
}

void Report::FernLockButton()
{
    toggleFocus(0);
}

void Report::MapViewButton()
{
    toggleFocus(1);
}

void Report::toggleFocus(int code)
{
    // Either key turns a filter of either kind off; neither switches between the kinds.
    FernLockCode = 0;
    FernLockMode = !FernLockMode;
    if (FernLockMode) {
        FernLockCode = code;
        setFocusLabel(true, 269, 266);
    } else {
        setFocusLabel(false, 275, 272);
    }
    focusChanged();
}

void Report::setFocusLabel(bool on, int left, int largeFontLeft)
{
    StaticText1->setText(on ? QStringLiteral("Focus On") : QStringLiteral("Focus"));
    QPalette p = StaticText1->palette();
    p.setColor(QPalette::WindowText, on ? QColor(0xFF, 0x80, 0x00) : palette::kBlack);
    StaticText1->setPalette(p);
    StaticText1->move(largeFont() ? largeFontLeft : left, StaticText1->y());
    if (!FocusButtonDisabled) Canvas3->setToolTip(on ? kTagOff : kTagOn);
}

void Report::focusChanged()
{
    // Another view shows the filter when the text view returns.
    if (textShown()) repaintText();
}
