#pragma once
// Helpers shared by the tests of windows: grabbing what a person would see and scripting the person
// at modal windows (the helpers of every test are in RulesSupport.h).
#include "kit/rules/Graphics.h"
#include "kit/rules/Seams.h"
#include "support/rules/RulesSupport.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include <ostream>

namespace qmtest {

// Grabs a widget as a person sees it. When QM_GRAB_DIR names a folder, the picture is also saved
// there as "<Suite>_<Test>[_<suffix>].png".
QImage grab(QWidget* widget, const QString& suffix = QString());
// Queues an answer for the next modal window that opens.
void whenModal(std::function<void(QWidget*)> answer);

// Closes every top-level window and deletes it.
void closeAllWindows();

// Finds a child widget by object name (or fails the test).
QWidget* child(QWidget* parent, const QString& name);

// Every text drawn on any surface while the guard lives.
struct TextLog {
    std::vector<kit::TextDraw> draws;
    TextLog()
    {
        kit::Graphics::setTextRecorder([this](const kit::TextDraw& d) { draws.push_back(d); });
    }
    ~TextLog() { kit::Graphics::setTextRecorder(nullptr); }
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;
    // The drawings of one text.
    std::vector<kit::TextDraw> of(const QString& text) const
    {
        std::vector<kit::TextDraw> out;
        for (const kit::TextDraw& d : draws)
            if (d.text == text) out.push_back(d);
        return out;
    }
    bool has(const QString& text) const { return !of(text).empty(); }
};

} // namespace qmtest
