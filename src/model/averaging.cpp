/*
 * Averages element velocities onto nodes through a plan that lists the elements each node adds.
 * The constructor walks the mesh twice under one corner rule, first to count and then to fill, and
 * average only reads the result. A plan therefore fits steps of the mesh it was made from.
 */
#include "model/averaging.h"

#include <algorithm>

namespace korva {

namespace {

// add(node, element), both 0-based, for every corner the rule adds, in its
// order: element by element, corner by corner.
template <class Add>
void for_each_corner(const Mesh& mesh, Averaging averaging, const Add& add) {
    const std::int32_t nodes = mesh.nodes();
    const ElementTable& table = mesh.elements;
    for (std::int32_t e = 1; e <= mesh.element_rows(); ++e) {
        std::int32_t corners = 4;
        if (averaging == Averaging::OverActiveCorners) {
            if (table.kind(e) == ElementKind::Inactive) continue;
            corners = table.corner_count(e);
        }
        for (std::int32_t j = 1; j <= corners; ++j) {
            const std::int32_t n = table.NODE(e, j);
            // The number becomes an index in both callbacks, so one outside the mesh has to be
            // dropped here.
            if (n >= 1 && n <= nodes) add(n - 1, e - 1);
        }
    }
}

}  // namespace

// Each node's count is stored one place up, so the running sum turns counts into starts. Counts 2,
// 0, 3 are held as 0, 2, 0, 3 and become 0, 2, 2, 5: the middle node gets an empty range, and the
// last entry is the size of elements_.
AveragingPlan::AveragingPlan(const Mesh& mesh, Averaging averaging)
    : nodes_(mesh.nodes()), first_(static_cast<std::size_t>(nodes_) + 1, 0) {
    for_each_corner(mesh, averaging, [&](std::int32_t n, std::int32_t) { ++first_[static_cast<std::size_t>(n) + 1]; });
    for (std::size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
    elements_.resize(static_cast<std::size_t>(first_.back()));
    // The next free place of each node, kept apart so that first_ stays intact. The second walk
    // must meet the same corners as the first, or one node's entries would run into the next
    // node's.
    std::vector<std::int32_t> filled(first_.begin(), first_.end() - 1);
    for_each_corner(mesh, averaging, [&](std::int32_t n, std::int32_t e) {
        elements_[static_cast<std::size_t>(filled[static_cast<std::size_t>(n)]++)] = e;
    });
}

void AveragingPlan::average(const Step& step, NodalFields& nodal) const {
    const std::int32_t* element = elements_.data();
    for (std::int32_t i = 0; i < nodes_; ++i) {
        const std::int32_t from = first_[static_cast<std::size_t>(i)];
        const std::int32_t to = first_[static_cast<std::size_t>(i) + 1];
        double vx = 0.0;
        double vy = 0.0;
        for (std::int32_t k = from; k < to; ++k) {
            vx += step.VXE[element[k]];
            vy += step.VYE[element[k]];
        }
        const std::int32_t count = to - from;
        nodal.NCNT[i] = count;
        // A node no corner reached holds 0, which a division by 1 leaves.
        const double divisor = static_cast<double>(std::max(count, 1));
        nodal.VX[i] = vx / divisor;
        nodal.VY[i] = vy / divisor;
    }
}

void average_over_active_corners(const Mesh& mesh, const Step& step, NodalFields& nodal) {
    AveragingPlan(mesh, Averaging::OverActiveCorners).average(step, nodal);
}

void average_over_every_slot(const Mesh& mesh, const Step& step, NodalFields& nodal) {
    AveragingPlan(mesh, Averaging::OverEverySlot).average(step, nodal);
}

}  // namespace korva
