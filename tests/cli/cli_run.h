#pragma once

#include "cli_app.h"

#include <sstream>
#include <string>
#include <vector>

namespace vorlane::test {

// What one run of the vorlane tool gave.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome RunCli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    int status = cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace vorlane::test
