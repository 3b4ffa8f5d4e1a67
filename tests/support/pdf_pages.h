// How many pages a PDF has, as pdfinfo (poppler-utils) reads it: a real
// reader's word that a drawn PDF opens. -1 where it cannot tell (no
// pdfinfo, or a file it does not read as a PDF).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace korva::testing {

inline int pdf_pages(const std::filesystem::path& pdf) {
    FILE* pipe = ::popen(("pdfinfo '" + pdf.string() + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string info;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) info += buffer;
    ::pclose(pipe);
    const std::size_t pages = info.find("Pages:");
    return pages == std::string::npos ? -1 : std::atoi(info.c_str() + pages + 6);
}

}  // namespace korva::testing
