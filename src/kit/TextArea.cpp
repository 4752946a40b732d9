#include "kit/TextArea.h"

#include <QMimeData>

namespace kit {

TextArea::TextArea(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void TextArea::insertFromMimeData(const QMimeData* source)
{
    // Qt 6.4 reads the first of the data's formats without looking whether there is one, so a
    // paste from an empty clipboard (keys, middle click, a Paste item) would crash: data without
    // text is passed over here. Text has a format, so what is left goes to Qt as before.
    if (!source || !source->hasText()) return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace kit
