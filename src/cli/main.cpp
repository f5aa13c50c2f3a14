#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/run_cli.h"

int main(int argc, char** argv) {
    // A reader that stops early (tandrel-cli ... | head) must not end the run before the files
    // named on the command line are written: the failed write is told like any other.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status =
        tandrel::cli::RunCli(args, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1);
    std::cout.flush();
    return status;
}
