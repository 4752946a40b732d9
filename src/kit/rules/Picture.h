#pragma once
// A 32-bit picture with an optional mask of the same size. The mask says what is visible:
// dark is visible, light is transparent; the red value of a mask pixel is its hit value.
#include "kit/rules/Graphics.h"

#include <QImage>
#include <memory>

namespace kit {

class Picture {
public:
    Picture() = default;
    Picture(int width, int height);
    explicit Picture(const QImage& image);
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);

    bool isNull() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    const QImage& image() const { return image_; }
    // The picture's drawing surface; its font, size and pen persist.
    Graphics& graphics() { return graphics_; }

    bool hasMask() const { return mask_ != nullptr; }
    // The mask, created on first use (black: fully visible).
    Picture& mask();
    const Picture* maskIfAny() const { return mask_.get(); }
    void removeMask();

    // Red value of the mask at (x, y); 0 (visible) without a mask, 255 outside the picture.
    int maskRed(int x, int y) const;

    // The picture as it appears when drawn: alpha = 255 - red(mask). Cached until a change.
    const QImage& composite() const;

private:
    void wire();
    void touch() { ++generation_; }
    QImage image_;
    Graphics graphics_;
    std::unique_ptr<Picture> mask_;
    unsigned long generation_ = 0;
    mutable unsigned long compositeGeneration_ = ~0UL;
    mutable unsigned long compositeMaskGeneration_ = ~0UL;
    mutable QImage composite_;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace kit
