// The round steps and contour levels of the pictures over any numbers a
// user or a file may bring (subnormal spans, values of 1e300, intervals of
// 1e-320, NaN and infinities), and the cut of a triangle by a level. The
// first byte picks the check, the rest are doubles and a part count. Every
// call ends at once; a step is 1, 2 or 5 x 10^k and at least the span's
// share; a walk over round values stays within kMostRoundValues; a picture
// never gets more than kMostContourLines lines; a cut lies on its triangle.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "analyses/common/contours.h"
#include "analyses/picture/contour_levels.h"
#include "analyses/drawing/round_steps.h"
#include "base/failure.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Doubles from the input, 0 once it is used up.
class Numbers {
public:
    Numbers(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    double next() {
        double value = 0.0;
        if (size_ >= sizeof value) {
            std::memcpy(&value, data_, sizeof value);
            data_ += sizeof value;
            size_ -= sizeof value;
        }
        return value;
    }
    int small() { return size_ > 0 ? (--size_, *data_++) - 8 : 15; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

void check_step(double span, int most) {
    const double step = korva::round_step(span, most);
    if (step == 0.0) return;
    check(std::isfinite(step) && step > 0.0 && most >= 1);
    check(step >= span / most * (1.0 - 1e-9));
    check(step <= span / most * 10.0 * (1.0 + 1e-9));
    // 1, 2 or 5 times a power of ten, to the digits the double holds.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    check(std::fabs(mantissa - 1.0) < 1e-9 || std::fabs(mantissa - 2.0) < 1e-9 || std::fabs(mantissa - 5.0) < 1e-9 ||
          std::fabs(mantissa - 10.0) < 1e-8);
}

void check_walk(double low, double high, double step) {
    std::int64_t walked = 0;
    for (korva::RoundValues v(low, high, step); !v.done(); v.next()) {
        check(std::isfinite(v.value()));
        check(++walked <= korva::kMostRoundValues);
    }
    const std::int64_t count = korva::round_value_count(low, high, step);
    check(walked == 0 || walked == count);
}

void check_levels(double low, double high, double interval) {
    if (!std::isfinite(low) || !std::isfinite(high) || !(low <= high)) return;  // the command line refuses these
    try {
        const korva::ContourLevels levels = korva::contour_levels({low, high}, interval);
        if (levels.one_colour) check(levels.scale.low == levels.scale.high && levels.interval == 0.0);
        std::int64_t lines = 0;
        for (korva::RoundValues v(levels.scale.low, levels.scale.high, levels.interval); !v.done(); v.next()) ++lines;
        check(lines <= korva::kMostContourLines);
    } catch (const korva::Failure&) {
        check(interval > 0.0);
    }
}

void check_cut(Numbers& numbers) {
    korva::Corner t[3];
    for (korva::Corner& c : t) c = {{numbers.next(), numbers.next()}, numbers.next()};
    const double level = numbers.next();
    for (const korva::Corner& c : t) {
        if (!std::isfinite(c.at.x) || !std::isfinite(c.at.y) || !std::isfinite(c.value)) return;
        if (std::fabs(c.at.x) > 1e6 || std::fabs(c.at.y) > 1e6) return;  // page coordinates
    }
    if (!std::isfinite(level)) return;
    korva::Segment piece;
    if (!korva::crossing(t, level, piece)) return;
    const double left = std::fmin(t[0].at.x, std::fmin(t[1].at.x, t[2].at.x));
    const double right = std::fmax(t[0].at.x, std::fmax(t[1].at.x, t[2].at.x));
    const double bottom = std::fmin(t[0].at.y, std::fmin(t[1].at.y, t[2].at.y));
    const double top = std::fmax(t[0].at.y, std::fmax(t[1].at.y, t[2].at.y));
    const double slack = 1e-9 * (1.0 + right - left + top - bottom);
    for (const korva::Point& p : {piece.from, piece.to}) {
        check(p.x >= left - slack && p.x <= right + slack && p.y >= bottom - slack && p.y <= top + slack);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Numbers numbers(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: {
            const double span = numbers.next();
            check_step(span, numbers.small());
            break;
        }
        case 1: {
            const double low = numbers.next();
            const double high = numbers.next();
            check_walk(low, high, numbers.next());
            break;
        }
        case 2: {
            const double low = numbers.next();
            const double high = numbers.next();
            check_levels(low, high, numbers.next());
            break;
        }
        default: check_cut(numbers); break;
    }
    return 0;
}
