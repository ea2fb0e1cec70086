#include "command.h"

namespace vorlane::cli {

std::vector<Command> BatchCommands() {
    return {};
}

} // namespace vorlane::cli
