#pragma once
// Anchoring of a fixed form's controls to the edges of their container: a control anchored to the
// right edge keeps its distance to that edge, one anchored to the bottom edge keeps its distance
// to the bottom, and one anchored to opposite edges stretches with the container.
//
// Each change of the container's size moves the controls by the change, so a control that the
// program has moved keeps its new distance to the edges it is anchored to. Controls not added
// keep their place. A control placed inside another control follows that control and is not
// anchored to the window a second time.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <vector>

namespace kit {

class Anchors : public QObject {
public:
    // Watches the container's size from now on; its present size is the starting point.
    explicit Anchors(QWidget* container);

    // Anchors a control of the container to the given edges (top and left are where every
    // control starts from and need not be named).
    void add(QWidget* control, Qt::Edges edges);
    // Brings every anchored control up to the container's present size. Size changes are also
    // followed by themselves; calling this again without a change does nothing.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        Qt::Edges edges;
    };
    QPointer<QWidget> container_;
    QSize last_;
    std::vector<Entry> entries_;
};

} // namespace kit
