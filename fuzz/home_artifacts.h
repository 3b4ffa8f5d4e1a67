// Every run works in a private folder (scratch_folder.h), and libFuzzer
// writes a crashing input relative to the folder current at the crash: by
// default into the private folder, where nobody would look. A default
// -artifact_prefix naming the folder the fuzzer was started in puts it back
// there; a prefix given on the command line comes later and still wins.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace korva::fuzz {

// For LLVMFuzzerInitialize, which may change the arguments before libFuzzer
// reads them.
inline void default_artifacts_here(int* argc, char*** argv) {
    static std::string prefix;
    static std::vector<char*> args;
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) std::abort();
    prefix = std::string("-artifact_prefix=") + here + "/";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + (*argc > 0 ? 1 : 0), prefix.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

}  // namespace korva::fuzz
