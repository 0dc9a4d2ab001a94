// Strip-chart traces drawn pixel by pixel: where Qt's own one-pixel pen would draw them, inside the
// chart's area only, and no slower for a value far off the axis.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TraceRaster.h"

namespace {

constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kTrace = 0xffffff00;

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBlack);
    return image;
}

std::set<std::pair<int, int>> Drawn(const QImage& image)
{
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kTrace)
                drawn.insert({x, y});
    return drawn;
}

QImage Raster(const std::vector<QPointF>& points, QRect clip, QSize size = {40, 40})
{
    QImage image = Blank(size.width(), size.height());
    TraceRaster raster(image, clip, kTrace);
    for (size_t i = 1; i < points.size(); ++i)
        raster.Segment(points[i - 1], points[i]);
    return image;
}

QImage Painted(const std::vector<QPointF>& points, QSize size)
{
    QImage image = Blank(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(kTrace)));
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    return image;
}

struct SegmentCase {
    const char* name;
    QPointF from, to;
    std::set<std::pair<int, int>> pixels;
};

// The pixels Qt's one-pixel pen draws for the same segments.
TEST(TraceRasterTest, SegmentsCoverThePixelsOfAOnePixelPen)
{
    const std::vector<SegmentCase> cases = {
        {"flat", {1.4, 2.4}, {5.6, 2.6}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"upright", {2.6, 1.6}, {2.4, 4.4}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"shallow",
         {1.0, 1.0},
         {10.0, 4.0},
         {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 3}, {10, 4}}},
        {"steep",
         {1.2, 1.2},
         {3.2, 9.7},
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}}},
        {"backwards", {5.6, 2.6}, {1.4, 2.4}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
    };
    for (const SegmentCase& c : cases) {
        const QImage image = Raster({c.from, c.to}, QRect(0, 0, 40, 40));
        EXPECT_EQ(Drawn(image), c.pixels) << c.name;
        EXPECT_EQ(Drawn(Painted({c.from, c.to}, {40, 40})), c.pixels) << c.name << " (Qt's pen)";
    }
}

// A noisy measurement over a whole chart: the same line to the eye as Qt's pen draws, each pixel of
// one at most a pixel from a pixel of the other.
TEST(TraceRasterTest, AStripChartTraceLooksAsQtDrawsIt)
{
    std::mt19937 noise(11);
    std::normal_distribution<double> step(0.0, 3.0);
    const QSize size(300, 120);
    std::vector<QPointF> points;
    double y = 60.0;
    for (double x = 0.5; x < 299.0; x += 1.17) {
        y = std::clamp(y + step(noise), 2.0, 117.0);
        points.emplace_back(x, y);
    }
    const auto ours = Drawn(Raster(points, QRect(QPoint(0, 0), size), size));
    const auto qts = Drawn(Painted(points, size));
    const auto near = [](const std::set<std::pair<int, int>>& in, std::pair<int, int> pixel) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (in.count({pixel.first + dx, pixel.second + dy}))
                    return true;
        return false;
    };
    for (const auto& pixel : ours)
        ASSERT_TRUE(near(qts, pixel)) << pixel.first << "," << pixel.second;
    for (const auto& pixel : qts)
        ASSERT_TRUE(near(ours, pixel)) << pixel.first << "," << pixel.second;
    EXPECT_NEAR(static_cast<double>(ours.size()), static_cast<double>(qts.size()),
                0.1 * static_cast<double>(qts.size()));
}

// Drawn at an offset into a larger image and only in part, a line keeps every pixel it has when drawn
// whole, and draws none outside the part: a window repaints part of a chart over what it showed.
TEST(TraceRasterTest, APartOfALineIsThatPartOfTheWholeLine)
{
    std::mt19937 noise(5);
    std::uniform_real_distribution<double> at(-10.0, 50.0);
    std::vector<QPointF> points;
    for (int i = 0; i < 60; ++i)
        points.emplace_back(at(noise), at(noise));
    const QRect area(3, 2, 34, 35);
    const auto whole = Drawn(Raster(points, area));
    const QPoint origin(7, 4);
    const QRect parts[] = {{0, 0, 40, 40}, {10, 10, 1, 30}, {20, 0, 7, 7}, {-5, 30, 60, 3}, {36, 36, 9, 9}};
    for (const QRect& part : parts) {
        QImage image = Blank(60, 50);
        TraceRaster raster(image, area, kTrace, origin, part);
        for (size_t i = 1; i < points.size(); ++i)
            raster.Segment(points[i - 1], points[i]);
        std::set<std::pair<int, int>> expected;
        for (const auto& [x, y] : whole)
            if (part.contains(x, y))
                expected.insert({x + origin.x(), y + origin.y()});
        EXPECT_EQ(Drawn(image), expected) << part.x() << "," << part.y();
    }
}

TEST(TraceRasterTest, NothingIsDrawnOutsideTheChartArea)
{
    const QRect area(5, 5, 20, 20);
    const double far = 1e300;
    const double inf = std::numeric_limits<double>::infinity();
    const QImage image =
        Raster({{0.5, 0.5}, {39.5, 39.5}, {10.5, far}, {12.5, -far}, {14.5, inf}, {15.5, 7.5}}, area);
    for (const auto& [x, y] : Drawn(image))
        EXPECT_TRUE(area.contains(x, y)) << x << "," << y;
    // The diagonal crosses the area corner to corner; the far values cross it top to bottom.
    EXPECT_TRUE(Drawn(image).count({5, 5}));
    EXPECT_TRUE(Drawn(image).count({24, 24}));
    for (int row = area.top(); row <= area.bottom(); ++row)
        EXPECT_TRUE(Drawn(image).count({11, row})) << row;
    EXPECT_FALSE(Drawn(image).count({15, 7}));  // its only neighbour is not a number
}

}  // namespace
