// Wrapped text drawing on a node picture: a typical caption, and a long note paragraph.
#include "kit/rules/Picture.h"
#include "util/rules/MEnhancedDrawString.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

namespace {

QString paragraph(int length)
{
    const QString words = QStringLiteral("Review the quarterly budget with the finance team before the "
                                         "planning meeting and collect open questions ");
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length);
}

void BM_NodeCaption(benchmark::State& state)
{
    kit::Picture picture(110, 110);
    kit::Graphics& g = picture.graphics();
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    const QString caption = paragraph(40);
    for (auto _ : state) {
        MEnhancedDrawString::DrawString(g, caption, 5, 57, 100, 2, 40);
    }
}
BENCHMARK(BM_NodeCaption)->Unit(benchmark::kMicrosecond);

// A ring number on the canvas, as a crowded level draws one per node, under one shared painter.
// Argument 0: through the surface (the font's digit glyphs); 1: shaped by the painter directly.
void BM_RingNumber(benchmark::State& state)
{
    kit::Picture canvas(865, 585);
    kit::Graphics& g = canvas.graphics();
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 18;
    g.ForeColor = QColor(128, 128, 160);
    const bool shaped = state.range(0) != 0;
    QPainter p;
    if (shaped) {
        p.begin(g.target());
        p.setRenderHint(QPainter::TextAntialiasing, true);
    }
    const kit::Graphics::Batch batch(g.target());
    int n = 40000;
    for (auto _ : state) {
        const QString text = QString::number(++n);
        if (shaped) {
            p.setFont(g.font());
            p.setPen(g.ForeColor);
            p.drawText(QPointF(400, 300), text);
        } else {
            g.DrawString(text, 400, 300);
        }
    }
}
BENCHMARK(BM_RingNumber)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LongParagraph(benchmark::State& state)
{
    kit::Picture picture(110, 110);
    kit::Graphics& g = picture.graphics();
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    const QString text = paragraph(2000);
    for (auto _ : state) {
        MEnhancedDrawString::DrawString(g, text, 5, 57, 100, 2, 0);
    }
}
BENCHMARK(BM_LongParagraph)->Unit(benchmark::kMillisecond);

// A caption of the given length drawn on a node picture: only its first lines are drawn.
void BM_LongCaption(benchmark::State& state)
{
    kit::Picture picture(110, 110);
    kit::Graphics& g = picture.graphics();
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    const QString caption = paragraph(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MEnhancedDrawString::DrawString(g, caption, 5, 57, 100, 2, 40);
    }
}
BENCHMARK(BM_LongCaption)->Arg(16 << 10)->Arg(64 << 10)->Arg(50 << 20)->Unit(benchmark::kMillisecond);

} // namespace
