// Blocks 100 (header), 401 (the one material) and 402 (properties). Apart from
// the property number, every record here is fixed text; the tables below list
// the records in file order, a run standing for consecutive equal records.
#include "products/neutral/neutral_layouts.h"
#include "textio/record.h"
#include "products/neutral/neutral_blocks.h"

namespace korva::neutral {

namespace {

constexpr TextRun header_records[] = {
    {1, " "},     // title
    {1, "4.5,"},  // format version
};

constexpr TextRun material_records[] = {
    {1, "1,55,0,1,0,"},
    {1, " "},  // material title
    {3, "0.,0.,0.,"},
    {4, "0.,0.,0.,0.,0.,"},
    {1, "0.,"},
    {1, "0.,0.,0.,0.,0.,"},
    {1, "0.,"},
    {1, "0.,0.,0.,0.,0.,"},
    {1, "0.,"},
    {1, "0.,0.,0.,0.,0.,"},
    {1, "0.,"},
    {1, "0.,0.,0.,0.,"},
    {5, "0.,0.,0.,0.,0.,"},
    {1, "0.,"},
    {1, "0.,0.,0.,0.,0.,"},
    {1, "0.,0.,0.,"},
    {1, "0.,0.,0.,0,0,"},
    {1, "0,0,0,0,0,"},
    {1, "0,0,0,0,0,0,"},
    {1, "0.,0.,0.,"},
    {1, "0.,0.,0.,0.,0.,"},
    {1, "0.,0.,"},
    {1, "0,0,0,0,"},
    {1, "0,0,0,0,"},
};

// The records after the first of every property set: 45 integer zeros
// follow the "45,", 93 real zeros follow the "93,".
constexpr TextRun property_records[] = {
    {1, " "},  // property title
    {1, "0,0,0,0,"},
    {1, "45,"},
    {5, "0,0,0,0,0,0,0,0,"},
    {1, "0,0,0,0,0,"},
    {1, "93,"},
    {18, "0.,0.,0.,0.,0.,"},
    {1, "0.,0.,0.,"},
};

void write_property_block(TextStream& out, std::int32_t NMAT) {
    open_block(out, 402);
    for (std::int32_t p = 1; p <= NMAT; ++p) {
        write_record<property_head>(out, p, ",110,1,19,1,0,");
        write_text_runs(out, property_records);
    }
    close_block(out);
}

}  // namespace

void write_header_blocks(TextStream& out, std::int32_t NMAT) {
    open_block(out, 100);
    write_text_runs(out, header_records);
    close_block(out);

    open_block(out, 401);
    write_text_runs(out, material_records);
    close_block(out);

    write_property_block(out, NMAT);
}

}  // namespace korva::neutral
