#pragma once
// Where the ring layout puts the j-th of n ring nodes on a canvas of W x H: on a circle of 200
// pixels around the canvas centre, position n at the top with three or more nodes, position 1
// right of the centre and 2 left of it with two, and a single node right of the centre, a pixel
// above its height. The angle steps use 6.28, 3.14 and 1.57 as they always have, so places can
// lie a pixel off the exact circle; every place is truncated toward zero.
#include <QPoint>
#include <cmath>

namespace ring {

inline QPoint place(int W, int H, int n, int j)
{
    const double ccx = (W - 240) * 0.5;
    const double ccy = H * 0.5;
    if (n == 1) {
        const double a = 6.28 / 1 * j;
        return QPoint(
            static_cast<int>(ccx + std::cos(a) * 200), static_cast<int>(ccy + std::sin(a) * 200 - 1));
    }
    const double a = n == 2 ? 6.28 / 2 * j - 3.14 : 6.28 / n * j - 1.57;
    return QPoint(static_cast<int>(ccx + std::cos(a) * 200), static_cast<int>(ccy + std::sin(a) * 200));
}

} // namespace ring
