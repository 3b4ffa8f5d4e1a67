/*
 * Sets up a chart's output, its page format derived from the path.
 */
#include "analyses/chart/chart_file.h"

#include "analyses/drawing/page_format.h"

namespace korva {

ChartFile::ChartFile(const std::string& path, SourceIdentity source) : files_(path, page_format_of(path), source) {}

}  // namespace korva
