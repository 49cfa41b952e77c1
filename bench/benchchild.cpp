/*
 * Times a program by starting a second copy of the running bench with a flag: RunChild spawns
 * /proc/self/exe with --measure-child, a figures file and the program. In that copy,
 * MeasureChildIfAsked forks and execs the program, times it with the monotonic clock and the
 * rusage from wait4, and writes seven numbers that RunChild parses into a ChildRun. For this to
 * work, each bench's main must call MeasureChildIfAsked before anything else. The program's
 * standard output and error go to temporary files that are read after it exits. Median and
 * Pristine help repeated runs start from the same workbook state.
 */
#include "benchchild.h"

#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

// Passed to posix_spawn so the copy inherits this process's environment.
extern char** environ;

namespace {

constexpr const char* kMeasureFlag = "--measure-child";

double Ms(const timeval& t)
{
    // Two seconds and 500000 microseconds give 2500 ms.
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

double NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Retries wait4 when a signal interrupts it and returns the reaped pid, or -1 on failure.
pid_t WaitFor(pid_t pid, int* status, rusage* ru)
{
    pid_t reaped = 0;
    do {
        reaped = wait4(pid, status, 0, ru);
    } while (reaped < 0 && errno == EINTR);
    return reaped;
}

}  // namespace

int MeasureChildIfAsked(int argc, char** argv)
{
    // Expected layout: argv[1] is the flag, argv[2] the figures path, argv[3] the program and
    // argv[4] onward its arguments. Anything else returns -1 so the caller runs normally.
    if (argc < 4 || std::strcmp(argv[1], kMeasureFlag) != 0)
        return -1;
    const char* resultPath = argv[2];
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own argv[0] is its path. If the exec fails, _exit(127) leaves the copy's
        // stdio buffers and atexit handlers untouched, and RunChild then sees a normal exit with
        // code 127.
        execv(argv[3], argv + 3);
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    const bool reaped = pid > 0 && WaitFor(pid, &status, &ru) == pid;
    const double wallMs = NowMs() - start;
    FILE* f = std::fopen(resultPath, "w");
    if (!f)
        return 1;
    const bool normal = reaped && WIFEXITED(status);
    // Fields are the normal-exit flag, the exit code or -1, wall, user and system ms, minor faults
    // and peak resident size.
    std::fprintf(f, "%d %d %.3f %.3f %.3f %ld %ld\n", normal ? 1 : 0,
                 normal ? WEXITSTATUS(status) : -1, wallMs, Ms(ru.ru_utime), Ms(ru.ru_stime),
                 ru.ru_minflt, ru.ru_maxrss);
    return std::fclose(f) == 0 ? 0 : 1;
}

ChildRun RunChild(const QString& program, const QStringList& arguments)
{
    ChildRun run;
    // The child's output goes to files: a pipe would need reading while it runs.
    QTemporaryFile out, err, figures;
    if (!out.open() || !err.open() || !figures.open()) {
        run.err = "cannot make a temporary file for the child's output";
        return run;
    }
    std::vector<QByteArray> args{QFile::encodeName(QStringLiteral("/proc/self/exe")),
                                 QByteArray(kMeasureFlag), QFile::encodeName(figures.fileName()),
                                 QFile::encodeName(program)};
    for (const QString& a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // These pointers point into the buffers in args, so args must outlive the spawn.
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.handle(), 1);
    posix_spawn_file_actions_adddup2(&actions, err.handle(), 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "cannot start a copy of the bench to run " + QFile::encodeName(program);
        return run;
    }
    int status = 0;
    rusage ru{};
    // A failed copy has written no usable figures, so nothing is parsed.
    if (WaitFor(pid, &status, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.err = "the bench's copy could not run " + QFile::encodeName(program);
        return run;
    }
    const QList<QByteArray> f = figures.readAll().trimmed().split(' ');
    if (f.size() != 7) {
        run.err = "no figures from the run of " + QFile::encodeName(program);
        return run;
    }
    // started is set only after all seven figures parse. exitedNormally and exitCode describe the
    // measured program, not the copy.
    run.started = true;
    run.exitedNormally = f[0] == "1";
    run.exitCode = f[1].toInt();
    run.wallMs = f[2].toDouble();
    run.userMs = f[3].toDouble();
    run.systemMs = f[4].toDouble();
    run.minorFaults = f[5].toLong();
    run.peakKb = f[6].toLong();
    // The child's descriptors shared these files' offsets and left them at the end, so reading
    // restarts at 0.
    out.seek(0);
    err.seek(0);
    run.out = out.readAll();
    run.err = err.readAll();
    return run;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this takes the upper middle: {1, 2, 3, 4} gives 3.
    return v[v.size() / 2];
}

Pristine::Pristine(const QString& workbook) : m_workbook(workbook), m_copy(workbook + QStringLiteral(".orig"))
{
    // QFile::copy does not overwrite, so a stale .orig copy is removed first. If the copy still
    // fails, m_ok is false.
    QFile::remove(m_copy);
    m_ok = QFile::copy(m_workbook, m_copy);
}

bool Pristine::restore() const
{
    // The workbook must exist: if the remove fails, the copy is not tried and the result is false.
    return QFile::remove(m_workbook) && QFile::copy(m_copy, m_workbook);
}
