#include "analyses/chart/chart_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace korva {

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// The points falling in one pixel column, to be kept as at most four.
class ColumnRun {
public:
    bool empty() const { return count_ == 0; }
    bool holds(double x) const { return count_ > 0 && std::floor(x) == column_; }
    void start(double x, double y) {
        column_ = std::floor(x);
        count_ = 1;
        first_ = last_ = low_ = high_ = {x, y};
        low_at_ = high_at_ = 0;
    }
    void add(double x, double y) {
        last_ = {x, y};
        if (y < low_.y) low_ = last_, low_at_ = count_;
        if (y > high_.y) high_ = last_, high_at_ = count_;
        ++count_;
    }
    // Its points, in their order, out; the run is empty then.
    void flush(std::vector<double>& px, std::vector<double>& py) {
        const auto put = [&](const Point& p) { px.push_back(p.x), py.push_back(p.y); };
        if (count_ == 0) return;
        put(first_);
        const bool low_first = low_at_ <= high_at_;
        const Point& a = low_first ? low_ : high_;
        const Point& b = low_first ? high_ : low_;
        const int a_at = low_first ? low_at_ : high_at_;
        const int b_at = low_first ? high_at_ : low_at_;
        if (a_at != 0 && a_at != count_ - 1) put(a);
        if (b_at != 0 && b_at != count_ - 1 && b_at != a_at) put(b);
        if (count_ > 1) put(last_);
        count_ = 0;
    }

private:
    struct Point {
        double x, y;
    };
    double column_ = 0.0;
    int count_ = 0;
    Point first_{}, last_{}, low_{}, high_{};
    int low_at_ = 0, high_at_ = 0;
};

// Liang and Barsky's clipping: whether some part of the segment lies in `box`.
bool segment_meets(double x0, double y0, double x1, double y1, const Box& box) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left, box.right() - x0, y0 - box.top, box.bottom() - y0};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    return true;
}

}  // namespace

void pixel_points(const ChartFrame& frame, const ChartSeries& series, std::vector<double>& px, std::vector<double>& py) {
    px.clear();
    py.clear();
    const std::size_t n = std::min(series.x.size(), series.y.size());
    // At most four points a column and a gap after each run: never more
    // than twice the values. Room once, reused by the next series.
    px.reserve(2 * n);
    py.reserve(2 * n);
    ColumnRun run;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = frame.page_x(series.x[i]);
        const double y = frame.page_y(series.y[i]);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            if (!run.empty()) {
                run.flush(px, py);
                px.push_back(kGap);
                py.push_back(kGap);
            }
            continue;
        }
        if (run.holds(x)) {
            run.add(x, y);
            continue;
        }
        run.flush(px, py);
        run.start(x, y);
    }
    run.flush(px, py);
}

void stroke_points(cairo_t* cr, const std::vector<double>& px, const std::vector<double>& py) {
    // Round joins cost Cairo twice the time of the whole chart: bevelled
    // joins look the same at this width.
    const auto alone = [&](std::size_t i) {
        return !std::isnan(px[i]) && (i == 0 || std::isnan(px[i - 1])) && (i + 1 == px.size() || std::isnan(px[i + 1]));
    };
    bool begun = false;
    for (std::size_t i = 0; i < px.size(); ++i) {
        if (std::isnan(px[i]) || alone(i)) {
            begun = false;
            continue;
        }
        if (!begun) cairo_move_to(cr, px[i], py[i]);
        else cairo_line_to(cr, px[i], py[i]);
        begun = true;
    }
    cairo_stroke(cr);
    // A point alone between gaps: a dot as wide as the line, so that it shows.
    const double radius = cairo_get_line_width(cr);
    for (std::size_t i = 0; i < px.size(); ++i) {
        if (!alone(i)) continue;
        cairo_new_sub_path(cr);
        cairo_arc(cr, px[i], py[i], radius, 0.0, 2.0 * std::numbers::pi);
    }
    cairo_fill(cr);
}

bool line_crosses(const std::vector<double>& px, const std::vector<double>& py, const Box& box) {
    for (std::size_t i = 0; i < px.size(); ++i) {
        if (std::isnan(px[i])) continue;
        const bool joined = i + 1 < px.size() && !std::isnan(px[i + 1]);
        const double x1 = joined ? px[i + 1] : px[i];
        const double y1 = joined ? py[i + 1] : py[i];
        if (std::max(px[i], x1) < box.left || std::min(px[i], x1) > box.right()) continue;
        if (std::max(py[i], y1) < box.top || std::min(py[i], y1) > box.bottom()) continue;
        if (segment_meets(px[i], py[i], x1, y1, box)) return true;
    }
    return false;
}

}  // namespace korva
