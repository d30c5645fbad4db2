#pragma once

namespace Pavro {

/// Does what the command line asks, and gives the exit code: 0 for success, 1 for a failure and 2 for a bad flag.
int RunProgram(int argc, const char* const* argv);

}
