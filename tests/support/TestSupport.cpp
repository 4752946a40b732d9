#include "support/TestSupport.h"

#include "app/Window1.h"
#include "model/DragCanvas.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace qmtest {

QImage grab(QWidget* widget, const QString& suffix)
{
    if (!widget) return {};
    processEvents();
    QImage image = widget->grab().toImage();
    keep(image, suffix);
    return image;
}

void whenModal(std::function<void(QWidget*)> answer)
{
    kit::seams().modalScript.push_back(std::move(answer));
}

void closeAllWindows()
{
    // The test is done with its windows: nobody is there to answer whether to save the project.
    if (Window1* main = Window1::existing(); main && main->Pad1) main->Pad1->projmod = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) w->close();
    }
    processEvents();
}

QWidget* child(QWidget* parent, const QString& name)
{
    QWidget* w = parent ? parent->findChild<QWidget*>(name) : nullptr;
    EXPECT_NE(w, nullptr) << "no child widget named " << name.toStdString();
    return w;
}

} // namespace qmtest
