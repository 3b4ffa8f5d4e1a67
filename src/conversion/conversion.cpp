#include "conversion/conversion.h"

#include <utility>

namespace korva {

Conversion::Conversion(std::string_view result_path)
    : reader_(result_path),
      mesh_(std::make_unique<Mesh>()),
      step_(std::make_unique<Step>()),
      next_(std::make_unique<Step>()) {}

const Mesh& Conversion::read_mesh() {
    reader_.read_mesh(*mesh_);
    return *mesh_;
}

void Conversion::open_outputs(const ProductDescriptor& product, OutputRequest request) {
    request.source = reader_.identity();
    product_ = product.open(request);
}

void Conversion::write_mesh_parts() {
    if (product_ != nullptr) product_->write_mesh_part(*mesh_);
}

bool Conversion::read_next(Step& into, ConversionResult& result) {
    try {
        return reader_.read_group(into);
    } catch (const Failure& failure) {
        result.cut = failure;
        return false;
    }
}

// Each group is decided once the next one is read (or found missing or cut),
// so that the last complete group is known as such even in a cut file.
ConversionResult Conversion::convert_steps(const StepSelection& selection, StepObserver* observer) {
    ConversionResult result;
    StepSelector selector(selection);
    bool have = read_next(*step_, result);
    while (have) {
        if (stop_ != nullptr && *stop_ != 0) {
            result.stopped_by = *stop_;
            return result;
        }
        const bool ends_file = reader_.at_end();
        const bool have_next = !ends_file && read_next(*next_, result);
        ++result.groups_read;
        const GroupPlace place{ends_file, !have_next};
        const bool selected = product_ != nullptr && selector.selects(*step_, place);
        if (selected) {
            product_->write_step(*mesh_, *step_, result.groups_read);
            ++result.steps_written;
        }
        if (observer != nullptr) observer->group_read(*step_, result.groups_read, selected);
        std::swap(step_, next_);
        have = have_next;
    }
    if (!result.cut) result.stray_bytes = reader_.size() - reader_.position();
    return result;
}

void Conversion::finish() {
    if (product_ != nullptr) product_->finish();
}

std::string end_of_groups(const ConversionResult& result, const ResultReader& reader) {
    if (result.cut) return std::string(result.cut->report());
    if (result.stray_bytes == 0) return {};
    return "stray bytes after the last step group: " + shown(reader.name()) + " (" +
           std::to_string(result.stray_bytes) + " bytes at byte offset " + std::to_string(reader.position()) + ")";
}

}  // namespace korva
