#pragma once
// A strip chart's traces drawn straight into its picture: one pixel wide, without antialiasing, as Qt
// draws a cosmetic pen, at a fraction of the cost: four charts of three traces of hundreds of points are
// drawn ten times a second, and a line through Qt's stroker costs several hundred instructions a point.
#include <QImage>
#include <QPointF>
#include <QRect>

class TraceRaster {
public:
    // Draws into `image` (32 bits a pixel) inside `clip`, in `color`.
    TraceRaster(QImage& image, const QRect& clip, QRgb color);

    // The segment from `from` to `to` in the image's pixels, both ends included, one pixel a column where
    // it is flatter than steep and one a row where it is steeper. A point that is not finite draws nothing.
    void Segment(QPointF from, QPointF to);

private:
    // Where a walk along one axis of the picture steps: the pixel at (along, across) is
    // pixels_[along * alongStride + across * acrossStride].
    struct Axes {
        int alongLow, alongHigh, acrossLow, acrossHigh;
        qsizetype alongStride, acrossStride;
    };

    bool Inside(QPointF point) const;
    bool ClipToImage(QPointF& from, QPointF& to) const;
    void Walk(double along0, double across0, double along1, double across1, const Axes& axes);

    QRgb* pixels_;
    QRect clip_;
    QRgb color_;
    Axes columns_;  // one pixel a column
    Axes rows_;     // one pixel a row
};
