#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Tile::SimApp {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};
// 0xRRGGBB.
constexpr Rgb Hex(uint32_t rgb) {
    return {static_cast<double>((rgb >> 16) & 0xff) / 255.0,
            static_cast<double>((rgb >> 8) & 0xff) / 255.0,
            static_cast<double>(rgb & 0xff) / 255.0};
}

// An axis's range and ticks: a round step (1, 2 or 5 times a power of ten) giving at most
// `ticks` intervals, the range widened to whole steps around the data.
struct AxisScale {
    double low = 0;
    double high = 1;
    double step = 1;
};
AxisScale RoundScale(double low, double high, int ticks = 8);
// The ticks from low to high.
std::vector<double> TickValues(const AxisScale& scale);
// A tick's text: whole numbers without a decimal point, others in their shortest form.
std::string TickText(double value);

// A chart drawn on a picture: the title above, the axes' labels, a frame around the plot area
// with ticks on all four sides, tick labels below and left, and a dotted grid behind the data,
// which is drawn in data coordinates. Text is DejaVu Sans. Not for use on two threads at once;
// charts on different threads are independent.
class Chart {
public:
    struct Layout {
        int width = 900;
        int height = 560;
        std::string title{};
        std::string xLabel{};
        std::string yLabel{};
        AxisScale x{};
        AxisScale y{};
        int rightMargin = 90;   // room for a key or a colour box
        int bottomMargin = 55;  // room for the x tick labels and the x label
        bool xTicks = true;     // false when the caller labels the x axis itself
    };
    explicit Chart(Layout layout);
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    // Loads the font configuration and the face, which cairo does the first time text is
    // measured: some milliseconds, which a chart made after it does not wait for.
    static void LoadFonts();

    // The plot area in pixels.
    double Left() const { return _left; }
    double Right() const { return _right; }
    double Top() const { return _top; }
    double Bottom() const { return _bottom; }
    // Data coordinates to pixels.
    double X(double x) const;
    double Y(double y) const;

    // A rectangle between two corners in data coordinates, clipped to the plot area, filled and
    // optionally outlined in black.
    void Box(double x0, double y0, double x1, double y1, Rgb fill, bool outline);
    // The same in pixels, anywhere on the picture (a key's sample).
    void Rect(double left, double top, double right, double bottom, Rgb fill, bool outline);
    // Text at a pixel point: align 0 puts its start there, 0.5 its middle, 1 its end; angle in
    // degrees, counter-clockwise, about that point.
    void Text(double px, double py, const std::string& text, double align = 0, double angle = 0,
              double size = kFontSize);
    // A tick mark into the plot area at data x on both horizontal sides.
    void XTick(double x, double length = kTick);

    // Frame, ticks and tick labels over the data; then the picture as PNG bytes.
    std::string Png();

    cairo_t* Context() { return _cr; }

    // 11 points at 96 dots an inch.
    static constexpr double kFontSize = 11 * 96 / 72.0;
    static constexpr double kTick = 6;

private:
    // The pixel column or row of a line at data x or y, inside the frame.
    double Column(double x) const;
    double Row(double y) const;
    void Grid();
    void Frame();

    Layout _layout;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
    double _left = 0;
    double _right = 0;
    double _top = 0;
    double _bottom = 0;
};

}  // namespace Tile::SimApp
