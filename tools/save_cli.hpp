#pragma once
// The command line of pinwheel-save, as a table (see platform/cli).

#include "platform/cli/cli.hpp"

namespace pw::tools {

const cli::Page& SaveToolCommandLine();

}  // namespace pw::tools
