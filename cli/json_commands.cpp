#include "command.h"

namespace vorlane::cli {

std::vector<Command> JsonCommands() {
    return {};
}

} // namespace vorlane::cli
