#include "conversion/conversion.h"

namespace korva {

Conversion::Conversion(std::string_view result_path)
    : reader_(result_path), mesh_(std::make_unique<Mesh>()), step_(std::make_unique<Step>()) {}

const Mesh& Conversion::read_mesh() {
    reader_.read_mesh(*mesh_);
    return *mesh_;
}

void Conversion::open_outputs(const ProductTarget& target) { product_ = open_product(target, reader_); }

void Conversion::write_mesh_parts() { product_->write_mesh_part(*mesh_); }

ConversionResult Conversion::convert_steps(StepFilter& filter, StepObserver* observer) {
    ConversionResult result;
    for (;;) {
        try {
            if (!reader_.read_group(*step_)) break;
        } catch (const Failure& failure) {
            result.cut = failure;
            return result;
        }
        ++result.groups_read;
        const GroupPlace place{reader_.at_end(), reader_.no_group_follows()};
        const bool selected = filter.selects(*step_, place);
        if (selected) {
            product_->write_step(*mesh_, *step_, result.groups_read);
            ++result.steps_written;
        }
        if (observer != nullptr) observer->group_read(*step_, result.groups_read, selected);
    }
    result.stray_bytes = reader_.size() - reader_.position();
    return result;
}

void Conversion::finish() { product_->finish(); }

}  // namespace korva
