// A small model in the one store, and the text the neutral-file writers
// leave in a scratch file when run on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/model_state.h"
#include "result_file.h"
#include "support/run_program.h"
#include "textio/text_stream.h"
#include "support/element_rows.h"

namespace korva::testing {

struct Corners {
    std::int32_t n1, n2, n3, n4, mat;
};

class NeutralCase {
public:
    NeutralCase() : store_(fresh_state()) {}

    ModelState& store() { return *store_; }

    void nodes(const std::vector<std::pair<double, double>>& xy) {
        store_->NUMNP = static_cast<std::int32_t>(xy.size());
        for (std::size_t k = 0; k < xy.size(); ++k) {
            store_->X[k] = xy[k].first;
            store_->Y[k] = xy[k].second;
        }
    }
    void elements(const std::vector<Corners>& table) {
        store_->NUMEL = static_cast<std::int32_t>(table.size());
        for (std::size_t k = 0; k < table.size(); ++k) {
            const Corners& c = table[k];
            set_element(store_->elements, static_cast<std::int32_t>(k + 1), {{c.n1, c.n2, c.n3, c.n4}, c.mat});
        }
    }
    void heads(const std::vector<double>& p, const std::vector<double>& q) {
        for (std::size_t k = 0; k < p.size(); ++k) store_->P[k] = p[k];
        for (std::size_t k = 0; k < q.size(); ++k) store_->Q[k] = q[k];
    }
    void velocities(const std::vector<std::pair<double, double>>& v) {
        for (std::size_t k = 0; k < v.size(); ++k) {
            store_->VXE[k] = v[k].first;
            store_->VYE[k] = v[k].second;
        }
    }

    // The model and one step as the result file reader would store them.
    void load(const fixture::Model& model, const fixture::Step& step) {
        nodes(model.coords);
        std::vector<Corners> table;
        for (const fixture::Element& e : model.elements) table.push_back({e.n1, e.n2, e.n3, e.n4, e.mat});
        elements(table);
        std::vector<double> p, q;
        for (const fixture::NodalResult& r : step.nodes) {
            p.push_back(r.p);
            q.push_back(r.q);
        }
        heads(p, q);
        velocities(step.velocity);
        store_->ISTEP = step.istep;
        store_->TIME = step.time;
    }

    // Runs `write` on a stream opened on a scratch file; returns the file.
    std::string written(const std::function<void(TextStream&)>& write) const {
        {
            TextStream out = open_output((scratch_.path() / "out.neu").string());
            write(out);
        }
        return scratch_.read("out.neu");
    }

    void model(TextStream& out) const;  // NEUMODEL
    void group(TextStream& out);        // NEUGROUP
    void step(TextStream& out);         // NEUSTEP

private:
    std::unique_ptr<ModelState> store_;
    ScratchDir scratch_;
};

// The records of `text` from the first line equal to `first` on, `count` of
// them (CR LF kept); empty when `first` does not occur.
std::string records_from(const std::string& text, const std::string& first, std::size_t count);

// The block with this id: from its "-1" opener to its "-1" closer.
std::string block(const std::string& text, std::int32_t id);

std::size_t record_count(const std::string& text);

}  // namespace korva::testing
