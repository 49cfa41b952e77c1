#include "stoppedbatch.h"

#include "platform/stagedfile.h"

#include <QFileInfo>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int KilledAtRename(const std::function<void()>& run, int killAt)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int renames = 0;
        StagedFile::setObserver([&](StagedFile::Event event, int, const QString&) {
            if (event == StagedFile::Event::Renaming && ++renames == killAt)
                ::raise(SIGKILL);
        });
        run();
        ::_exit(3);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

int BatchKilledAtRename(const QStringList& targets, int killAt)
{
    return KilledAtRename(
        [&targets] {
            std::vector<std::unique_ptr<StagedFile>> files;
            std::vector<StagedFile*> batch;
            for (const QString& target : targets) {
                files.push_back(std::make_unique<StagedFile>());
                const QByteArray bytes = QFileInfo(target).fileName().toUtf8() + " new";
                if (!files.back()->open(target) || files.back()->device()->write(bytes) != bytes.size() ||
                    !files.back()->close())
                    ::_exit(2);
                batch.push_back(files.back().get());
            }
            static_cast<void>(CommitStagedFiles(batch));
        },
        killAt);
}
