#include "conversion/conversion.h"

#include <stdexcept>
#include <utility>

namespace korva {

Conversion::Conversion(std::string_view result_path)
    : reader_(result_path),
      mesh_(std::make_unique<Mesh>()),
      step_(std::make_unique<Step>()),
      next_(std::make_unique<Step>()),
      held_(std::make_unique<Step>()) {}

const Mesh& Conversion::read_mesh() {
    reader_.read_mesh(*mesh_);
    return *mesh_;
}

void Conversion::open_outputs(const ProductDescriptor& product, OutputRequest request,
                              const ProductSettings* settings) {
    if (settings != nullptr && &settings->product() != &product) {
        throw std::invalid_argument("settings of another product");
    }
    request.source = reader_.identity();
    request.result = reader_.name();
    request.stop = stop_;
    request.following = follow_.has_value();
    product_ = product.open(request, settings);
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

void Conversion::follow(std::chrono::seconds idle, FollowSource* source) {
    follow_ = FollowRules{.idle = idle, .source = source};
}

void Conversion::caught_up(Awaited what) {
    if (what == Awaited::Group && product_ != nullptr) product_->caught_up();
    if (observer_ != nullptr) observer_->caught_up(what);
}

void Conversion::start_following(StepObserver* observer) {
    observer_ = observer;
    if (reader_follows_) return;
    FollowRules rules = *follow_;
    rules.stop = stop_;
    rules.told = this;
    reader_.follow(rules);
    reader_follows_ = true;
}

bool Conversion::wait_for_mesh(StepObserver* observer) {
    if (!follow_) return true;
    start_following(observer);
    const bool complete = reader_.wait_for_mesh();
    observer_ = nullptr;
    return complete;
}

// Each group is decided once the next one is read (or found missing or cut),
// so that the last complete group is known as such even in a cut file. While
// following, the next group may be hours away: each is written as soon as it
// is read, and the outputs are brought up to date before the wait. A group
// held for --every (the last listed one, for all that is known yet) is kept
// in a buffer of its own and written once the groups end, unless a stop ended
// a plain run.
ConversionResult Conversion::convert_steps(const StepSelection& selection, StepObserver* observer) {
    ConversionResult result;
    StepSelector selector(selection);
    const bool following = follow_.has_value();
    if (following) start_following(observer);
    const auto stop_asked = [&] { return stop_ != nullptr && *stop_ != 0; };
    bool stopped = false;
    std::int32_t held_NSTEP = 0;
    bool have = read_next(*step_, result);
    while (have) {
        if (stop_asked()) {
            stopped = true;
            break;
        }
        const bool ends_file = !following && reader_.at_end();
        bool have_next = !following && !ends_file && read_next(*next_, result);
        ++result.groups_read;
        // Following, whether a group follows is not known yet (`last` is refused).
        const GroupPlace place{ends_file, !following && !have_next};
        const Decision decision = product_ != nullptr ? selector.decide(*step_, place) : Decision::Skip;
        if (decision == Decision::Write) write_step(*step_, result.groups_read, result);
        if (observer != nullptr) observer->group_read(*step_, result.groups_read, decision == Decision::Write);
        if (following) have_next = read_next(*next_, result);
        if (decision == Decision::Hold) {
            std::swap(step_, held_);
            held_NSTEP = result.groups_read;
        }
        std::swap(step_, next_);
        have = have_next;
    }
    observer_ = nullptr;
    if (selector.holds() && (following || !stopped)) {
        write_step(*held_, held_NSTEP, result);
        if (observer != nullptr) observer->held_group_written(*held_, held_NSTEP);
    }
    if (following && product_ != nullptr) product_->caught_up();
    // A stop while following ends the wait for a group still being written.
    if (stopped || (following && !result.cut && stop_asked())) {
        result.stopped_by = *stop_;
        return result;
    }
    if (!result.cut) result.stray_bytes = reader_.size() - reader_.position();
    return result;
}

void Conversion::write_step(const Step& step, std::int32_t NSTEP, ConversionResult& result) {
    product_->write_step(*mesh_, step, NSTEP);
    ++result.steps_written;
    if (follow_) product_->end_step();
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
