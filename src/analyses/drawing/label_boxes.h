// The boxes of the text already on a page (and of what text must not
// cover: a line, an arrow), so that a label is placed only where it is
// clear of them and inside the page. A page holds a few hundred labels at
// most: a plain list is fast enough.
#pragma once

#include <span>
#include <vector>

#include "analyses/drawing/box.h"

namespace korva {

class LabelBoxes {
public:
    explicit LabelBoxes(const Box& page = {}) : page_(page) {}

    // Begins a new page of this size: nothing taken.
    void clear(const Box& page) {
        page_ = page;
        taken_.clear();
    }
    // Whether `box` lies inside the page and clear of every box taken.
    bool free(const Box& box) const {
        if (!box.inside(page_)) return false;
        for (const Box& other : taken_) {
            if (box.overlaps(other)) return false;
        }
        return true;
    }
    void take(const Box& box) { taken_.push_back(box); }
    std::span<const Box> taken() const { return taken_; }
    const Box& page() const { return page_; }

private:
    Box page_;
    std::vector<Box> taken_;  // kept from page to page: no allocation once grown
};

}  // namespace korva
