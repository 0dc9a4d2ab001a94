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
    // The same lines as in a picture clipped to `clip`, drawn into an image whose pixel `origin` is the
    // picture's pixel (0, 0), and only their pixels inside `part`: a chart drawn straight into the window
    // repaints the part of it that the window asks for, and the lines must not move at its edges.
    TraceRaster(QImage& image, const QRect& clip, QRgb color, QPoint origin, const QRect& part);

    // The segment from `from` to `to` in the image's pixels, both ends included, one pixel a column where
    // it is flatter than steep and one a row where it is steeper. A point that is not finite draws nothing.
    void Segment(QPointF from, QPointF to);

private:
    // Where a walk along one axis of the picture steps: the pixel at (along, across) is
    // pixels_[origin_ + along * alongStride + across * acrossStride]. The walk is clipped to alongLow ..
    // alongHigh and draws the pixels inside the part only.
    struct Axes {
        int alongLow, alongHigh;
        QRect part;  // along as x, across as y
        qsizetype alongStride, acrossStride;
    };

    bool Inside(QPointF point) const
    {
        return point.x() >= left_ && point.x() < right_ && point.y() >= top_ && point.y() < bottom_;
    }
    bool ClipToImage(QPointF& from, QPointF& to) const;
    void Walk(double along0, double across0, double along1, double across1, const Axes& axes);

    QRgb* pixels_;
    qsizetype origin_;
    QRect clip_;
    // The edges of the clip rectangle's outer pixels, as the points see them: compared with every point.
    double left_, top_, right_, bottom_;
    QRect part_;
    QRgb color_;
    Axes columns_;  // one pixel a column
    Axes rows_;     // one pixel a row
};
