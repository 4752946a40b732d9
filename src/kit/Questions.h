#pragma once
// Modal questions the program asks a person, beside the kit's other dialog seams (Seams.h): the
// real box runs the modal script, so tests answer it as they answer any modal window.
#include <QString>

namespace kit {

// A modal question with the buttons Yes and No (Yes the default); true for Yes.
bool askYesNo(const QString& title, const QString& text);

} // namespace kit
