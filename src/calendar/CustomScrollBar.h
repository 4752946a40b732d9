#pragma once
// A vertical scroll bar that tells its owner every change of its value as a difference (previous
// value - new value: moving the thumb down by 60 gives -60), whoever made it, except the changes
// made through SetValue, which it only records.
#include <QScrollBar>
#include <functional>

class CustomScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit CustomScrollBar(QWidget* parent = nullptr);

    // Moves the bar without telling the owner.
    void SetValue(int v);

    std::function<void(int delta)> onValueChanged;

protected:
    int mLastValue = 0;
    bool mSettingValue = false;

private:
    void valueChangedHandler(int value);
};
