#include "analyses/chart/axis_ticks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korva {

namespace {

// The nice steps, simplest first.
constexpr double kNice[] = {1.0, 5.0, 2.0, 2.5, 4.0, 3.0};
constexpr int kNiceCount = 6;
// The scores' weights: simplicity, coverage, density, legibility.
constexpr double kSimple = 0.25, kCover = 0.2, kDense = 0.5, kLegible = 0.05;
// Bounds of the search that the scores' own bounds reach long before; they
// keep it bounded whatever the numbers.
constexpr int kMostSkips = 10;
constexpr int kMostPowers = 24;

double squared(double x) { return x * x; }

double simplicity(int i, int j, bool zero) { return 1.0 - i / (kNiceCount - 1.0) - j + (zero ? 1.0 : 0.0); }

double coverage(double dmin, double dmax, double lmin, double lmax) {
    return 1.0 - 0.5 * (squared(dmax - lmax) + squared(dmin - lmin)) / squared(0.1 * (dmax - dmin));
}

double coverage_max(double dmin, double dmax, double span) {
    const double range = dmax - dmin;
    if (span <= range) return 1.0;
    return 1.0 - squared((span - range) / 2.0) / squared(0.1 * range);
}

double density(int k, int m, double dmin, double dmax, double lmin, double lmax) {
    const double r = (k - 1) / (lmax - lmin);
    const double rt = (m - 1) / (std::max(lmax, dmax) - std::min(dmin, lmin));
    return 2.0 - std::max(r / rt, rt / r);
}

double density_max(int k, int m) { return k >= m ? 2.0 - (k - 1.0) / (m - 1.0) : 1.0; }

struct Best {
    double score = -2.0;
    double first = 0.0;
    double step = 0.0;
    int count = 0;
};

// Every start of `k` ticks `j` nice steps apart at this power: the best.
void try_starts(double dmin, double dmax, int m, int i, int j, int k, double step, bool loose, Best& best) {
    const double slack = (dmax - dmin) * 1e-9;
    const double min_start = std::floor(dmax / step) * j - (k - 1.0) * j;
    const double max_start = std::ceil(dmin / step) * j;
    for (double start = min_start; start <= max_start; start += 1.0) {
        const double lmin = start * (step / j);
        const double lmax = lmin + step * (k - 1);
        if (loose && (lmin > dmin + slack || lmax < dmax - slack)) continue;
        const bool zero = std::fmod(start, j) == 0.0 && lmin <= 0.0 && lmax >= 0.0;
        const double score = kSimple * simplicity(i, j, zero) + kCover * coverage(dmin, dmax, lmin, lmax) +
                             kDense * density(k, m, dmin, dmax, lmin, lmax) + kLegible;
        if (score > best.score) best = {score, lmin, step, k};
    }
}

// The search over data from dmin to dmax, their span from 1 to 10 and
// their ends at most 1e12 from zero (the caller scales them so).
Best search(double dmin, double dmax, int m, bool loose) {
    Best best;
    const int most_ticks = 4 * m + 10;
    for (int j = 1; j <= kMostSkips; ++j) {
        for (int i = 0; i < kNiceCount; ++i) {
            const double q = kNice[i];
            const double sm = 1.0 - i / (kNiceCount - 1.0) - j + 1.0;
            if (kSimple * sm + kCover + kDense + kLegible < best.score) return best;
            for (int k = 2; k <= most_ticks; ++k) {
                const double dm = density_max(k, m);
                if (kSimple * sm + kCover + kDense * dm + kLegible < best.score) break;
                const double delta = (dmax - dmin) / (k + 1) / j / q;
                const double z0 = std::ceil(std::log10(delta));
                for (double z = z0; z < z0 + kMostPowers; z += 1.0) {
                    const double step = j * q * std::pow(10.0, z);
                    const double cm = coverage_max(dmin, dmax, step * (k - 1));
                    if (kSimple * sm + kCover * cm + kDense * dm + kLegible < best.score) break;
                    try_starts(dmin, dmax, m, i, j, k, step, loose, best);
                }
            }
        }
    }
    return best;
}

AxisTicks ends_only(double low, double high) { return {low, high, low, 0.0, 2}; }

}  // namespace

AxisTicks axis_ticks(double low, double high, int wanted, AxisFit fit) {
    const int m = std::max(2, wanted);
    if (!std::isfinite(low)) low = std::isfinite(high) ? high : 0.0;
    if (!std::isfinite(high)) high = low;
    if (low > high) std::swap(low, high);
    const double size = std::max(std::fabs(low), std::fabs(high));
    // A span the labels cannot tell from a single value: a range made
    // around it, a tenth of it each way (or 1 each way around zero).
    if (!(high - low > size * 1e-12) || high - low < 1e-280) {
        const double centre = low / 2.0 + high / 2.0;
        const double half = std::fabs(centre) > 1e-280 ? std::fabs(centre) * 0.1 : 1.0;
        low = std::max(centre - half, -DBL_MAX);
        high = std::min(centre + half, DBL_MAX);
    }
    const double span = high - low;
    if (!std::isfinite(span)) return ends_only(low, high);
    // In units of a power of ten of the span: the scores' squares stay in
    // range, and nice values stay nice.
    const double unit = std::pow(10.0, std::floor(std::log10(span)));
    if (!(unit > 0.0) || !std::isfinite(unit)) return ends_only(low, high);
    const Best best = search(low / unit, high / unit, m, fit == AxisFit::Loose);
    const double first = best.first * unit;
    const double step = best.step * unit;
    const double last = first + step * (best.count - 1);
    if (best.count < 2 || !std::isfinite(first) || !std::isfinite(last) || !(step > 0.0)) return ends_only(low, high);
    if (fit == AxisFit::Tight) {
        // The ticks inside the data; a hair of slack keeps a tick at an end.
        const double skip = std::max(0.0, std::ceil((low - first) / step - 1e-9));
        const double keep = std::floor((high - first) / step + 1e-9) - skip + 1.0;
        const double inside = first + skip * step;
        if (keep >= 2.0) {
            const double end = inside + (keep - 1.0) * step;
            return {std::min(low, inside), std::max(high, end), inside, step, static_cast<std::int32_t>(keep)};
        }
    }
    return {std::min(low, first), std::max(high, last), first, step, best.count};
}

namespace {

bool reads_back(const char* text, double value, double tolerance) {
    return std::fabs(std::strtod(text, nullptr) - value) <= tolerance;
}

// "2.50e-09": "2.5e-9".
std::string tidy_exponent(const char* text) {
    std::string out(text);
    const std::size_t e = out.find('e');
    if (e == std::string::npos) return out;
    std::string mantissa = out.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int exponent = std::atoi(out.c_str() + e + 1);
    return mantissa + "e" + std::to_string(exponent);
}

}  // namespace

namespace {

double largest_tick(const AxisTicks& ticks) {
    double size = 0.0;
    for (std::int32_t i = 0; i < ticks.count; ++i) size = std::max(size, std::fabs(ticks.at(i)));
    return size;
}

bool reads_plain(double size) { return size == 0.0 || (size < 1e7 && size >= 1e-4); }

}  // namespace

int tick_exponent(const AxisTicks& ticks) {
    const double size = largest_tick(ticks);
    if (reads_plain(size) || !std::isfinite(size)) return 0;
    const int exponent = 3 * static_cast<int>(std::floor(std::log10(size) / 3.0));
    // A power whose reciprocal is no double (subnormal values): none taken out.
    return std::isfinite(std::pow(10.0, -exponent)) && std::pow(10.0, -exponent) > 0.0 ? exponent : 0;
}

std::vector<std::string> tick_labels(const AxisTicks& ticks, int exponent) {
    const double scale = std::pow(10.0, -exponent);
    std::vector<double> values;
    for (std::int32_t i = 0; i < ticks.count; ++i) values.push_back(ticks.at(i) * scale);
    const double apart = (ticks.step > 0.0 ? ticks.step : ticks.high - ticks.low) * scale;
    for (double& value : values) {
        if (std::fabs(value) < apart * 1e-9) value = 0.0;  // no "-0" or "1e-17"
    }
    const bool plain = reads_plain(largest_tick(ticks) * scale);
    const double tolerance = apart * 1e-6;
    std::vector<std::string> labels(values.size());
    char text[64];
    for (int digits = 0; digits <= 17; ++digits) {
        bool all = true;
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::snprintf(text, sizeof text, plain ? "%.*f" : "%.*e", digits, values[i]);
            all = all && reads_back(text, values[i], tolerance);
            labels[i] = plain ? std::string(text) : values[i] == 0.0 ? std::string("0") : tidy_exponent(text);
        }
        if (all) break;
    }
    return labels;
}

}  // namespace korva
