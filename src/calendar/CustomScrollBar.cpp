#include "calendar/CustomScrollBar.h"

CustomScrollBar::CustomScrollBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    mLastValue = value();
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { valueChangedHandler(v); });
}

void CustomScrollBar::SetValue(int v)
{
    mSettingValue = true;
    setValue(v);
    // A value the bar already has (or clamps to) brings no notification: the flag must not wait
    // for one and swallow the next real change.
    mSettingValue = false;
    mLastValue = value();
}

void CustomScrollBar::valueChangedHandler(int value)
{
    if (mSettingValue) {
        mLastValue = value;
        mSettingValue = false;
        return;
    }
    const int delta = mLastValue - value;
    mLastValue = value;
    if (onValueChanged) onValueChanged(delta);
}
