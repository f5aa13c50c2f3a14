#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/run_cli.h"

int main(int argc, char** argv) {
    // A reader that stops early (tandrel-cli ... | head) must not end the run before the files
    // named on the command line are written: the failed write is told like any other.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef SIGXFSZ
    // Under a file-size limit a write past it must fail like a full disk, so that the report file
    // is taken back and the temporaries removed, rather than end the process mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = tandrel::cli::RunCli(args, std::cout, std::cerr,
                                            ::isatty(STDOUT_FILENO) == 1, STDOUT_FILENO);
    std::cout.flush();
    return status;
}
