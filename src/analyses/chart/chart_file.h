// A chart's file, drawn anew each time it is written: a PNG or SVG page,
// or a PDF of a page per panel, told by the name's extension. Like every
// drawn output it is replaced whole (see PageFiles), locked from the start
// of the run, and never the result file.
#pragma once

#include <string>

#include "analyses/chart/chart.h"
#include "analyses/drawing/page_files.h"
#include "products/source_identity.h"

namespace korva {

class ChartFile {
public:
    // Throws Failure for a name whose extension names no format, or for
    // what may not be written over.
    ChartFile(const std::string& path, SourceIdentity source);

    // Throws Failure when the file cannot be written.
    void write(const Chart& chart) { write_chart(chart, files_, work_); }

private:
    PageFiles files_;
    ChartWork work_;
};

}  // namespace korva
