#include "command.h"

namespace vorlane::cli {

std::vector<Command> BookCommands() {
    return {};
}

} // namespace vorlane::cli
