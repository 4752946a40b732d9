/*
 * Keeps a 32-bit image with its drawing surface and an optional mask picture, and builds a cached
 * image of how the picture looks when drawn. Each change bumps a generation counter through
 * touch(), which graphics edits also reach through wire(). composite() compares its stored
 * counters with the picture's and the mask's to decide whether to rebuild.
 */
#include "kit/rules/Picture.h"

namespace kit {

Picture::Picture(int width, int height) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    wire();
}

Picture::Picture(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32))
{
    wire();
}

Picture::Picture(const Picture& other)
    : image_(other.image_), graphics_(other.graphics_),
      mask_(other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr)
{
    // The copied graphics_ still targets the other picture's image and calls back into it, so it
    // is re-pointed here.
    wire();
}

Picture& Picture::operator=(const Picture& other)
{
    if (this != &other) {
        image_ = other.image_;
        graphics_ = other.graphics_;
        mask_ = other.mask_ ? std::make_unique<Picture>(*other.mask_) : nullptr;
        wire();
        touch();
    }
    return *this;
}

void Picture::wire()
{
    graphics_.setTarget(&image_);
    graphics_.setOnChange([this] { touch(); });
}

Picture& Picture::mask()
{
    if (!mask_) {
        mask_ = std::make_unique<Picture>(Width(), Height());
        mask_->image_.fill(Qt::black);
        touch();
    }
    return *mask_;
}

void Picture::removeMask()
{
    mask_.reset();
    touch();
}

int Picture::maskRed(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 255;
    if (!mask_) return 0;
    return qRed(mask_->image_.pixel(x, y));
}

const QImage& Picture::composite() const
{
    if (!mask_) return image_;
    // The cached counters start at ~0UL, so the first call always builds.
    if (compositeGeneration_ != generation_ || compositeMaskGeneration_ != mask_->generation_) {
        composite_ = image_.convertToFormat(QImage::Format_ARGB32);
        const QImage& m = mask_->image_;
        // The smaller size wins, so a mask of another size leaves the rest fully opaque.
        const int w = std::min(composite_.width(), m.width());
        const int h = std::min(composite_.height(), m.height());
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(composite_.scanLine(y));
            const auto* in = reinterpret_cast<const QRgb*>(m.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // Alpha is 255 minus the mask's red value. A red of 0 gives alpha 255 (visible),
                // and a red of 255 gives alpha 0; RGB is kept.
                out[x] = (out[x] & 0x00FFFFFFu) | (static_cast<QRgb>(255 - qRed(in[x])) << 24);
            }
        }
        composite_ = composite_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        compositeGeneration_ = generation_;
        compositeMaskGeneration_ = mask_->generation_;
    }
    return composite_;
}

} // namespace kit
