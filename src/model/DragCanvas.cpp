#include "model/DragCanvas.h"

DragCanvas::DragCanvas(QWidget* parent) : kit::Canvas(parent) {}

DragCanvas::~DragCanvas() = default;
