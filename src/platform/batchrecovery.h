#pragma once
// The put-back of one stopped batch from a journal that may be obeyed, and what a folder's
// put-back says.
#include "journaltext.h"
#include "stoppedsaves.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace SavePath {

// Obeys the trusted journal `name` of the folder `jfd`, open at `fd` (of the status `st`) and
// read as `j`, for the batch's folder `dfd`: a live batch's (its lock held) holds its names; one
// whose name went before its lock was had is a finished batch's and holds nothing; a journal
// not whole is kept; a batch put back or finished loses its journal (while the name still is
// that file); one that can be neither keeps it and every name it holds.
void ObeyJournal(int fd, const struct stat& st, int jfd, const QByteArray& name, const QString& path, const JournalText& j,
                 int dfd, const QString& folder, Identity how, BatchRecovery& r);

// Records a journal that could not be read whole: kept, and nothing of the folder `folder`
// removed while it may name it.
void KeepDamaged(const QString& path, const JournalText& j, const QString& folder, BatchRecovery& r);

// What the put-back did with the journals it obeyed, and which it could not read, in one text
// for the user; empty when there is nothing to say.
QString PutBackMessage(const BatchRecovery& r);

}  // namespace SavePath
