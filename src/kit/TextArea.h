#pragma once
// The multi-line text field every window types in (notes, address lists, brainstorm lines).
#include <QPlainTextEdit>

class QMimeData;

namespace kit {

// A plain-text field whose pastes and drops insert the data's text, and nothing when the data
// holds no text.
class TextArea : public QPlainTextEdit {
public:
    explicit TextArea(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace kit
