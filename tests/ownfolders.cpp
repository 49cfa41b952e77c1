// Linked into every test program. A test started by hand (build/tests/tst_x) rather than by
// ctest would use the user's home, XDG folders, runtime folder and /tmp. Before main - before
// Qt reads any of them - such a start runs the program again through ownhome.sh, as ctest
// runs it: a home, XDG folders and a temporary folder of its own, removed when it ends, and
// the test's exit code kept. ownhome.sh marks what it starts (SEVRIN_TEST_FOLDERS), and a
// marked start runs in place; a developer who wants the test in this very process (under a
// debugger) sets the mark by hand. Every start also gets Qt Test's limit on one test function
// (kTestFunctionLimitMs).
#include "common/testpaths.h"
#include "common/testsupport.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

static_assert(kTestFunctionLimitMs > kPatienceMs, "a wait on one event ends before its test function's limit");

// This process's arguments, argv[0] first.
std::vector<std::string> OwnArguments()
{
    std::vector<std::string> args;
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return args;
    std::string all;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        all.append(buffer, std::size_t(n));
    }
    ::close(fd);
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        args.push_back(all.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    return args;
}

std::string OwnExecutable()
{
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? path.substr(0, std::size_t(n)) : std::string();
}

[[noreturn]] void Refuse(const std::string& why)
{
    std::fprintf(stderr, "test not started: %s\n", why.c_str());
    std::fflush(stderr);
    ::_exit(1);
}

__attribute__((constructor)) void RunInOwnFolders()
{
    // Before Qt Test reads it, in the folders' run and a hand start alike; one set by hand stays.
    ::setenv("QTEST_FUNCTION_TIMEOUT", std::to_string(kTestFunctionLimitMs).c_str(), 0);
    if (std::getenv("SEVRIN_TEST_FOLDERS"))
        return;
    const std::string script = QFile::encodeName(TestDataDir() + QStringLiteral("/ownhome.sh")).toStdString();
    const std::string self = OwnExecutable();
    std::vector<std::string> args = OwnArguments();
    if (::access(script.c_str(), R_OK) != 0)
        Refuse("cannot read " + script + " (it gives the test folders of its own)");
    if (self.empty() || args.empty())
        Refuse("cannot find the test program's own path and arguments in /proc/self");
    std::vector<char*> argv;
    std::string shell = "/bin/sh";
    argv.push_back(shell.data());
    argv.push_back(const_cast<char*>(script.c_str()));
    argv.push_back(const_cast<char*>(self.c_str()));
    for (std::size_t i = 1; i < args.size(); ++i)
        argv.push_back(args[i].data());
    argv.push_back(nullptr);
    ::execv(shell.c_str(), argv.data());
    Refuse("cannot run " + shell + ": " + std::strerror(errno));
}

}  // namespace
