/*
 * Draws a chart with cairo on an in-memory RGB24 image and hands the pixels to EncodePng. The
 * constructor paints the background, measures the y tick labels to fix the plot area, then draws
 * the labels and the grid, so that what callers draw afterwards covers the grid. X and Y map data
 * to pixels, and Column and Row place thin lines on them. Png draws the frame and ticks last, over
 * the data. Everything goes through one cairo context whose colour and line width persist between
 * calls; Text draws in whatever colour was set last.
 */
#include "app/tilevo-sim/Chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <stdexcept>

#include <fmt/format.h>

#include "app/tilevo-sim/PngImage.h"

namespace Tile::SimApp {

namespace {

constexpr const char* kFont = "DejaVu Sans";
constexpr double kTitleBaseline = 31;
constexpr double kTopMargin = 51;
// The y label's column at the left edge, and the gap between tick labels and the frame.
constexpr double kYLabelColumn = 30;
constexpr double kTickGap = 8;

}  // namespace

// Splits the raw step into a power of ten and a factor from 1 up to 10, then rounds the factor up
// to 1, 2, 5 or 10. For 0 to 870 with 8 ticks, raw is 108.75, the factor 1.0875 becomes 2, the
// step is 200 and the range 0 to 1000.
AxisScale RoundScale(double low, double high, int ticks) {
    // An equal or reversed range becomes one unit wide, because log10 below needs a positive
    // number. The negated test also catches a NaN high.
    if (!(high > low)) high = low + 1;
    const double raw = (high - low) / std::max(ticks, 1);
    const double mag = std::pow(10, std::floor(std::log10(raw)));
    const double r = raw / mag;
    const double step = mag * (r > 5 ? 10 : (r > 2 ? 5 : (r > 1 ? 2 : 1)));
    // A hair of tolerance, so that a bound on a tick is not widened past it by rounding.
    constexpr double kSlack = 1e-9;
    // With a step of 0.1, a low of 0.3 divides to just under 3, and floor alone would start the
    // axis at 0.2.
    return {std::floor(low / step + kSlack) * step, std::ceil(high / step - kSlack) * step, step};
}

// Rounds the interval count and multiplies by k instead of adding the step repeatedly, so errors
// do not build up and the last tick is not lost. The step must not be zero; 0 to 1000 by 200 gives
// six values.
std::vector<double> TickValues(const AxisScale& s) {
    std::vector<double> ticks;
    const int steps = static_cast<int>(std::lround((s.high - s.low) / s.step));
    for (int k = 0; k <= steps; ++k) ticks.push_back(s.low + k * s.step);
    return ticks;
}

std::string TickText(double value) {
    if (std::abs(value) < 1e-12) return "0";
    const double whole = std::round(value);
    // The tolerance absorbs rounding in the tick arithmetic, so 2.9999999999 prints as 3 while 2.5
    // goes on to six significant digits. The 1e15 limit keeps the cast within int64_t.
    if (std::abs(value - whole) < 1e-9 * std::max(1.0, std::abs(value)) && std::abs(whole) < 1e15)
        return fmt::format("{0}", static_cast<int64_t>(whole));
    return fmt::format("{0:.6g}", value);
}

// Both scales need a non-zero step and a high different from low, since the ticks and the pixel
// mapping divide by them.
Chart::Chart(Layout layout) : _layout(std::move(layout)) {
    _surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, _layout.width, _layout.height);
    _cr = cairo_create(_surface);
    // A context made on a failed surface carries the error too, so one check covers both. The
    // destructor does not run when a constructor throws, hence the release here.
    if (cairo_status(_cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(_cr);
        cairo_surface_destroy(_surface);
        throw std::runtime_error("cannot draw a plot: out of memory");
    }
    cairo_select_font_face(_cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(_cr, kFontSize);
    cairo_set_source_rgb(_cr, 1, 1, 1);
    cairo_paint(_cr);

    // The left margin holds the widest y tick label.
    double widest = 0;
    // Measuring uses the face and size set above, so the font has to be chosen first.
    for (double v : TickValues(_layout.y)) {
        cairo_text_extents_t e;
        cairo_text_extents(_cr, TickText(v).c_str(), &e);
        widest = std::max(widest, e.x_advance);
    }
    // A widest label of 28 pixels gives 30 + 28 + 8 + 4 = 70. A whole number here matters, because
    // the lines add half a pixel to the edges.
    _left = std::round(kYLabelColumn + widest + kTickGap + 4);
    _right = _layout.width - _layout.rightMargin;
    _top = kTopMargin;
    _bottom = _layout.height - _layout.bottomMargin;

    cairo_set_source_rgb(_cr, 0, 0, 0);
    Text((_left + _right) / 2, kTitleBaseline, _layout.title, 0.5);
    Text((_left + _right) / 2, _layout.height - 10, _layout.xLabel, 0.5);
    Text(kYLabelColumn - 12, (_top + _bottom) / 2, _layout.yLabel, 0.5, 90);
    // Needs the four edges set above.
    Grid();
}

// Measuring on a throwaway one-pixel surface is enough to load the face. Face and size have to
// match the constructor's for the work to carry over.
void Chart::LoadFonts() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "0123456789", &e);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

Chart::~Chart() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

// Linear and not clamped: a value outside the scale gives a pixel outside the plot area. With
// edges 70 and 810 and a scale of 0 to 1000, 250 lands on 70 + 0.25 * 740 = 255.
double Chart::X(double x) const {
    const AxisScale& s = _layout.x;
    return _left + (x - s.low) / (s.high - s.low) * (_right - _left);
}

// Subtracts from the bottom edge, because pixel rows grow downwards while data values grow
// upwards.
double Chart::Y(double y) const {
    const AxisScale& s = _layout.y;
    return _bottom - (y - s.low) / (s.high - s.low) * (_bottom - _top);
}

// The save and restore confine the clip to this box; otherwise later labels outside the plot area
// would be cut off.
void Chart::Box(double x0, double y0, double x1, double y1, Rgb fill, bool outline) {
    cairo_save(_cr);
    cairo_rectangle(_cr, _left, _top, _right - _left, _bottom - _top);
    cairo_clip(_cr);
    // The corners may come in any order. The larger y becomes the top, as it has the smaller pixel
    // row.
    Rect(X(std::min(x0, x1)), Y(std::max(y0, y1)), X(std::max(x0, x1)), Y(std::min(y0, y1)), fill,
         outline);
    cairo_restore(_cr);
}

void Chart::Rect(double left, double top, double right, double bottom, Rgb fill, bool outline) {
    // Whole pixels, so that neighbouring boxes meet without a seam.
    left = std::round(left);
    right = std::round(right);
    top = std::round(top);
    bottom = std::round(bottom);
    cairo_rectangle(_cr, left, top, right - left, bottom - top);
    cairo_set_source_rgb(_cr, fill.r, fill.g, fill.b);
    cairo_fill(_cr);
    // The half-pixel inset puts the stroke on whole pixels inside the fill: a box from 100 to 110
    // is stroked at 100.5 and 109.5. A box rounded away to nothing gets no outline, as the inset
    // would make its size negative.
    if (outline && right > left && bottom > top) {
        cairo_rectangle(_cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
        cairo_set_source_rgb(_cr, 0, 0, 0);
        cairo_set_line_width(_cr, 1);
        cairo_stroke(_cr);
    }
}

void Chart::Text(double px, double py, const std::string& text, double align, double angle,
                 double size) {
    if (text.empty()) return;
    cairo_save(_cr);
    cairo_set_font_size(_cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(_cr, text.c_str(), &e);
    cairo_translate(_cr, px, py);
    // Cairo turns clockwise on screen for positive angles, hence the minus sign.
    cairo_rotate(_cr, -angle * std::numbers::pi / 180);
    // Steps back along the rotated baseline: a text 60 wide with align 0.5 starts at -30. The
    // point given is on the baseline, not at the middle of the letters' height.
    cairo_move_to(_cr, -e.x_advance * align, 0);
    cairo_show_text(_cr, text.c_str());
    cairo_restore(_cr);
}

// The half pixel makes a one-pixel line fill a single column instead of blurring over two. The
// clamp keeps end ticks on the frame: at a right edge of 810, 810.5 becomes 809.5, where Frame
// strokes its side.
double Chart::Column(double x) const {
    return std::clamp(std::round(X(x)) + 0.5, _left + 0.5, _right - 0.5);
}

double Chart::Row(double y) const {
    return std::clamp(std::round(Y(y)) + 0.5, _top + 0.5, _bottom - 0.5);
}

void Chart::XTick(double x, double length) {
    const double px = Column(x);
    cairo_set_source_rgb(_cr, 0, 0, 0);
    cairo_set_line_width(_cr, 1);
    cairo_move_to(_cr, px, _bottom);
    cairo_line_to(_cr, px, _bottom - length);
    cairo_move_to(_cr, px, _top);
    cairo_line_to(_cr, px, _top + length);
    cairo_stroke(_cr);
}

// The save and restore keep the dash pattern from reaching the solid lines drawn later.
void Chart::Grid() {
    cairo_save(_cr);
    cairo_set_source_rgb(_cr, 0.63, 0.63, 0.63);
    cairo_set_line_width(_cr, 1);
    const double dash[] = {1, 3};
    cairo_set_dash(_cr, dash, 2, 0);
    // The frame covers the lines at the ends.
    if (_layout.xTicks)
        for (double v : TickValues(_layout.x)) {
            cairo_move_to(_cr, Column(v), _top);
            cairo_line_to(_cr, Column(v), _bottom);
        }
    for (double v : TickValues(_layout.y)) {
        cairo_move_to(_cr, _left, Row(v));
        cairo_line_to(_cr, _right, Row(v));
    }
    cairo_stroke(_cr);
    cairo_restore(_cr);
}

void Chart::Frame() {
    cairo_set_source_rgb(_cr, 0, 0, 0);
    cairo_set_line_width(_cr, 1);
    cairo_rectangle(_cr, _left + 0.5, _top + 0.5, _right - _left - 1, _bottom - _top - 1);
    cairo_stroke(_cr);
    if (_layout.xTicks)
        for (double v : TickValues(_layout.x)) {
            XTick(v);
            Text(std::round(X(v)), _bottom + 20, TickText(v), 0.5);
        }
    for (double v : TickValues(_layout.y)) {
        const double py = Row(v);
        cairo_move_to(_cr, _left, py);
        cairo_line_to(_cr, _left + kTick, py);
        cairo_move_to(_cr, _right, py);
        cairo_line_to(_cr, _right - kTick, py);
        cairo_stroke(_cr);
        // Text takes a baseline, so 5 pixels are added to bring the digits about level with the
        // tick.
        Text(_left - kTickGap, py + 5, TickText(v), 1);
    }
}

std::string Chart::Png() {
    Frame();
    // Cairo requires a flush before the pixels are read directly, so that pending drawing is in
    // them.
    cairo_surface_flush(_surface);
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("cannot draw a plot: ") +
                                 cairo_status_to_string(cairo_surface_status(_surface)));
    // Cairo chooses the row length in bytes, so the encoder gets it instead of deriving it from
    // the width.
    const int stride = cairo_image_surface_get_stride(_surface);
    const std::span<const uint8_t> pixels(
        cairo_image_surface_get_data(_surface),
        static_cast<size_t>(stride) * static_cast<size_t>(_layout.height));
    return EncodePng(pixels, _layout.width, _layout.height, stride);
}

}  // namespace Tile::SimApp
