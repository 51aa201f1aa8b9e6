/*
 * Runs programs as child processes in a given folder, with their standard output and error sent to
 * .run-out and .run-err there, and reads those files back. StartedProgram forks in its
 * constructor, and the child execs the path with the path itself as first argument. wait reaps the
 * child and returns its exit code with both files' contents. runProgram does both for a program
 * that runs to its end.
 */
#include "e2e/support/RunProgram.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace zw::e2e {

std::string fileContent(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

StartedProgram::StartedProgram(const std::string& path, const std::vector<std::string>& arguments,
                               const std::string& dir)
    : out_(dir + "/.run-out"), err_(dir + "/.run-err")
{
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        // Any failure in the child ends it with 127, which wait then reports as the exit code.
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        if (!std::freopen(out_.c_str(), "w", stdout) || !std::freopen(err_.c_str(), "w", stderr))
            ::_exit(127);
        std::vector<std::string> args{path};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
}

void StartedProgram::signal(int number) const
{
    ::kill(pid_, number);
}

std::string StartedProgram::errorSoFar() const
{
    return fileContent(err_);
}

ProgramRun StartedProgram::wait()
{
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileContent(out_), fileContent(err_)};
}

ProgramRun runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const std::string& dir)
{
    return StartedProgram(path, arguments, dir).wait();
}

} // namespace zw::e2e
